#pragma once
// Turns stack frames into lines a person can read in a bug report. Frames named in the
// runtime's compact symbol form ("Class.method%result%params") become declaration-like
// signatures ("Function RTFUtilities.convertPNG( Picture ) as string"); the start-up frames
// and frames in any other form are dropped. Nothing here throws: it runs while an error is
// being reported.
#include <QString>
#include <QStringList>

namespace FLM_StackCleaner {

// The readable lines of the frames, in their order, dropped frames left out.
QStringList CleanStack(const QStringList& frames);
// The line for one symbol; "" for a frame that is dropped.
QString CleanMangledFunction(const QString& symbol);
// The renderings of a run of type codes ("s&i4" gives "string", "byref int32"), in order.
QStringList ParseParams(const QString& codes);

} // namespace FLM_StackCleaner
