#pragma once
// A page slice: the run of consecutive lines of one paragraph that falls on one page. Its
// paragraph keeps it in its slice list and its page in the page's; clear() detaches it from
// both.
#include "textengine/objects/FTBase.h"

#include <memory>

class FTParagraph;
class Graphics;

class FTParagraphProxy : public FTBase, public std::enable_shared_from_this<FTParagraphProxy> {
public:
    // A slice of paragraph's lines firstLine..lastLine (inclusive) on page (a negative page
    // is not stored: the slice reports page 0), placed at composePosition (pixels at scale 1
    // from the top of the text area). Takes a new id. paragraph is a back-reference that the
    // paragraph clears through clear().
    FTParagraphProxy(FormattedText* control, FTParagraph* paragraph, int page, int firstLine, int lastLine,
                     double composePosition);

    // Leaves the paragraph's and the page's slice lists and drops the paragraph. Safe while
    // those lists hold the last reference: the slice keeps itself alive until it returns.
    void clear();

    int getLineStart() const { return lineStart; }
    int getLineEnd() const { return lineEnd; }
    int getPage() const { return page; }
    int getAbsolutePage() const { return page; }
    int getProxyId() const { return id; }
    double getComposePosition() const { return composePosition; }
    // The paragraph shown; null after clear().
    FTParagraph* getParent() const { return parent; }
    // The page number from the page that now holds the slice.
    void setPage(int absolutePage) { page = absolutePage; }
    void getStartAndEndLines(int& first, int& last) const {
        first = lineStart;
        last = lineEnd;
    }

private:
    double composePosition = 0.0;
    int id = 0;
    int lineEnd = 0;
    int lineStart = 0;
    int page = 0;
    FTParagraph* parent = nullptr;
};
