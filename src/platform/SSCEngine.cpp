/*
 * Checks spelling with Hunspell dictionaries and plain user word lists, both addressed by ids from
 * nextId(). A word passes when a session word, a list or an open dictionary has it. Learnt words
 * are also added to the open dictionaries, and a dictionary opened later receives those learnt
 * before. Edits to a list stay in memory, marked dirty, until SyncLex writes them. The calls that
 * open, close or edit a lexicon raise SpellingGeneration first, even if they then fail.
 */
#include "platform/SSCEngine.h"

#include "platform/MessageDialog.h"
#include "platform/SpellingGeneration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtDebug>

#include <hunspell.hxx>
#include <iconv.h>

#include <algorithm>

// An index outside the list gives a null string instead of reading past the end.
QString SSCESuggestionList::item(int index) const {
    return index >= 0 && index < words_.size() ? words_[index] : QString();
}

// One Hunspell dictionary and the conversion of words into and out of its encoding.
struct SSCEngine::Dictionary {
    std::unique_ptr<Hunspell> hunspell;
    QString encoding; // as the .aff file names it
    bool utf8 = true;

    // False when the word has no form in the dictionary's encoding.
    bool encode(const QString& word, std::string& out) const {
        // Qt's strings convert to UTF-8 directly; other encodings go through iconv.
        if (utf8) {
            out = word.toStdString();
            return true;
        }
        return convert(word.toUtf8(), "UTF-8", iconvName(), out);
    }
    QString decode(const std::string& text) const {
        if (utf8)
            return QString::fromStdString(text);
        std::string out;
        if (!convert(QByteArray::fromStdString(text), iconvName(), "UTF-8", out))
            return QString();
        return QString::fromStdString(out);
    }
    // Turns the dictionary's name for its encoding into one iconv knows: "microsoft-cp1251" loses
    // its 12-character prefix and becomes "CP1251". Other names pass through trimmed.
    QByteArray iconvName() const {
        QString name = encoding.trimmed();
        if (name.startsWith(QLatin1String("microsoft-cp"), Qt::CaseInsensitive))
            name = QStringLiteral("CP") + name.mid(12);
        return name.toLatin1();
    }
    // Converts the whole input or fails: an unknown encoding, a character without a counterpart or
    // leftover input gives false and leaves out untouched.
    static bool convert(const QByteArray& in, const QByteArray& from, const QByteArray& to, std::string& out) {
        iconv_t cd = iconv_open(to.constData(), from.constData());
        if (cd == reinterpret_cast<iconv_t>(-1))
            return false;
        // iconv takes a non-const input pointer, so it works on a copy.
        QByteArray source = in;
        char* inPtr = source.data();
        size_t inLeft = static_cast<size_t>(source.size());
        // Four output bytes for each input byte plus 8 spare: a 5-byte word gets 28.
        std::string buffer(static_cast<size_t>(source.size()) * 4 + 8, '\0');
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        iconv_close(cd);
        if (done == static_cast<size_t>(-1) || inLeft != 0)
            return false;
        // Cuts the buffer to the bytes written; the unused tail would otherwise stay in the word
        // as zeros.
        buffer.resize(buffer.size() - outLeft);
        out = std::move(buffer);
        return true;
    }
};

SSCEngine::SSCEngine() = default;
SSCEngine::~SSCEngine() = default;

// The order is the search order: for a base of /usr/share, first its hunspell folder, then
// myspell, then myspell/dicts. A folder found twice keeps its first place.
QStringList SSCEngine::DictionaryFolders() {
    QStringList folders;
    for (const QString& base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        for (const char* sub : {"hunspell", "myspell", "myspell/dicts"})
            folders << QDir(base).filePath(QLatin1String(sub));
    folders.removeDuplicates();
    return folders;
}

std::unique_ptr<SSCEngine::Dictionary> SSCEngine::loadDictionary(const QString& name) {
    // A name is a file name without extension, never a path.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return nullptr;
    // The first folder holding both files wins; an .aff or .dic alone is passed over.
    for (const QString& folder : DictionaryFolders()) {
        const QString aff = QDir(folder).filePath(name + QStringLiteral(".aff"));
        const QString dic = QDir(folder).filePath(name + QStringLiteral(".dic"));
        if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
            continue;
        auto dictionary = std::make_unique<Dictionary>();
        dictionary->hunspell =
            std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
        // The encoding is known once Hunspell has read the .aff file, and encode() and decode()
        // depend on it.
        dictionary->encoding = QString::fromStdString(dictionary->hunspell->get_dict_encoding());
        dictionary->utf8 = dictionary->encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
        return dictionary;
    }
    return nullptr;
}

// Opens a dictionary by name. The main lexicon's name is a request for the best one installed:
// en_US, then the system locale's, then the first complete pair found. Returns its id, or -1 when
// none loads.
int SSCEngine::OpenLex(const QString& name) {
    SpellingGeneration::raise();
    std::unique_ptr<Dictionary> dictionary;
    if (name == QLatin1String(kMainLexicon)) {
        dictionary = loadDictionary(QStringLiteral("en_US"));
        if (!dictionary)
            dictionary = loadDictionary(QLocale::system().name());
        if (!dictionary) {
            QStringList names;
            for (const QString& folder : DictionaryFolders())
                for (const QFileInfo& dic : QDir(folder).entryInfoList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name))
                    if (QFileInfo::exists(dic.path() + QLatin1Char('/') + dic.completeBaseName() + QStringLiteral(".aff")))
                        names << dic.completeBaseName();
            // The names are in folder order and sorted within a folder, so the choice is
            // repeatable.
            for (const QString& any : names)
                if ((dictionary = loadDictionary(any)))
                    break;
        }
    } else {
        dictionary = loadDictionary(name);
    }
    if (!dictionary)
        return -1;
    // Words learnt before this dictionary opened are accepted by it too.
    for (const auto& [id, list] : lists_)
        for (const QString& word : list.words) {
            std::string encoded;
            if (dictionary->encode(word, encoded))
                dictionary->hunspell->add(encoded);
        }
    for (const QString& word : sessionWords_) {
        std::string encoded;
        if (dictionary->encode(word, encoded))
            dictionary->hunspell->add(encoded);
    }
    const int id = nextId();
    dictionaries_[id] = std::move(dictionary);
    return id;
}

namespace {

// A word as a list line gives it back: without blanks or byte order marks at its ends. A mark
// left at the front of the first line would be taken for the file's encoding mark next time.
QString listForm(const QString& line) {
    const auto outer = [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); };
    qsizetype begin = 0, end = line.size();
    while (begin < end && outer(line[begin]))
        ++begin;
    while (end > begin && outer(line[end - 1]))
        --end;
    return line.mid(begin, end - begin);
}

// The words of a user lexicon file; false when the file is no such list.
bool readWordList(const QByteArray& data, QStringList& words) {
    if (data.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(data);
    if (decoder.hasError())
        return false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = listForm(line);
        if (line.isEmpty())
            continue;
        // Counted in code points, so a character that takes two QChars counts once, as in
        // isUsableWord.
        if (line.toUcs4().size() > SSCEngine::kMaxWordLength)
            return false;
        words << line;
    }
    return true;
}

// Line breaks would split the word in the list file. A zero character would make readWordList
// refuse the file and would break the separators of GetLex.
bool isUsableWord(const QString& word) {
    return !word.trimmed().isEmpty() && word.toUcs4().size() <= SSCEngine::kMaxWordLength &&
           !word.contains(QLatin1Char('\n')) && !word.contains(QLatin1Char('\r')) && !word.contains(QChar(0));
}

} // namespace

// Opens a user word list. Returns its id, -1 when the file is missing or can't be opened, or -2
// when its content is no word list.
int SSCEngine::OpenLex(const QString& path, int /*memBudget*/) {
    SpellingGeneration::raise();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return -1;
    QStringList words;
    // Read as large as the file is, not as the limit: a short list costs only its own bytes.
    const qint64 size = file.size();
    // One byte more than the size is asked for, so a file of exactly the limit that has grown
    // since is still seen as too large.
    const QByteArray data = size > kMaxLexiconBytes ? QByteArray() : file.read(size + 1);
    const bool tooLarge = size > kMaxLexiconBytes || data.size() > kMaxLexiconBytes;
    const bool valid = !tooLarge && readWordList(data, words);
    file.close();
    if (!valid) {
        const QString bad = path + QStringLiteral(".bad");
        // QFile::rename doesn't overwrite, so an earlier .bad file has to go first.
        QFile::remove(bad);
        const bool moved = QFile::rename(path, bad);
        tellOnce(QStringLiteral("A spelling word list could not be read."),
                 moved ? QStringLiteral("\"%1\" is not a list of words; it was renamed \"%2\".")
                             .arg(QFileInfo(path).fileName(), QFileInfo(bad).fileName())
                       : QStringLiteral("\"%1\" is not a list of words.").arg(QFileInfo(path).fileName()));
        return -2;
    }
    WordList list;
    list.path = path;
    // The index drops duplicates while words keeps the file's order. The list isn't marked dirty,
    // so the file stays as it is until a word is added or removed.
    for (const QString& word : words)
        if (list.index.insert(word).second)
            list.words << word;
    // Serves the dictionaries open now; OpenLex by name does the same for later ones.
    for (const QString& word : list.words)
        acceptInDictionaries(word);
    const int id = nextId();
    lists_[id] = std::move(list);
    return id;
}

int SSCEngine::CreateLex(const QString& path, int /*language*/) {
    SpellingGeneration::raise();
    // Committing without writing puts an empty file at path, replacing one already there, and
    // shows at once whether the place can be written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.commit()) {
        tellOnce(QStringLiteral("Your spelling words cannot be kept."),
                 QStringLiteral("\"%1\" could not be created: %2. Words you learn or ignore count until you quit.")
                     .arg(path, file.errorString()));
        return -1;
    }
    WordList list;
    list.path = path;
    const int id = nextId();
    lists_[id] = std::move(list);
    return id;
}

// An id belongs to one of the two maps, and erasing it from the other does nothing. Nothing is
// saved here, so SyncLex must come first or unsaved words are lost. Words already added to a
// dictionary stay in it.
void SSCEngine::CloseLex(int lexId) {
    SpellingGeneration::raise();
    dictionaries_.erase(lexId);
    lists_.erase(lexId);
}

// Does nothing for an unknown id or an unchanged list.
void SSCEngine::SyncLex(int lexId) {
    auto it = lists_.find(lexId);
    if (it == lists_.end() || !it->second.dirty)
        return;
    WordList& list = it->second;
    QByteArray data;
    for (const QString& word : list.words)
        data += word.toUtf8() + '\n';
    QSaveFile file(list.path);
    // QSaveFile replaces the old file at commit, so a failed write leaves the old list intact. The
    // list then stays dirty and the next call tries again.
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit()) {
        list.dirty = false;
        return;
    }
    tellOnce(QStringLiteral("Your spelling words could not be saved."),
             QStringLiteral("\"%1\": %2").arg(list.path, file.errorString()));
}

// A word that a dictionary's encoding can't express is skipped there; accepts() still finds it in
// its list or among the session words.
void SSCEngine::acceptInDictionaries(const QString& word) {
    for (auto& [id, dictionary] : dictionaries_) {
        std::string encoded;
        if (dictionary->encode(word, encoded))
            dictionary->hunspell->add(encoded);
    }
}

// Returns 0 when the word is in the list. -1 means either an unusable word or no such list; in the
// second case the word is still accepted until the engine goes.
int SSCEngine::AddToLex(int lexId, const QString& given, int /*action*/, const QString& /*otherWord*/) {
    SpellingGeneration::raise();
    // Learnt as the list will read it back.
    const QString word = listForm(given);
    if (!isUsableWord(word))
        return -1;
    auto it = lists_.find(lexId);
    if (it != lists_.end()) {
        // A word already present leaves the list clean, which spares SyncLex a write.
        if (it->second.index.insert(word).second) {
            it->second.words << word;
            it->second.dirty = true;
        }
    } else {
        // No list to keep it in: the word still counts for this run.
        sessionWords_.insert(word);
    }
    acceptInDictionaries(word);
    return it != lists_.end() ? 0 : -1;
}

int SSCEngine::DelFromLex(int lexId, const QString& given) {
    SpellingGeneration::raise();
    const QString word = listForm(given);
    // The word leaves the list (and its file at the next write-back). Hunspell keeps it for
    // the run: taking a word back from it would forbid it even where the dictionary has it.
    auto it = lists_.find(lexId);
    // Erasing from the index also tells whether the word was there; index and words must change
    // together.
    if (it == lists_.end() || it->second.index.erase(word) == 0)
        return -1;
    it->second.words.removeAll(word);
    it->second.dirty = true;
    return 0;
}

int SSCEngine::ClearLex(int lexId) {
    SpellingGeneration::raise();
    auto it = lists_.find(lexId);
    if (it == lists_.end())
        return -1;
    // A copy, because DelFromLex shrinks the list while the loop runs.
    const QStringList words = it->second.words;
    for (const QString& word : words)
        DelFromLex(lexId, word);
    return 0;
}

int SSCEngine::GetLex(int lexId, QString& lexBfr) {
    auto it = lists_.find(lexId);
    if (it == lists_.end()) {
        lexBfr.clear();
        return -1;
    }
    // Words are separated by zero characters: "ab" and "cd" give five characters. An empty list
    // gives an empty string with 0, an unknown id the same with -1.
    lexBfr = it->second.words.join(QChar(0));
    return 0;
}

// Tries the cheap lookups before asking Hunspell. One dictionary that knows the word is enough.
bool SSCEngine::accepts(const QString& word) {
    if (sessionWords_.count(word))
        return true;
    for (const auto& [id, list] : lists_)
        if (list.index.count(word))
            return true;
    // With nothing to compare against, each word would be an error, so all pass; the log says so
    // once.
    if (dictionaries_.empty()) {
        if (!loggedNoDictionary_) {
            loggedNoDictionary_ = true;
            qWarning("Spelling: no dictionary is open; no word is flagged.");
        }
        return true;
    }
    QString plain = word;
    // Dictionaries may hold the straight apostrophe where the text has the typographic one, so a
    // word with U+2019 is tried in both spellings.
    plain.replace(QChar(0x2019), QLatin1Char('\''));
    for (const auto& [id, dictionary] : dictionaries_) {
        std::string encoded;
        if (dictionary->encode(word, encoded) && dictionary->hunspell->spell(encoded))
            return true;
        if (plain != word && dictionary->encode(plain, encoded) && dictionary->hunspell->spell(encoded))
            return true;
    }
    return false;
}

namespace {

// The lexicons are of languages written in Latin letters: a word with a letter of another
// script (Arabic, Hebrew, Chinese, ...) is not theirs to judge. Digits, marks and the like
// belong to every script.
bool isInLexiconScript(std::u32string_view word) {
    for (const char32_t c : word) {
        if (c < 128 || !QChar::isLetter(c))
            continue;
        const QChar::Script script = QChar::script(c);
        if (script != QChar::Script_Latin && script != QChar::Script_Common && script != QChar::Script_Inherited)
            return false;
    }
    return true;
}

} // namespace

// Returns 0 for a word that passes and 1 for one to flag. Words in other scripts pass before a
// lexicon is asked.
int SSCEngine::CheckWord(const QString& word, QString& /*otherWord*/) {
    if (!isInLexiconScript(word.toStdU32String()))
        return 0;
    return accepts(word) ? 0 : 1;
}

namespace {

// Takes all characters from 128 up as part of a word, so accented letters don't split it; quotes
// and dashes caught at its ends are removed by isTrimmed.
bool isWordCharacter(char32_t c) {
    if (c >= 128)
        return true;
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'';
}

// Trimmed at both ends: apostrophes and the non-letters of 128 or more (quotes, dashes, emoji).
bool isTrimmed(char32_t c) { return c == '\'' || (c >= 128 && !QChar::isLetter(c)); }

// Lets CheckString pass over tokens such as "2024".
bool hasLetter(const std::u32string& text, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i)
        if (QChar::isLetter(text[i]))
            return true;
    return false;
}

} // namespace

// Finds the next misspelt word from cursor on. Returns 1 with the word and its start, or 0 with
// both arguments unchanged. To go on, the caller must move cursor past the word, or the same one
// is found again.
int SSCEngine::CheckString(const QString& str, int& cursor, QString& errWord, QString& /*otherWord*/) {
    // Positions count code points, not QChars, so an emoji before the word moves cursor by one.
    const std::u32string text = str.toStdU32String();
    size_t i = static_cast<size_t>(std::max(cursor, 0));
    while (i < text.size()) {
        while (i < text.size() && !isWordCharacter(text[i]))
            ++i;
        size_t end = i;
        while (end < text.size() && isWordCharacter(text[end]))
            ++end;
        size_t first = i;
        size_t last = end;
        // In "Say 'helo' now" the second token spans 4 to 10; without its quotes it is 5 to 9, and
        // cursor becomes 5 if "helo" is unknown.
        while (first < last && isTrimmed(text[first]))
            ++first;
        while (last > first && isTrimmed(text[last - 1]))
            --last;
        i = end; // the next token, whatever this one was
        // Such tokens are skipped, not flagged. The empty token left at the end of the text has no
        // letter and ends up here too.
        if (last - first > static_cast<size_t>(kMaxWordLength) || !hasLetter(text, first, last) ||
            !isInLexiconScript(std::u32string_view(text).substr(first, last - first)))
            continue;
        const QString word = QString::fromStdU32String(text.substr(first, last - first));
        if (!accepts(word)) {
            errWord = word;
            cursor = static_cast<int>(first);
            return 1;
        }
    }
    return 0;
}

// Collects at most depth different suggestions over all dictionaries, those of the first
// dictionary first. On -1 suggestions is null; with 0 it is a list that may be empty.
int SSCEngine::Suggest(const QString& word, int depth, std::unique_ptr<SSCESuggestionList>& suggestions) {
    suggestions.reset();
    if (!isUsableWord(word) || dictionaries_.empty())
        return -1;
    auto list = std::make_unique<SSCESuggestionList>();
    for (const auto& [id, dictionary] : dictionaries_) {
        std::string encoded;
        if (!dictionary->encode(word, encoded))
            continue;
        for (const std::string& s : dictionary->hunspell->suggest(encoded)) {
            const QString text = dictionary->decode(s);
            // Suggestions that can't be decoded arrive as empty strings and are dropped.
            if (!text.isEmpty() && !list->words_.contains(text) && list->count() < depth)
                list->words_ << text;
        }
    }
    suggestions = std::move(list);
    return 0;
}

// Compressing a lexicon is refused whatever the arguments, with no error line to report;
// CompressLexFile does the same.
int SSCEngine::CompressLexInit(const QString&, const QString&, int, int& errLine) {
    errLine = 0;
    return -1;
}

int SSCEngine::CompressLexFile(const QString&, int& errLine) {
    errLine = 0;
    return -1;
}

// One flag serves all messages, so the first failure shown silences later ones of other kinds.
void SSCEngine::tellOnce(const QString& message, const QString& explanation) {
    if (told_)
        return;
    // Set before the modal dialog runs, so a failure reported meanwhile can't open a second one.
    told_ = true;
    MessageDialog dialog;
    dialog.kind = MessageDialog::Caution;
    dialog.message = message;
    dialog.explanation = explanation;
    dialog.showModal();
}
