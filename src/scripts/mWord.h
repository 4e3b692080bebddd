#pragma once
// Word documents (.doc, .docx) to RTF through LibreOffice run headless as a child process.
#include "platform/FileReference.h"

namespace mWord {

// How long the converter may run, ms; 120 s (tests shorten it).
extern int ConversionTimeoutMs;

// Converts wordFile into rtfFile (replaced); forwards to MacWordToRTF.
bool ConvertWordToRTF(const FileReference& wordFile, const FileReference& rtfFile, bool* cancelled = nullptr);
// Runs "soffice --headless -env:UserInstallation=<profile URL> --convert-to rtf --outdir
// <folder> <Word file>" (found on PATH; arguments passed one by one, no shell) with its output
// and TMPDIR in a private folder removed afterwards, and one profile kept for the session (a
// new one after a converter was killed). The event loop runs meanwhile and a window says what
// is converting; its Cancel ends the converter and sets cancelled. True only when the tool
// exits with 0 in time and leaves a non-empty RTF file, which then becomes rtfFile. A missing
// tool, a failure, a time-out (the tool is killed), a cancel or empty output give false.
bool MacWordToRTF(const FileReference& wordFile, const FileReference& rtfFile, bool* cancelled = nullptr);

} // namespace mWord
