#pragma once
// The program's spelling checker over the spelling engine: the engine's main lexicons plus the
// user's two word lists, the user dictionary (Learn Word) and the ignore list (Ignore), opened,
// created and written back by file.
#include "platform/FileReference.h"
#include "platform/SSCEngine.h"

#include <QString>
#include <QStringList>

class SSCESpellChecker : public SSCEngine {
public:
    // language: the engine's code of the language of lexicons it creates (24941, American
    // English, for the shared checker).
    explicit SSCESpellChecker(int language);

    // True when the engine accepts the word.
    virtual bool checkWord(const QString& word);
    virtual void addUserWord(const QString& word);
    virtual void addIgnoreWord(const QString& word);
    virtual void deleteUserWord(const QString& word);
    virtual void clearIgnoreList();
    // The user dictionary's words; empty without one.
    virtual QStringList getUserWordList();
    virtual bool hasUserDictionary() const { return userLexId >= 0; }
    virtual bool hasIgnoreDictionary() const { return ignoreLexId >= 0; }
    // Each closes the lexicon open before.
    virtual void openUserDictionary(const FileReference& file);
    virtual void openIgnoreDictionary(const FileReference& file);
    // language -1: the checker's own.
    virtual void createUserDictionary(const FileReference& file, int language);
    virtual void createIgnoreDictionary(const FileReference& file, int language);
    virtual void closeUserDictionary();
    virtual void closeIgnoreDictionary();
    // Write the words to the files.
    virtual void updateUserDictionary();
    virtual void updateIgnoreDictionary();
    // The id of the lexicon opened (not kept); negative on failure.
    virtual int openDictionary(const FileReference& file);
    // With a folder: the folder's entry of that name; without: the engine's lexicon by name.
    virtual int openDictionary(const QString& name, const FileReference& folder = FileReference());
    virtual int CreateLex(const FileReference& file, int language);
    virtual int CompressLexInit(const FileReference& lexFile, const FileReference& suffixFile, int longId,
                                int& errLine);
    virtual int CompressLexFile(const FileReference& file, int& errLine);

    int UserLexId() const { return userLexId; }
    int IgnoreLexId() const { return ignoreLexId; }
    int LanguageId() const { return languageId; }

    // A shell path (blanks and backslashes escaped with a backslash) as a plain path.
    static QString convertPath(const QString& shellPath);

protected:
    // The plain path of a file.
    static QString pathOf(const FileReference& file);

private:
    int userLexId = -1;
    int ignoreLexId = -1;
    int languageId = 0;
};
