#pragma once
// The one store of every setting: a root dictionary of typed values, read from the file
// "com.brennick.orlenta" in the user's config folder at start-up and written back at quit.
// Getters name the key and the default; a key holding another kind reads as the default.
// Model code: no widgets.
#include "platform/Color.h"

#include <QString>
#include <memory>

class TransportableDictionary;

namespace FLM_Preferences {

bool BooleanValue(const QString& key, bool defaultValue);
void SetBooleanValue(const QString& key, bool value);
Color ColorValue(const QString& key, const Color& defaultValue);
void SetColorValue(const QString& key, const Color& value);
double DoubleValue(const QString& key, double defaultValue);
void SetDoubleValue(const QString& key, double value);
int IntegerValue(const QString& key, int defaultValue);
void SetIntegerValue(const QString& key, int value);
QString StringValue(const QString& key, const QString& defaultValue);
void SetStringValue(const QString& key, const QString& value);

// Replaces the root by the file's dictionary. A missing file changes nothing; a file whose
// value the reader does not know leaves no root. Throws (XmlException, RuntimeException) when
// the file cannot be read, is no regular file or more than 16 MB (nothing is read then), is not
// well-formed XML (an empty file included), holds another kind than a dictionary or a broken
// tree; the root is then as before.
void Load();
// Writes the root to the file through a temporary file and a rename; nothing without a root.
// Throws RuntimeException when the file cannot be written; the old file then stays.
void Save();
// Makes an empty root when there is none.
void TestSetup();

// The absolute path of the preferences file.
QString FilePath();
// The root; null while there is none.
std::shared_ptr<TransportableDictionary> Root();
// Drops the root, as at the start of the program.
void Clear();

} // namespace FLM_Preferences
