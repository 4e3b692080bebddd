// Formatting commands: character attributes over the selection, the word at the caret or the
// typing style binding; paragraph attributes; page margins and size; the selection queries.
#include "textengine/control/FormattedText.h"

#include "platform/RuntimeException.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <functional>

namespace {

using RangeChange = std::function<void(FTDocument&, const FTInsertionOffset&, const FTInsertionOffset&)>;
using BindingChange = std::function<void(FTCharacterStyle&)>;

// The pattern every character command follows once its new state or value is known.
void characterCommand(FormattedText& control, const QString& undoName, const RangeChange& change,
                      const BindingChange& bind) {
    // Picks one of two targets: a range of text, which is changed in the document and recorded for
    // undo, or the typing style at the caret, which is changed directly. Both callbacks run before
    // this function returns, so callers may capture their arguments by reference. Read-only must
    // already have been checked by the caller.
    FTDocument& d = *requireObject(control.getDoc(), "document");
    FTInsertionOffset start, end;
    bool range = false;
    if (d.isSelected(false)) {
        d.getSelectionRange(start, end);
        range = true;
    } else {
        // The word around the caret; the caret stays and the word is not selected.
        range = d.findWordBoundaryAtInsertion(start, end);
    }
    if (range) {
        // The same start and end serve for both snapshots, so change may alter attributes only;
        // inserting or removing characters would make the second XML cover different text.
        const QString before = d.getXML(start, end);
        change(d, start, end);
        const QString after = d.getXML(start, end);
        // A control without an undo manager still makes the change, only without a step.
        if (FTCUndoManager* undo = control.getUndoManager())
            undo->saveContent(undoName, start, end, before, after);
    } else {
        std::shared_ptr<FTCharacterStyle> style;
        std::shared_ptr<FTStyleRun> run;
        // Reached with no selection and no word at the caret. The style found here takes the
        // change without an undo step, and if there is none nothing is altered.
        control.findInsertionReferences(style, run);
        if (style)
            bind(*style);
    }
    // Raised on both paths, even when no style was found to bind, and before the update.
    control.TextChanged();
    control.update(true, true, 0);
}

} // namespace

// ---- Character commands ----

void FormattedText::changeBackgroundColor() {
    // Checked first in every character command, so a refused one changes no text, records no step
    // and raises no TextChanged.
    if (ReadOnly)
        return;
    characterCommand(
        *this, QStringLiteral("Background Color"),
        [](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { d.changeBackgroundColor(s, e); },
        [](FTCharacterStyle& b) { b.setBackgroundColor(); });
}

void FormattedText::changeBackgroundColor(const Color& colour) {
    if (ReadOnly)
        return;
    // Shares its undo name with the overload that takes no colour, so the two look alike in the
    // undo history.
    characterCommand(
        *this, QStringLiteral("Background Color"),
        [&](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) {
            d.changeBackgroundColor(s, e, colour);
        },
        [&](FTCharacterStyle& b) { b.setBackgroundColor(colour); });
}

void FormattedText::changeBoldStyle() {
    if (ReadOnly)
        return;
    // The new state is settled once, before anything changes, and applied to the whole range. Runs
    // that differ therefore end up alike instead of each being flipped. Without a range this value
    // goes unused and the binding flips its own state.
    const bool on = !selectionBold(false);
    characterCommand(
        *this, QStringLiteral("Bold"),
        [on](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { d.changeBoldStyle(s, e, on); },
        [](FTCharacterStyle& b) { b.setBold(!b.getBold()); });
}

void FormattedText::changeCharacterStyle(int styleId) {
    if (ReadOnly)
        return;
    // The range gets the style through the document, while the binding only receives the id.
    characterCommand(
        *this, QStringLiteral("Character Style"),
        [styleId](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) {
            d.changeCharacterStyle(s, e, styleId);
        },
        [styleId](FTCharacterStyle& b) { b.setId(styleId); });
}

void FormattedText::changeFont(const QString& name) {
    if (ReadOnly)
        return;
    // The document takes a font name, like a size, ahead of the range, whereas colours, styles and
    // on/off states follow it. Keep this in mind when copying a command.
    characterCommand(
        *this, QStringLiteral("Font"),
        [&](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { d.changeFont(name, s, e); },
        [&](FTCharacterStyle& b) { b.setFontName(name); });
}

void FormattedText::changeItalicStyle() {
    if (ReadOnly)
        return;
    // Must be read before characterCommand runs, since the query reflects the text as it stands;
    // the binding toggles by itself as for bold.
    const bool on = !selectionItalic(false);
    characterCommand(
        *this, QStringLiteral("Italic"),
        [on](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { d.changeItalicStyle(s, e, on); },
        [](FTCharacterStyle& b) { b.setItalic(!b.getItalic()); });
}

void FormattedText::changeMark() {
    if (ReadOnly)
        return;
    characterCommand(
        *this, QStringLiteral("Mark"),
        [](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { d.changeMark(s, e); },
        [](FTCharacterStyle& b) { b.setMarkColor(); });
}

void FormattedText::changeMark(const Color& colour) {
    if (ReadOnly)
        return;
    // The colour is held by reference, which is enough because the callback is not kept after the
    // command returns.
    characterCommand(
        *this, QStringLiteral("Mark"),
        [&](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { d.changeMark(s, e, colour); },
        [&](FTCharacterStyle& b) { b.setMarkColor(colour); });
}

void FormattedText::changePlainStyle() {
    if (ReadOnly)
        return;
    characterCommand(
        *this, QStringLiteral("Plain"),
        [](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { d.changePlainStyle(s, e, true); },
        [](FTCharacterStyle& b) { b.setPlain(); });
}

void FormattedText::changeSize(int size) {
    if (ReadOnly)
        return;
    // Sets an absolute value, so unlike the toggles it needs no query of the selection beforehand.
    characterCommand(
        *this, QStringLiteral("Size"),
        [size](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { d.changeSize(size, s, e); },
        [size](FTCharacterStyle& b) { b.setFontSize(size); });
}

void FormattedText::changeStrikeThrough() {
    if (ReadOnly)
        return;
    // One state for the whole range, as for bold, while the typing style inverts its own flag.
    const bool on = !selectionStrikethrough(false);
    characterCommand(
        *this, QStringLiteral("Strikethrough"),
        [on](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) {
            d.changeStrikeThrough(s, e, on);
        },
        [](FTCharacterStyle& b) { b.setStrikeThrough(!b.getStrikeThrough()); });
}

void FormattedText::changeSubscript() {
    if (ReadOnly)
        return;
    // Queried for the range only. The binding keeps subscript and superscript in one script level,
    // so it is flipped through flipScriptLevel, where true stands for the subscript command.
    const bool on = !selectionSubscript(false);
    characterCommand(
        *this, QStringLiteral("Subscript"),
        [on](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) { d.changeSubscript(s, e, on); },
        [](FTCharacterStyle& b) { b.setScriptLevel(FTUtilities::flipScriptLevel(b.getScriptLevel(), true)); });
}

void FormattedText::changeSuperscript() {
    if (ReadOnly)
        return;
    // Mirrors the subscript command with false passed to flipScriptLevel. Since both work on the
    // same level, a change to one binding has to be matched in the other.
    const bool on = !selectionSuperscript(false);
    characterCommand(
        *this, QStringLiteral("Superscript"),
        [on](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) {
            d.changeSuperscript(s, e, on);
        },
        [](FTCharacterStyle& b) { b.setScriptLevel(FTUtilities::flipScriptLevel(b.getScriptLevel(), false)); });
}

void FormattedText::changeTextColor(const Color& colour) {
    if (ReadOnly)
        return;
    characterCommand(
        *this, QStringLiteral("Text Color"),
        [&](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) {
            d.changeTextColor(s, e, colour);
        },
        [&](FTCharacterStyle& b) { b.setTextColor(colour); });
}

void FormattedText::changeUnderlineStyle() {
    if (ReadOnly)
        return;
    // The range receives this fixed state; with no range the binding reverses whatever it holds
    // now.
    const bool on = !selectionUnderline(false);
    characterCommand(
        *this, QStringLiteral("Underline"),
        [on](FTDocument& d, const FTInsertionOffset& s, const FTInsertionOffset& e) {
            d.changeUnderlineStyle(s, e, on);
        },
        [](FTCharacterStyle& b) { b.setUnderline(!b.getUnderline()); });
}

// ---- Paragraph commands ----

namespace {

// A paragraph step around change: the paragraphs before, the change, the paragraphs after.
void paragraphStep(FormattedText& control, const QString& name, const std::function<void()>& change) {
    // Brackets the change between two snapshots, which must stay paired and in this order for undo
    // to have both states. The screen is left to the caller, because some commands need update and
    // others updateFull.
    FTCUndoManager* undo = control.getUndoManager();
    if (undo)
        undo->saveOriginalParagraph(name);
    change();
    if (undo)
        undo->saveNewParagraph();
    control.TextChanged();
}

} // namespace

void FormattedText::changeLeftAlignment() {
    if (ReadOnly)
        return;
    // The document is fetched before the step begins, so a failed check here leaves no step half
    // recorded.
    FTDocument& d = *requireObject(doc.get(), "document");
    // Alignment codes as used by these three commands are 1 for left, 2 for centre and 3 for
    // right. No range is passed; the document itself decides which paragraphs are meant.
    paragraphStep(*this, QStringLiteral("Left Alignment"), [&] { d.setParagraphAlignment(1); });
    update(true, true, 0);
}

void FormattedText::changeCenterAlignment() {
    if (ReadOnly)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    paragraphStep(*this, QStringLiteral("Center Alignment"), [&] { d.setParagraphAlignment(2); });
    update(true, true, 0);
}

void FormattedText::changeRightAlignment() {
    if (ReadOnly)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    paragraphStep(*this, QStringLiteral("Right Alignment"), [&] { d.setParagraphAlignment(3); });
    update(true, true, 0);
}

void FormattedText::changeLineSpacing(double spacing) {
    if (ReadOnly)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    // As with alignment, the affected paragraphs are chosen by the document and not here.
    paragraphStep(*this, QStringLiteral("Line Spacing"), [&] { d.setLineSpacing(spacing); });
    update(true, true, 0);
}

namespace {
void paragraphRange(FTDocument& d, FTInsertionOffset& start, FTInsertionOffset& end) {
    if (d.isSelected(false)) {
        d.getSelectionRange(start, end);
    } else {
        // Without a selection both ends are the caret, an empty range that still names its
        // paragraph. There is no search for a word, as paragraph attributes do not depend on one.
        start = d.getInsertionOffset();
        end = d.getInsertionOffset();
    }
}
} // namespace

void FormattedText::changeParagraphBackgroundColor() {
    if (ReadOnly)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    FTInsertionOffset start, end;
    // The range is fixed before the step opens, and the change below uses exactly these two
    // positions.
    paragraphRange(d, start, end);
    paragraphStep(*this, QStringLiteral("Paragraph Color"), [&] { d.changeParagraphBackgroundColor(start, end); });
    update(true, true, 0);
}

void FormattedText::changeParagraphBackgroundColor(const Color& colour) {
    if (ReadOnly)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    FTInsertionOffset start, end;
    paragraphRange(d, start, end);
    // Same step name and range rule as the overload without a colour; only the call to the
    // document differs.
    paragraphStep(*this, QStringLiteral("Paragraph Color"),
                  [&] { d.changeParagraphBackgroundColor(start, end, colour); });
    update(true, true, 0);
}

void FormattedText::setParagraphStyle(int styleId) {
    if (ReadOnly)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    paragraphStep(*this, QStringLiteral("Paragraph Style"), [&] { d.setParagraphStyle(styleId); });
    // A full update, where the other paragraph commands make do with update(true, true, 0).
    updateFull();
}

namespace {
void setParagraphMargins(FTParagraph& p, double firstIndent, double leftMargin, double rightMargin,
                         double beforeSpace, double afterSpace) {
    // Stores the values unchecked, so callers run isValidParagraphMargins first. Mind the order of
    // arguments: the first indent leads here but comes last in that check.
    p.setFirstIndent(firstIndent);
    p.setLeftMargin(leftMargin);
    p.setRightMargin(rightMargin);
    p.setBeforeSpace(beforeSpace);
    p.setAfterSpace(afterSpace);
}
} // namespace

void FormattedText::changeParagraphMarigns(FTParagraph* paragraph, double firstIndent, double leftMargin,
                                           double rightMargin, double beforeSpace, double afterSpace) {
    // Margins that do not fit are dropped silently: no step, no TextChanged and no redraw.
    if (!isValidParagraphMargins(leftMargin, rightMargin, firstIndent))
        return;
    paragraphStep(*this, QStringLiteral("Paragraph Margins"), [&] {
        setParagraphMargins(*requireObject(paragraph, "paragraph"), firstIndent, leftMargin, rightMargin,
                            beforeSpace, afterSpace);
    });
    update(true, true, 0);
}

void FormattedText::changeParagraphMarigns(int first, int last, double firstIndent, double leftMargin,
                                           double rightMargin, double beforeSpace, double afterSpace) {
    // One check serves the whole range, because the limits come from the document's page and not
    // from a paragraph.
    if (!isValidParagraphMargins(leftMargin, rightMargin, firstIndent))
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    paragraphStep(*this, QStringLiteral("Paragraph Margins"), [&] {
        // The last index is included, and the loop lies inside a single step, so one undo covers
        // all these paragraphs. A first greater than last changes none of them.
        for (int i = first; i <= last; ++i) {
            const std::shared_ptr<FTParagraph> p = d.getParagraph(i);
            // Ends the run at the first index without a paragraph, so a last index beyond the
            // document is harmless to the loop.
            if (!p)
                break;
            setParagraphMargins(*p, firstIndent, leftMargin, rightMargin, beforeSpace, afterSpace);
        }
    });
    update(true, true, 0);
}

bool FormattedText::isValidParagraphMargins(double leftMargin, double rightMargin, double firstIndent) {
    FTDocument& d = *requireObject(doc.get(), "document");
    const double W = d.getPageWidth(), L = d.getLeftMargin(), R = d.getRightMargin();
    // The right limit of the text measured from the page's left edge. A page width of 8.5, a
    // document right margin of 1 and a paragraph right margin of 0.5 give 7.
    const double right = W - R - rightMargin;
    // Tests the body lines, then the first line, then that the first line does not start left of
    // the page. With L = 1, a left margin of 1 and a right limit of 7, an indent of -1.5 starts at
    // 0.5 and passes, but -2.5 starts at -0.5 and fails. The comparisons with the right limit are
    // strict, so text of zero width is refused, and a NaN in any margin fails too.
    return L + leftMargin < right && L + leftMargin + firstIndent < right && L + leftMargin + firstIndent >= 0;
}

// ---- Page setup ----

void FormattedText::setMargins(double left, double right, double top, double bottom) {
    FTDocument& d = *requireObject(doc.get(), "document");
    // Compared exactly, so setting the present values again adds no empty undo step and raises no
    // TextChanged.
    if (left == d.getLeftMargin() && right == d.getRightMargin() && top == d.getTopMargin() &&
        bottom == d.getBottomMargin())
        return;
    if (undo)
        undo->saveOriginalMargins(QStringLiteral("Margins"));
    // All four are set between the two snapshots, so they are undone together.
    d.setLeftMargin(left);
    d.setRightMargin(right);
    d.setTopMargin(top);
    d.setBottomMargin(bottom);
    if (undo)
        undo->saveNewMargins();
    // Line widths depend on the page margins, so every paragraph is marked before update runs;
    // marking them afterwards would come too late for it.
    d.markAllParagraphsDirty();
    TextChanged();
    update(true, true, 0);
}

void FormattedText::setPageSize(double width, double height) {
    FTDocument& d = *requireObject(doc.get(), "document");
    // Unchanged dimensions leave early, before an undo step is opened.
    if (width == d.getPageWidth() && height == d.getPageHeight())
        return;
    if (undo)
        undo->saveOriginalPage(QStringLiteral("Page Size"));
    d.setPageSize(width, height);
    if (undo)
        undo->saveNewPage();
    TextChanged();
    // The full update takes the place of the explicit marking done in setMargins.
    updateFull();
}

void FormattedText::changeMarginGuides(bool show) {
    // Affects only the display, so it is no undo step and raises no TextChanged.
    ShowMarginGuides = show;
    update(true, true, 0);
}

// ---- Selection queries and setters ----

int FormattedText::selectionAlignment() { return requireObject(doc.get(), "document")->selectionAlignment(-1); }
Color FormattedText::selectionBackgroundColor(bool& uniform) {
    // The document fills uniform through the reference; the caller gets it alongside the returned
    // colour.
    return requireObject(doc.get(), "document")->selectionBackgroundColor(uniform);
}
// The mode goes to the document unchanged. The toggle commands call this and its sister queries
// with false, so changing what false yields would change what those commands switch to.
bool FormattedText::selectionBold(bool mode) { return requireObject(doc.get(), "document")->selectionBold(mode); }
Color FormattedText::selectionFontColor(bool& uniform) {
    return requireObject(doc.get(), "document")->selectionFontColor(uniform);
}
QString FormattedText::selectionFontName() {
    return requireObject(doc.get(), "document")->selectionFontName(QString());
}
int FormattedText::selectionFontSize() { return requireObject(doc.get(), "document")->selectionFontSize(-1); }
bool FormattedText::selectionItalic(bool mode) { return requireObject(doc.get(), "document")->selectionItalic(mode); }
double FormattedText::selectionLineSpacing() {
    return requireObject(doc.get(), "document")->selectionLineSpacing(-1.0);
}
bool FormattedText::selectionMarked(bool mode) { return requireObject(doc.get(), "document")->selectionMarked(mode); }
bool FormattedText::selectionStrikethrough(bool mode) {
    return requireObject(doc.get(), "document")->selectionStrikethrough(mode);
}
bool FormattedText::selectionSubscript(bool mode) {
    return requireObject(doc.get(), "document")->selectionSubscript(mode);
}
bool FormattedText::selectionSuperscript(bool mode) {
    return requireObject(doc.get(), "document")->selectionSuperscript(mode);
}
bool FormattedText::selectionUnderline(bool mode) {
    return requireObject(doc.get(), "document")->selectionUnderline(mode);
}

void FormattedText::selectSegment(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    // Selecting is not an edit: no undo step and no TextChanged, just the redraw, whose last
    // argument is 1 here while the edits above pass 0.
    requireObject(doc.get(), "document")->selectSegment(start, end);
    update(true, true, 1);
}

void FormattedText::selectSegment(int startParagraph, int startOffset, int endParagraph, int endOffset) {
    // Same as the overload with positions, for callers that have only paragraph indexes and
    // character offsets; the document does the conversion.
    requireObject(doc.get(), "document")->selectSegment(startParagraph, startOffset, endParagraph, endOffset);
    update(true, true, 1);
}
