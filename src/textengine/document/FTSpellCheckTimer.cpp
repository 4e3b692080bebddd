#include "textengine/document/FTSpellCheckTimer.h"

#include "textengine/paragraph/FTParagraph.h"

void FTSpellCheckTimer::work(FTParagraph& paragraph) { paragraph.spellCheckParagraph(true); }
