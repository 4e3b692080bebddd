#pragma once
// The spelling engine: lexicons opened by id, word and text checks and suggestions, on
// Hunspell. Main lexicons are Hunspell dictionaries ("WS_AM_100K_MCLex" is en_US) found under
// "hunspell", "myspell" and "myspell/dicts" of the XDG data folders; user lexicons are word
// lists of their own (UTF-8, one word a line), handed to every open dictionary as accepted
// words and written back through a temporary file and a rename.
//
// Ids of 0 or more name an open lexicon; negative answers mean failure. Offsets and lengths
// count Unicode code points.
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <vector>

class Hunspell;

// The words Suggest found, in the order to show.
class SSCESuggestionList {
public:
    int count() const { return static_cast<int>(words_.size()); }
    // "" outside 0 to count - 1.
    QString item(int index) const;
    QStringList words_;
};

class SSCEngine {
public:
    SSCEngine();
    virtual ~SSCEngine();
    SSCEngine(const SSCEngine&) = delete;
    SSCEngine& operator=(const SSCEngine&) = delete;

    // The name of the main American English lexicon.
    static constexpr const char* kMainLexicon = "WS_AM_100K_MCLex";
    // Limits of a user lexicon file.
    static constexpr qint64 kMaxLexiconBytes = 16 * 1024 * 1024;
    static constexpr int kMaxWordLength = 100;

    // A main lexicon by name: "WS_AM_100K_MCLex" is en_US (else the locale's dictionary, else
    // any installed one); any other name is a dictionary of that name. Negative when none.
    int OpenLex(const QString& name);
    // A user lexicon file. A file that is no word list is renamed with ".bad" (the user is
    // told once) and the answer is negative, as for a file that cannot be read.
    int OpenLex(const QString& path, int memBudget);
    // Creates an empty user lexicon file at path and opens it; negative when it cannot be made.
    int CreateLex(const QString& path, int language);
    void CloseLex(int lexId);
    // Writes a user lexicon's words to its file (only when they changed).
    void SyncLex(int lexId);
    // The word is accepted from now on, also when lexId names no open lexicon (for the run).
    int AddToLex(int lexId, const QString& word, int action, const QString& otherWord);
    // The word leaves the list; it stays accepted until the program ends.
    int DelFromLex(int lexId, const QString& word);
    int ClearLex(int lexId);
    // Every word of the lexicon, separated by NUL characters.
    int GetLex(int lexId, QString& lexBfr);
    // 0 when the word is accepted.
    int CheckWord(const QString& word, QString& otherWord);
    // 1 when a word to flag starts at or after cursor: errWord is that word and cursor its
    // code-point offset in str. Words are runs of letters, digits, apostrophes and codes of
    // 128 or more, trimmed of apostrophes and of non-letters of 128 or more at both ends; one
    // without a letter or longer than kMaxWordLength is never flagged. 0 when none is left.
    int CheckString(const QString& str, int& cursor, QString& errWord, QString& otherWord);
    // Suggestions for word, at most depth of them.
    int Suggest(const QString& word, int depth, std::unique_ptr<SSCESuggestionList>& suggestions);
    // Lexicon compression is not offered: both answer failure (-1).
    int CompressLexInit(const QString& lexFile, const QString& suffixFile, int longId, int& errLine);
    int CompressLexFile(const QString& file, int& errLine);

    // The folders searched for dictionaries, in order.
    static QStringList DictionaryFolders();
    // Whether word is accepted: by a user lexicon, the run's own words or a dictionary.
    // Without any dictionary every word is accepted.
    bool accepts(const QString& word);
    // Where the user is told of a bad lexicon file or a failed write, once per engine.
    void tellOnce(const QString& message, const QString& explanation);

private:
    struct Dictionary;
    struct WordList {
        QString path;
        QStringList words; // in the order they came
        std::set<QString> index;
        bool dirty = false;
    };

    int nextId() { return nextId_++; }
    std::unique_ptr<Dictionary> loadDictionary(const QString& name);
    void acceptInDictionaries(const QString& word);

    int nextId_ = 0;
    std::map<int, std::unique_ptr<Dictionary>> dictionaries_;
    std::map<int, WordList> lists_;
    std::set<QString> sessionWords_;
    bool told_ = false;
    bool loggedNoDictionary_ = false;
};
