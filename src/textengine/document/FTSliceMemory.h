#pragma once
// What page-view composition remembers of its last slicing so that it may stop early once the
// slices after a change settle where they were.
class FTDocument;

// The next composition of document slices every paragraph from the change on, without
// stopping early: something moved that no laid-out paragraph tells (a page break, say).
void forgetSettledSlices(const FTDocument* document);
