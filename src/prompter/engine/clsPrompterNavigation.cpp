// The engine's line lookups and moves: the visible paragraphs, the line under a frame row,
// the word at the reading point, and the moves by line, cue point, start and end.
//
// Line geometry (see clsPrompterDoc.h): a slice's lines have their tops at the slice's row
// plus the exact sums of the earlier lines' heights, truncated; a line's height is the next
// top minus its own, and a slice's last line ends where the next slice begins. So heights
// add up exactly to the distances the page's index gives.
#include "prompter/engine/clsPrompter.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <cmath>

namespace {

// Walks the lines of one slice: line tops relative to the slice's row, heights, the line
// objects. The slice's own height (as the page counts it) closes its last line.
class SliceLines {
public:
    SliceLines(FTParagraphProxy& slice, int sliceIndex)
        : paragraph_(*requireObject(slice.getParent(), "paragraph")), first_(slice.getLineStart()),
          last_(slice.getLineEnd()), sliceHeight_(truncateToInt(slice.getHeight(sliceIndex != 0, 1.0))) {}

    int first() const { return first_; }
    int last() const { return last_; }
    int sliceHeight() const { return sliceHeight_; }
    FTLine& line(int k) const { return *requireObject(paragraph_.getLine(k), "line"); }
    // Top of line k relative to the slice's row; acc is the exact sum of the heights of
    // lines first()..k-1.
    static int top(double acc) { return truncateToInt(acc); }
    // Bottom of line k, given acc up to and including line k.
    int bottom(int k, double accThrough) const {
        return k == last_ ? sliceHeight_ : truncateToInt(accThrough);
    }

private:
    FTParagraph& paragraph_;
    int first_;
    int last_;
    int sliceHeight_;
};

bool containsAsterisk(FTLine& line) {
    return line.getText().find(U'*') != Text::npos;
}

} // namespace

void clsPrompter::FindVisibleParagraphRange(FTPage* page, int offset, int& start, int& end) {
    if (!page)
        return;
    start = page->findParagraphIndex(-offset - mCueposition);
    end = page->findParagraphIndex(Height - offset - mCueposition) + 2;
    if (end >= page->getParagraphCount())
        end = page->getParagraphCount() - 1;
}

bool clsPrompter::WalkToLine(int row, int& top, int& height, int& paragraph, int& line) {
    const std::shared_ptr<FTPage> page = requireObject(m_oDoc, "prompting document")->getPage(0);
    if (!page)
        return false;
    int y = page->findParagraphPosition(m_iStartParagraph) + mCueposition - roundHalfAway(m_dYPosition);
    for (int i = m_iStartParagraph; i <= m_iEndParagraph; ++i) {
        const std::shared_ptr<FTParagraphProxy> slice = page->getParagraph(i);
        if (!slice)
            break;
        SliceLines lines(*slice, i);
        double acc = 0;
        for (int k = lines.first(); k <= lines.last(); ++k) {
            const int t = y + SliceLines::top(acc);
            acc += clsPrompterDoc::lineHeight(lines.line(k));
            const int b = y + lines.bottom(k, acc);
            if (t <= row && row < b) {
                top = t;
                height = b - t;
                paragraph = i;
                line = k;
                return true;
            }
        }
        y += lines.sliceHeight();
    }
    return false;
}

void clsPrompter::FindCurrentLineAt(int row, int& top, int& height, int& paragraph, int& line) {
    if (!m_oDoc || !m_oDoc->getPage(0))
        return;
    if (!WalkToLine(row, top, height, paragraph, line)) {
        paragraph = -1;
        line = -1;
    }
}

FTLine* clsPrompter::FindLine(int row) {
    const std::shared_ptr<FTPage> page =
        requireObject(requireObject(m_oDoc, "prompting document")->getPage(0), "page");
    int top = 0, height = 0, paragraph = -1, line = -1;
    if (!WalkToLine(row, top, height, paragraph, line))
        return nullptr;
    return requireObject(page->getParagraph(paragraph), "slice")->getParent()->getLine(line).get();
}

void clsPrompter::FindCurrentWordBounds(int& left, int& width) {
    left = 0;
    width = 0;
    const std::shared_ptr<FTPage> page =
        requireObject(requireObject(m_oDoc, "prompting document")->getPage(0), "page");
    int top = 0, height = 0, paragraph = -1, lineIndex = -1;
    if (!WalkToLine(mCueposition, top, height, paragraph, lineIndex))
        return;
    FTParagraphProxy& slice = *requireObject(page->getParagraph(paragraph), "slice");
    FTLine& line = *requireObject(requireObject(slice.getParent(), "paragraph")->getLine(lineIndex), "line");
    const int x =
        truncateToInt(LeftMarginWidth() + (Width - LeftMarginWidth() - RightMarginWidth()) * m_dLinePosition);
    const Text text = line.getText();
    const int n = static_cast<int>(text.size());
    if (n == 0)
        return;
    // Measured from where the line is drawn, so the box sits on the word the reader sees.
    const double lineX = m_oDoc->textStartX(slice, lineIndex, truncateToInt(LeftMarginWidth()));
    const int k = line.findOffset(x - lineX, 1.0);
    if (k < 0 || k >= n)
        return;
    if (FTUtilities::isWordDivider(text[static_cast<size_t>(k)]))
        return;
    int e = k + 1;
    while (e < n && !FTUtilities::isWordDivider(text[static_cast<size_t>(e)]))
        ++e;
    int j = k;
    while (j >= 0 && !FTUtilities::isWordDivider(text[static_cast<size_t>(j)]))
        --j;
    const int s = j + 1;
    // The word's two ends where the glyphs stand (a right-to-left word ends at its left).
    const double a = line.getCaretX(s, 1.0);
    const double b = line.getCaretX(e, 1.0);
    left = truncateToInt(std::floor(std::min(a, b)) + lineX);
    width = truncateToInt(lineX + std::ceil(std::max(a, b)) - left);
}

void clsPrompter::GotoBeginning() {
    m_dYPosition = 0;
    m_dScriptPosition = 0;
}

void clsPrompter::GotoEnd() {
    m_dYPosition =
        requireObject(requireObject(m_oDoc, "prompting document")->getPage(0), "page")->computePositions();
    m_dScriptPosition = 1;
}

void clsPrompter::GotoNextLine() {
    int top = 0, height = 0, paragraph = 0, line = 0;
    FindCurrentLineAt(m_iLineTop + m_iLineHeight, top, height, paragraph, line);
    if (height == 0)
        return;
    UpdateScrollPosition((m_iLineTop - mCueposition) + m_iLineHeight);
    AdvancePrompter(0);
}

void clsPrompter::GotoPreviousLine() {
    int top = 0, height = 0, paragraph = 0, line = 0;
    FindCurrentLineAt(m_iLineTop - 5, top, height, paragraph, line);
    if (height != 0)
        UpdateScrollPosition(top - mCueposition);
    else
        UpdateScrollPosition(m_iLineTop - mCueposition);
    AdvancePrompter(0);
}

void clsPrompter::GotoNextCuePoint() {
    int top = 0, height = 0, p = -1, l = -1;
    FindCurrentLineAt(mCueposition, top, height, p, l);
    if (height == 0)
        return;
    const std::shared_ptr<FTPage> page = requireObject(m_oDoc->getPage(0), "page");
    int acc = 0;
    for (int i = p; i < page->getParagraphCount(); ++i) {
        SliceLines lines(*requireObject(page->getParagraph(i), "slice"), i);
        double sum = 0;
        for (int k = lines.first(); k <= lines.last(); ++k) {
            const int t = SliceLines::top(sum);
            sum += clsPrompterDoc::lineHeight(lines.line(k));
            if (i == p && k <= l)
                continue;
            if (containsAsterisk(lines.line(k))) {
                UpdateScrollPosition((m_iLineTop - mCueposition) + m_iLineHeight + acc);
                AdvancePrompter(0);
                return;
            }
            acc += lines.bottom(k, sum) - t;
        }
    }
}

void clsPrompter::GotoPreviousCuePoint() {
    int top = 0, height = 0, p = -1, l = -1;
    FindCurrentLineAt(mCueposition, top, height, p, l);
    const std::shared_ptr<FTPage> page =
        requireObject(requireObject(m_oDoc, "prompting document")->getPage(0), "page");
    // The distance is counted up from the current line's top, or, with no line under the cue
    // line (the end of the script), from the document's end.
    int reference = m_iLineTop - mCueposition;
    bool fromEnd = false;
    if (p < 0) {
        p = page->getParagraphCount() - 1;
        fromEnd = true;
        int lastTop = page->findParagraphPosition(p);
        if (const std::shared_ptr<FTParagraphProxy> last = page->getParagraph(p))
            lastTop += truncateToInt(last->getHeight(p != 0, 1.0));
        reference = lastTop - roundHalfAway(m_dYPosition);
    }
    int acc = 0;
    for (int i = p; i >= 0; --i) {
        SliceLines lines(*requireObject(page->getParagraph(i), "slice"), i);
        // Heights of this slice's lines, from the top; walked backwards below.
        std::vector<int> heights;
        double sum = 0;
        for (int k = lines.first(); k <= lines.last(); ++k) {
            const int t = SliceLines::top(sum);
            sum += clsPrompterDoc::lineHeight(lines.line(k));
            heights.push_back(lines.bottom(k, sum) - t);
        }
        const int from = i == p ? (fromEnd ? lines.last() : l - 1) : lines.last();
        for (int k = from; k >= lines.first(); --k) {
            acc += heights[static_cast<size_t>(k - lines.first())];
            if (containsAsterisk(lines.line(k))) {
                UpdateScrollPosition(reference - acc);
                AdvancePrompter(0);
                return;
            }
        }
    }
}
