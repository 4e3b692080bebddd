#pragma once
// The one place the script editor hands RTF text to the engine to be read into a document.
#include <QString>

class FTDocument;

// Reads rtf into document at its caret. The engine's RTF reader is not part of this build
// yet: until it is, this throws RuntimeException ("Reading RTF is not available yet") and the
// document is left as it was.
void ImportRTF(FTDocument& document, const QString& rtf);
