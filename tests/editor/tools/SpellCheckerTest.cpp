// The shared spelling checker on Hunspell with a tiny fixture dictionary as en_US: answers of
// the text check, the user's word lists kept across runs, bad and unwritable lists.
#include "editor/tools/SSCESpellChecker.h"
#include "editor/tools/SpellCheckUtilities.h"
#include "platform/MessageDialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Runs the shared spelling checker against a temporary data folder that holds only the fixture's
// Hunspell dictionaries and the user's two word lists. getSpellChecker() builds the checker on
// first use, so a test arranges its files first and asks for it afterwards. Learnt and ignored
// words stay in memory until writeOutUserDictionary() saves them; resetForTesting() then drops the
// checker, which stands in for a restart of the program. Dialogs are answered at once and their
// texts collected, so that tests can count what the user is told.
class SpellCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        oldData = qgetenv("XDG_DATA_HOME");
        oldDirs = qgetenv("XDG_DATA_DIRS");
        // Only the fixture's dictionaries: the system's folders are left out.
        qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", home.filePath("none").toLocal8Bit());
        // Dictionaries, folder and list paths have to be in place before the first
        // getSpellChecker(). The reset drops a checker that earlier tests may have left in this
        // process.
        installDictionaries();
        QDir().mkpath(folder());
        SpellCheckUtilities::resetForTesting();
        SpellCheckUtilities::setUserDictionary(FileReference(folder() + "/user.tlx"));
        SpellCheckUtilities::setIgnoreDictionary(FileReference(folder() + "/ignore.tlx"));
        MessageDialog::setResponderForTesting([this](const MessageDialog& d) -> std::optional<MessageDialog::Result> {
            messages << d.message + " | " + d.explanation;
            return MessageDialog::Result::Action;
        });
    }
    // The checker goes first, so that no later test meets one built on this temporary folder. The
    // responder has to go too, because it holds a pointer to this fixture.
    void TearDown() override {
        SpellCheckUtilities::resetForTesting();
        SpellCheckUtilities::setUserDictionary(FileReference());
        SpellCheckUtilities::setIgnoreDictionary(FileReference());
        MessageDialog::setResponderForTesting(nullptr);
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_DATA_DIRS", oldDirs);
    }
    void installDictionaries() {
        const QString target = home.filePath("data/hunspell");
        QDir().mkpath(target);
        for (const char* name : {"en_US.aff", "en_US.dic", "xx_LATIN.aff", "xx_LATIN.dic"})
            ASSERT_TRUE(QFile::copy(QString(ORLENTA_TEST_DATA) + "/hunspell/" + name, target + "/" + name));
    }
    QString folder() const { return home.filePath("data/Telvane4"); }
    // A file that can't be opened gives a marker text, so comparing with "" succeeds only for a
    // list that exists and is empty.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Every flagged word of text as (start, length) in code points, as the editor asks.
    static QStringList flagged(const QString& text) {
        // CheckString moves cursor to the start of the flagged word and returns 1; another answer
        // ends the loop. The cursor then steps over the word. For "xqz cat qwzzy" it runs 0, 3, 8,
        // 13 and the result is "0:xqz", "8:qwzzy".
        SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
        QStringList out;
        int cursor = 0;
        QString word, other;
        // The guard ends the loop after 100 words even if the cursor stops advancing.
        for (int guard = 0; guard < 100 && checker.CheckString(text, cursor, word, other) == 1; ++guard) {
            out << QString("%1:%2").arg(cursor).arg(word);
            cursor += static_cast<int>(word.toUcs4().size());
        }
        return out;
    }

    QTemporaryDir home;
    QByteArray oldData, oldDirs;
    QStringList messages;
};

// Expected positions count code points, not UTF-16 units: the emoji takes two units but counts as
// one, so the "cet" behind it starts at 1. Skipped scripts still count: four Arabic, four Hebrew
// and two Chinese characters with the blanks put "qwzzy" at 17.
TEST_F(SpellCheckerTest, CheckStringAnswers) {
    struct Row {
        const char* name;
        QString text;
        QStringList expected;
    };
    // One letter more than the longest word that is judged. It is passed over and the check goes
    // on, with "cet" at 102; a word of 100 letters is still flagged, at 0, with "cet" at 101.
    const QString longWord(101, QChar('q'));
    const Row rows[] = {
        {"first and last of three", "xqz cat qwzzy", {"0:xqz", "8:qwzzy"}},
        {"all accepted", "the cat sat on the mat", {}},
        {"emoji before a word", QString::fromUtf8("\xF0\x9F\x98\x80" "cet mat"), {"1:cet"}},
        {"curly quotes around", QString::fromUtf8("\xE2\x80\x9C" "cet" "\xE2\x80\x9D"), {"1:cet"}},
        {"curly apostrophe inside", QString::fromUtf8("don\xE2\x80\x99t"), {}},
        {"straight quotes trimmed", "'cat' 'cet'", {"7:cet"}},
        {"digits only", "1234 5th", {"5:5th"}},
        {"too long is not flagged", longWord + " cet", {"102:cet"}},
        {"exactly the limit is checked", QString(100, QChar('q')) + " cet", {"0:" + QString(100, QChar('q')), "101:cet"}},
        {"punctuation divides", "cat,cet.mat", {"4:cet"}},
        {"empty", "", {}},
        // The dictionary is American English: words of other scripts are not its to judge.
        {"other scripts are not checked",
         QString::fromUtf8("cet \xD9\x86\xD8\xB4\xD8\xB1\xD8\xA9 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D "
                           "\xE4\xBB\x8A\xE5\xA4\xA9 qwzzy"),
         {"0:cet", "17:qwzzy"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(flagged(r.text), r.expected) << r.name;
}

TEST_F(SpellCheckerTest, SuggestionsAndAcceptance) {
    SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
    EXPECT_TRUE(checker.checkWord("hello"));
    EXPECT_FALSE(checker.checkWord("helo"));
    std::unique_ptr<SSCESuggestionList> list;
    checker.Suggest("cet", 25, list);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->words_.contains("cat")) << list->words_.join(",").toStdString();
    // The list filled by the previous call is passed in again, so a count of 0 also shows that its
    // old words are gone.
    checker.Suggest("zzzzqqqq", 25, list);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->item(0), "");
}

// A result of 0 or more means the dictionary was opened. The accented letter has to survive both
// ways, into checkWord() and back out of Suggest().
TEST_F(SpellCheckerTest, DictionaryInItsOwnEncoding) {
    SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
    EXPECT_GE(checker.openDictionary("xx_LATIN"), 0);
    EXPECT_TRUE(checker.checkWord(QString::fromUtf8("caf\xC3\xA9")));
    std::unique_ptr<SSCESuggestionList> list;
    checker.Suggest("cafe", 25, list);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->words_.contains(QString::fromUtf8("caf\xC3\xA9"))) << list->words_.join(",").toStdString();
    // Names are names, never paths.
    EXPECT_LT(checker.openDictionary("../hunspell/en_US"), 0);
}

TEST_F(SpellCheckerTest, NoDictionaryFlagsNothing) {
    // Removed before the first getSpellChecker(), so the checker is built with no dictionary to
    // find; it then accepts words instead of flagging the whole text.
    QDir(home.filePath("data/hunspell")).removeRecursively();
    EXPECT_EQ(flagged("xqz qwzzy"), QStringList());
    EXPECT_TRUE(SpellCheckUtilities::getSpellChecker().checkWord("xqz"));
}

TEST_F(SpellCheckerTest, LearntWordsStayAcrossRuns) {
    // Quitting without a check writes nothing.
    SpellCheckUtilities::writeOutUserDictionary();
    // Saving must not build a checker, since building one creates the list files, as the next
    // lines show.
    EXPECT_FALSE(QFile::exists(folder() + "/user.tlx"));
    SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
    EXPECT_TRUE(QFile::exists(folder() + "/user.tlx"));
    EXPECT_TRUE(QFile::exists(folder() + "/ignore.tlx"));
    EXPECT_EQ(checker.getUserWordList(), QStringList());
    checker.addUserWord(QString::fromUtf8("Orlenta"));
    checker.addIgnoreWord("xqz");
    checker.addUserWord("second\nline"); // no word: refused
    EXPECT_TRUE(checker.checkWord("Orlenta"));
    SpellCheckUtilities::writeOutUserDictionary();
    // The list holds one word a line, so a word with a line break would come back as two. The
    // exact text shows that no part of it was stored.
    EXPECT_EQ(read(folder() + "/user.tlx"), "Orlenta\n");
    EXPECT_EQ(read(folder() + "/ignore.tlx"), "xqz\n");

    SpellCheckUtilities::resetForTesting();
    SSCESpellChecker& again = SpellCheckUtilities::getSpellChecker();
    EXPECT_TRUE(again.checkWord("Orlenta"));
    EXPECT_TRUE(again.checkWord("xqz"));
    EXPECT_EQ(again.getUserWordList(), QStringList{"Orlenta"});
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SpellCheckerTest, ListsOtherProgramsWroteComeBackAsRead) {
    // A byte order mark is an encoding mark wherever a line's blanks put it; what is read is
    // what the written list gives back at the next start.
    struct Row {
        const char* name;
        QByteArray file;
        QStringList words;
    };
    const Row rows[] = {
        {"mark first", "\xEF\xBB\xBFna\xC3\xAFve\nStra\xC3\x9F" "e\n", {QString::fromUtf8("na\xC3\xAFve"), QString::fromUtf8("Stra\xC3\x9F" "e")}},
        {"mark after a carriage return", "\r\xEF\xBB\xBF\xC3\xAFve\nStra\xD3\x9F" "e\v", {QString::fromUtf8("\xC3\xAFve"), QString::fromUtf8("Stra\xD3\x9F" "e")}},
        {"mark after a blank line", "\n \xEF\xBB\xBFword\xEF\xBB\xBF\r\n", {"word"}},
        {"blanks inside a word stay", "  New York \r\nword\t\n", {"New York", "word"}},
    };
    const QString user = folder() + "/user.tlx";
    for (const Row& r : rows) {
        // The reset is needed before the new file is read: a checker left from the previous row
        // would answer from memory.
        SpellCheckUtilities::resetForTesting();
        QFile f(user);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(r.file);
        f.close();
        EXPECT_EQ(SpellCheckUtilities::getSpellChecker().getUserWordList(), r.words) << r.name;
        // Learning a word gives the checker a change to save, so the second reading sees a list it
        // wrote itself.
        SpellCheckUtilities::getSpellChecker().addUserWord("Orlenta");
        SpellCheckUtilities::writeOutUserDictionary();
        SpellCheckUtilities::resetForTesting();
        EXPECT_EQ(SpellCheckUtilities::getSpellChecker().getUserWordList(), r.words + QStringList{"Orlenta"}) << r.name;
    }
    // A word learnt with blanks or a mark at its ends is the word the list will give back.
    SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
    // The ends are trimmed when the word is learnt, not just when the list is read, so memory and
    // file agree within the same run.
    checker.addUserWord(QString::fromUtf8("\xEF\xBB\xBF" "padded "));
    EXPECT_TRUE(checker.getUserWordList().contains("padded")) << checker.getUserWordList().join("|").toStdString();
    SpellCheckUtilities::writeOutUserDictionary();
    SpellCheckUtilities::resetForTesting();
    EXPECT_TRUE(SpellCheckUtilities::getSpellChecker().getUserWordList().contains("padded"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(SpellCheckerTest, BadListIsSetAside) {
    const QString user = folder() + "/user.tlx";
    // The last: good words, but more than 16 MB of them.
    const QByteArray rows[] = {QByteArray("word\0more", 9), QByteArray("caf\xe9\n"), QByteArray(101, 'a'),
                               QByteArray("word\n").repeated(16 * 1024 * 1024 / 5 + 1)};
    // The rows are a zero byte inside a word, a byte that is not valid UTF-8, a word of 101
    // letters, and 3355444 lines of 5 bytes, which make 16777220 bytes, 4 over the limit.
    for (const QByteArray& bad : rows) {
        SpellCheckUtilities::resetForTesting();
        // A copy or a message left from the previous row would otherwise pass for this row's
        // result.
        QFile::remove(user + ".bad");
        messages.clear();
        QFile f(user);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bad);
        f.close();
        SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
        EXPECT_EQ(read(user + ".bad"), bad);
        EXPECT_EQ(messages.size(), 1);
        // A fresh list took its place.
        EXPECT_TRUE(checker.hasUserDictionary());
        EXPECT_EQ(read(user), "");
    }
}

// One message covers both lists and the later attempt to save. The learnt word is still accepted,
// from memory, for the rest of the run.
TEST_F(SpellCheckerTest, UnwritableFolderTellsOnce) {
    // A file where the folder should be: nothing can be made in it, not even by root.
    QDir(folder()).removeRecursively();
    {
        QFile blocker(folder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
    EXPECT_FALSE(checker.hasUserDictionary());
    checker.addUserWord("xqz");
    EXPECT_TRUE(checker.checkWord("xqz"));
    SpellCheckUtilities::writeOutUserDictionary();
    EXPECT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
}

TEST_F(SpellCheckerTest, WriteBackFailureTellsOnce) {
    SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
    checker.addUserWord("xqz");
    checker.addIgnoreWord("qwzzy");
    // The lists' places become folders: both writes fail, one message.
    for (const char* name : {"/user.tlx", "/ignore.tlx"}) {
        // The file has to go first, because mkpath can't make a folder where a file of that name
        // stands.
        QFile::remove(folder() + name);
        QDir().mkpath(folder() + name);
    }
    SpellCheckUtilities::writeOutUserDictionary();
    EXPECT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
    EXPECT_TRUE(checker.checkWord("xqz"));
}

// A backslash is dropped and the character after it kept as it is. In the last row three
// backslashes and a blank are an escaped backslash and an escaped blank, which leaves one
// backslash and the blank.
TEST(SpellCheckerPathTest, ConvertPath) {
    struct Row {
        QString shell, plain;
    };
    const Row rows[] = {
        {"/a/My\\ Scripts/user.tlx", "/a/My Scripts/user.tlx"},
        {"/a/back\\\\slash", "/a/back\\slash"},
        {"/plain/path", "/plain/path"},
        {"\\\\\\ ", "\\ "},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SSCESpellChecker::convertPath(r.shell), r.plain) << r.shell.toStdString();
}

// Built directly, not through SpellCheckUtilities, the checker has no lists attached; asking for
// the words then gives an empty list. CompressLexFile() reports failure by a negative result.
TEST(SpellCheckerPathTest, NoUserListNoWords) {
    SSCESpellChecker checker(24941);
    EXPECT_EQ(checker.getUserWordList(), QStringList());
    EXPECT_FALSE(checker.hasUserDictionary());
    EXPECT_EQ(checker.LanguageId(), 24941);
    int line = 7;
    EXPECT_LT(checker.CompressLexFile(FileReference("/x"), line), 0);
}

} // namespace
