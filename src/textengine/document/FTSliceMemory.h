#pragma once
// What page-view composition remembers of its last slicing so that it may stop early once the
// slices after a change settle where they were.
class FTDocument;

// What the last page-view slicing of a paragraph started from and made, kept on the last slice
// it made. While all of it still holds, slicing the paragraph again would give the same slices,
// and so would every paragraph after it.
struct FTSliceRecord {
    bool valid = false;
    bool pageBreak = false;
    int page = -1;
    int lineCount = 0;
    int sliceCount = 0;
    double y = 0;
    double textHeight = -1;
    double height = 0;
    double heightWithoutBefore = 0;
};

// The next composition of document slices every paragraph from the change on, without
// stopping early: something moved that no laid-out paragraph tells (a page break, say).
void forgetSettledSlices(const FTDocument* document);
