/*
 * Each step of the pass runs one paragraph's own updateData.
 */
#include "textengine/document/FTUpdateDataTimer.h"

#include "textengine/paragraph/FTParagraph.h"

void FTUpdateDataTimer::work(FTParagraph& paragraph) { paragraph.updateData(); }
