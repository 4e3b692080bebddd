/*
 * Puts words and file references in front of the SSCEngine lexicon calls. userLexId and
 * ignoreLexId hold the current user and ignore dictionaries, and -1 marks an empty slot; opening
 * or creating one closes its predecessor first. Lexicons opened through openDictionary are not
 * recorded here.
 */
#include "editor/tools/SSCESpellChecker.h"

#include <QDir>

namespace {
// The engine's action code for "accept this word".
constexpr int kAcceptAction = 105;
} // namespace

SSCESpellChecker::SSCESpellChecker(int language) : languageId(language) {}

QString SSCESpellChecker::convertPath(const QString& shellPath) {
    QString path = shellPath;
    path.replace(QLatin1String("\\\\"), QString(QChar(0)));
    path.remove(QLatin1Char('\\'));
    path.replace(QChar(0), QLatin1Char('\\'));
    return path;
}

QString SSCESpellChecker::pathOf(const FileReference& file) {
    // File references hold plain absolute paths; there is no shell form to undo.
    return file ? file.absolutePath() : QString();
}

bool SSCESpellChecker::checkWord(const QString& word) {
    QString otherWord;
    // A result of 0 counts as correct; whatever the call puts into otherWord is dropped.
    return CheckWord(word, otherWord) == 0;
}

void SSCESpellChecker::addUserWord(const QString& word) { AddToLex(userLexId, word, kAcceptAction, QString()); }

void SSCESpellChecker::addIgnoreWord(const QString& word) {
    AddToLex(ignoreLexId, word, kAcceptAction, QString());
}

void SSCESpellChecker::deleteUserWord(const QString& word) {
    if (hasUserDictionary())
        DelFromLex(userLexId, word);
}

void SSCESpellChecker::clearIgnoreList() { ClearLex(ignoreLexId); }

QStringList SSCESpellChecker::getUserWordList() {
    if (!hasUserDictionary())
        return {};
    QString text;
    GetLex(userLexId, text);
    // The words arrive in one string separated by NUL. Splitting an empty string would give a list
    // with one empty word, hence the separate case.
    return text.isEmpty() ? QStringList() : text.split(QChar(0));
}

void SSCESpellChecker::openUserDictionary(const FileReference& file) {
    // Must come before the new id is stored, or the old one would be lost with its lexicon still
    // open.
    closeUserDictionary();
    userLexId = SSCEngine::OpenLex(pathOf(file), 0);
}

void SSCESpellChecker::openIgnoreDictionary(const FileReference& file) {
    closeIgnoreDictionary();
    ignoreLexId = SSCEngine::OpenLex(pathOf(file), 0);
}

void SSCESpellChecker::createUserDictionary(const FileReference& file, int language) {
    closeUserDictionary();
    // A language of -1 stands for the checker's own languageId.
    userLexId = CreateLex(file, language == -1 ? languageId : language);
}

void SSCESpellChecker::createIgnoreDictionary(const FileReference& file, int language) {
    closeIgnoreDictionary();
    ignoreLexId = CreateLex(file, language == -1 ? languageId : language);
}

void SSCESpellChecker::closeUserDictionary() {
    if (hasUserDictionary())
        CloseLex(userLexId);
    // Reset so that the id of a closed lexicon is not used again.
    userLexId = -1;
}

void SSCESpellChecker::closeIgnoreDictionary() {
    if (hasIgnoreDictionary())
        CloseLex(ignoreLexId);
    ignoreLexId = -1;
}

void SSCESpellChecker::updateUserDictionary() {
    if (hasUserDictionary())
        SyncLex(userLexId);
}

void SSCESpellChecker::updateIgnoreDictionary() {
    if (hasIgnoreDictionary())
        SyncLex(ignoreLexId);
}

// The id goes to the caller alone, who has to keep it in order to close the lexicon.
int SSCESpellChecker::openDictionary(const FileReference& file) { return SSCEngine::OpenLex(pathOf(file), 0); }

int SSCESpellChecker::openDictionary(const QString& name, const FileReference& folder) {
    // With a folder the name is resolved against it, though an absolute name is taken as it is;
    // without one the bare name goes to the engine's one-argument OpenLex.
    if (folder)
        return SSCEngine::OpenLex(QDir(pathOf(folder)).filePath(name), 0);
    return SSCEngine::OpenLex(name);
}

int SSCESpellChecker::CreateLex(const FileReference& file, int language) {
    // Passes language on unchanged; -1 is replaced only in the two create functions above.
    return SSCEngine::CreateLex(pathOf(file), language);
}

int SSCESpellChecker::CompressLexInit(const FileReference& lexFile, const FileReference& suffixFile, int longId,
                                      int& errLine) {
    // A null reference becomes an empty path, and errLine is passed through by reference for the
    // engine to set.
    return SSCEngine::CompressLexInit(pathOf(lexFile), pathOf(suffixFile), longId, errLine);
}

int SSCESpellChecker::CompressLexFile(const FileReference& file, int& errLine) {
    return SSCEngine::CompressLexFile(pathOf(file), errLine);
}
