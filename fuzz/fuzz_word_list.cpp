// The user's spelling word list on untrusted bytes: opened as at start-up beside a UTF-8 and a
// Latin-1 dictionary, every word checked, the words checked as one text, suggestions for the
// first, one word learnt and one forgotten, written back and opened again: the second opening
// gives the same words. A list refused (renamed ".bad") is expected; a list the engine wrote
// that does not open as it was, crashes and sanitizer reports are the faults.
#include "FuzzSupport.h"

#include "platform/MessageDialog.h"
#include "platform/SSCEngine.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir* scratch = nullptr;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

QStringList wordsOf(SSCEngine& engine, int lex) {
    QString all;
    engine.GetLex(lex, all);
    return all.isEmpty() ? QStringList() : all.split(QChar(0));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The dictionaries are found under the data folder: a scratch one with two tiny ones.
    scratch = new QTemporaryDir;
    const QString folder = scratch->filePath(QStringLiteral("hunspell"));
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/en_US.aff"), "SET UTF-8\nTRY esiarntolcdugmphbyfvkwzq\n");
    writeFile(folder + QStringLiteral("/en_US.dic"), "3\nhello\nworld\nteleprompter\n");
    writeFile(folder + QStringLiteral("/xx_LATIN.aff"), "SET ISO8859-1\nTRY aeiouc\n");
    writeFile(folder + QStringLiteral("/xx_LATIN.dic"), "2\ncaf\xE9\nthe\n");
    setenv("XDG_DATA_HOME", scratch->path().toLocal8Bit().constData(), 1);
    fuzzsupport::startWidgetApplication();
    // A refused list tells the user once; here nobody answers but this.
    MessageDialog::setResponderForTesting([](const MessageDialog&) { return MessageDialog::Result::Action; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = scratch->filePath(QStringLiteral("user.tlx"));
    QFile::remove(path + QStringLiteral(".bad"));
    writeFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    SSCEngine engine;
    if (engine.OpenLex(QString::fromLatin1(SSCEngine::kMainLexicon)) < 0 || engine.OpenLex(QStringLiteral("xx_LATIN")) < 0)
        std::abort();
    const int lex = engine.OpenLex(path, 0);
    if (lex < 0) {
        // Refused: set aside, never left in place to be refused again.
        if (QFile::exists(path) || !QFile::exists(path + QStringLiteral(".bad")))
            std::abort();
        return 0;
    }
    const QStringList words = wordsOf(engine, lex);
    QString other;
    for (const QString& word : words)
        if (engine.CheckWord(word, other) != 0)
            std::abort();  // a learnt word is always accepted
    int cursor = 0;
    QString flagged;
    engine.CheckString(words.join(QLatin1Char(' ')), cursor, flagged, other);
    std::unique_ptr<SSCESuggestionList> suggestions;
    if (!words.isEmpty())
        engine.Suggest(words.first(), 5, suggestions);

    engine.AddToLex(lex, QStringLiteral("Orlenta"), 0, QString());
    if (!words.isEmpty())
        engine.DelFromLex(lex, words.last());
    const QStringList kept = wordsOf(engine, lex);
    engine.SyncLex(lex);
    engine.CloseLex(lex);

    SSCEngine reopened;
    const int again = reopened.OpenLex(path, 0);
    if (again < 0 || wordsOf(reopened, again) != kept)
        std::abort();
    return 0;
}
