// Text run: construction, text editing, character attributes, comparison and copies.
// Measuring, painting, XML and RTF are in FTStyleRunRender.cpp.
#include "textengine/objects/FTStyleRun.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "rtf/RTFStyleAttributes.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/GUString.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper limit for stored sizes. The control's default and a size passed to setFontSize are both
// cut to it, so setFontSize(5000) stores 1000.
constexpr int kMaxFontSize = 1000;

// Characters first..last (1-based, inclusive) of t, cut to what is there.
Text slice(CompactTextView t, int first, int last) {
    const int size = static_cast<int>(t.size());
    first = std::max(first, 1);
    last = std::min(last, size);
    // Catches ranges that are empty after clamping, including any range of an empty text, before
    // the subtraction is cast to an unsigned size. With five characters, 0..9 becomes 1..5, while
    // 4..2 and 6..9 give an empty text.
    if (last < first)
        return Text();
    return t.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1)).toText();
}

// Characters from position to the end.
Text tailFrom(CompactTextView t, int position) { return slice(t, position, static_cast<int>(t.size())); }

QString str(int value) { return QString::number(value); }

} // namespace

// ---- Shared characters ----

FTStyleRun::SharedText::SharedText(Text characters) {
    // Empty text allocates no shared block.
    if (characters.empty())
        return;
    count = static_cast<std::uint32_t>(characters.size());
    whole = std::make_shared<const CompactText>(characters);
}

FTStyleRun::SharedText::SharedText(std::shared_ptr<const CompactText> text, size_t at, size_t n) {
    // Testing at against the size first keeps the unsigned subtraction below from wrapping. For a
    // block of 10 characters, at 7 and n 5 give a count of 3.
    if (!text || at >= text->size() || n == 0)
        return;
    from = static_cast<std::uint32_t>(at);
    count = static_cast<std::uint32_t>(std::min(n, text->size() - at));
    whole = std::move(text);
}

// Offsets count from the start of this part, not of the block, and the result reads the same block
// without copying. With from 10 and count 5, part(2, 9) is clamped to three characters and starts
// at 12 in the block.
FTStyleRun::SharedText FTStyleRun::SharedText::part(size_t at, size_t n) const {
    SharedText piece;
    at = std::min<size_t>(at, count);
    n = std::min<size_t>(n, count - at);
    if (n == 0)
        return piece;
    piece.whole = whole;
    piece.from = static_cast<std::uint32_t>(from + at);
    piece.count = static_cast<std::uint32_t>(n);
    return piece;
}

// ---- Construction ----

FTStyleRun::FTStyleRun(FormattedText* control, bool newId) : FTObject(control, newId) {
    initialize();
    FTStyleRun::reset();
}

FTStyleRun::FTStyleRun(FormattedText* control, Text text, bool newId, int length)
    : FTObject(control, newId) {
    initialize();
    // The parameter hides the member length here; the member is set in setShared, which counts the
    // characters when it gets a negative value.
    setText(std::move(text), length < 0 ? -1 : length);
}

void FTStyleRun::initialize() {
    kind_ = Kind::Run;
    clearAdvances();
}

// ---- Text ----

void FTStyleRun::setText(const Text& newText, int newLength) { setShared(SharedText(newText), newLength); }

void FTStyleRun::setText(Text&& newText, int newLength) { setShared(SharedText(std::move(newText)), newLength); }

// The common path for replacing characters. Whatever was derived from the old text has to be
// dropped here: measured widths, height and ascent, the typing tail and the saved flag. State
// added later that depends on the text belongs here too.
void FTStyleRun::setShared(SharedText characters, int newLength) {
    text = std::move(characters);
    // Set before reset, which reads length to decide whether the misspelled flag survives. A
    // caller may pass a length that differs from the number of characters held.
    length = newLength < 0 ? static_cast<int>(text.size()) : newLength;
    clearAdvances();
    // The qualified call runs this class's reset even where a derived class has its own; the
    // attribute changers further down call reset() unqualified.
    FTStyleRun::reset();
    // The tail was cut from the old characters. If it stayed, an insertion at the matching offset
    // would append text that is no longer there.
    if (extras)
        extras->typingTail = TypingTail();
    setSaveState(false);
}

void FTStyleRun::appendText(const Text& added) {
    Text joined;
    joined.reserve(text.size() + added.size());
    text.view().appendTo(joined);
    joined.append(added);
    // Adds to the present length instead of recounting, so a length that differs from the
    // character count keeps its difference.
    setShared(SharedText(std::move(joined)), length + static_cast<int>(added.size()));
}

void FTStyleRun::appendRun(const FTStyleRun& run) {
    // An empty run takes over the other run's block without copying; otherwise both texts are
    // joined in a new block.
    if (text.empty() && length == 0)
        setShared(run.text, static_cast<int>(run.text.size()));
    else
        appendText(run.text.view().toText());
}

// Inserts behind the character at offset, which counts in the same positions as startPosition.
// With startPosition 10 and offset 12, k is 3, so three characters stay in front; offset 9 inserts
// at the start. Offsets outside the run are clamped to its ends.
void FTStyleRun::insertText(int offset, const Text& added) {
    const int k = std::clamp(offset - startPosition + 1, 0, static_cast<int>(text.size()));
    // This is a view into the present block, so it must be copied into joined before text is
    // replaced below.
    const CompactTextView head = text.view().substr(0, static_cast<size_t>(k));
    // The tail cut at the previous insertion is reused only while typing goes on at the same
    // offset of a run that has not moved; otherwise it is cut anew.
    TypingTail& tail = extra().typingTail;
    if (offset != tail.offset || startPosition != tail.start) {
        tail.text = text.view().substr(static_cast<size_t>(k)).toText();
        tail.start = startPosition;
    }
    // The offset at which the next insertion continues this one. After one character at offset 12
    // it is 13, where the characters behind the insertion point are still exactly the stored tail.
    tail.offset = offset + static_cast<int>(added.size());
    Text joined;
    joined.reserve(head.size() + added.size() + tail.text.size());
    head.appendTo(joined);
    joined.append(added).append(tail.text);
    // Assigned directly because setShared would discard the tail just prepared for the next
    // keystroke. The length, the widths and the cached height are therefore brought up to date by
    // hand.
    text = SharedText(std::move(joined));
    length += static_cast<int>(added.size());
    // Measured widths of the old text must not answer for the new one.
    clearAdvances();
    FTStyleRun::reset();
}

// Position is the 1-based first character that stays: deleteLeft(3) turns "abcde" into "cde". The
// base class is called while the old text and length are still in place.
void FTStyleRun::deleteLeft(int position) {
    if (position <= 0 || length <= 0)
        return;
    FTObject::deleteLeft(position);
    setText(tailFrom(text.view(), position), -1);
}

// Removes first..last, 1-based and inclusive: deleteMid(2, 3) turns "abcde" into "ade". Bounds
// beyond the text are clamped by slice.
void FTStyleRun::deleteMid(int first, int last) {
    FTObject::deleteMid(first, last);
    setText(slice(text.view(), 1, first - 1) + tailFrom(text.view(), std::max(last + 1, 1)), -1);
}

// Position is the last character that stays: deleteRight(2) turns "abcde" into "ab", and 0 empties
// the run. A position beyond the length changes nothing.
void FTStyleRun::deleteRight(int position) {
    if (length <= 0 || position > getLength())
        return;
    FTObject::deleteRight(position);
    setText(slice(text.view(), 1, position), position);
}

// Removes the one character at position, counted like startPosition. With startPosition 10,
// position 12 gives k = 3 and erases index 2. A position outside the run's characters is ignored.
void FTStyleRun::deleteText(int position) {
    const int k = position - startPosition + 1;
    if (k < 1 || k > static_cast<int>(text.size()))
        return;
    Text rest = text.view().toText();
    rest.erase(static_cast<size_t>(k - 1), 1);
    setShared(SharedText(std::move(rest)), length - 1);
}

void FTStyleRun::removeLineEndings() {
    // Read runs have none: no copy for them.
    const CompactTextView chars = text.view();
    if (chars.find(U'\r') == CompactTextView::npos && chars.find(U'\n') == CompactTextView::npos) {
        // A run just cut or read holds nothing that setShared would clear: every line of tabs
        // or cells passes here once an item.
        if (length == static_cast<int>(text.size()) && length > 0 && !measures && !commonWidths &&
            textHeight <= -1 && textAscent <= -1 && !saveRun &&
            (!extras || (extras->typingTail.offset < 0 && extras->typingTail.text.empty() &&
                         extras->typingTail.start == 0)))
            return;
        // Some derived state is still set, or length disagrees with the characters, so the same
        // text goes through setShared to recount and clear. The test above has to cover everything
        // setShared and reset clear, or stale state would slip past the early return.
        setShared(text, -1);
        return;
    }
    Text kept;
    kept.reserve(chars.size());
    for (char32_t c : chars)
        if (c != U'\r' && c != U'\n')
            kept.push_back(c);
    setShared(SharedText(std::move(kept)), -1);
}

// Gives runs and tabs in text order, with an empty run wherever a tab has nothing beside it:
// "a\tb" becomes "a", tab, "b", and a lone tab becomes empty run, tab, empty run. So n tabs give
// 2n + 1 items.
std::vector<std::shared_ptr<FTObject>> FTStyleRun::splitOnTabs() const {
    std::vector<std::shared_ptr<FTObject>> items;
    if (text.empty()) {
        items.push_back(cloneRun());
        return items;
    }
    const CompactTextView chars = text.view();
    // Without a tab the one piece reads this run's characters.
    if (chars.find(U'\t') == CompactTextView::npos) {
        items.push_back(cloneRunWith(text, -1));
        return items;
    }
    // The pieces read this run's characters: a long tabbed line is not copied again.
    items.reserve(2 * static_cast<size_t>(std::count(chars.begin(), chars.end(), U'\t')) + 1);
    size_t from = 0;
    while (true) {
        const size_t tab = chars.find(U'\t', from);
        const size_t count = (tab == CompactTextView::npos ? chars.size() : tab) - from;
        items.push_back(cloneRunWith(text.part(from, count), static_cast<int>(count)));
        if (tab == CompactTextView::npos)
            break;
        items.push_back(std::make_shared<FTTab>(parentControl, true));
        from = tab + 1;
    }
    return items;
}

Text FTStyleRun::getText(bool) const { return text.view().toText(); }

Text FTStyleRun::getText(int first, int last) const { return slice(text.view(), first, last); }

Text FTStyleRun::getCharacter(int position) const { return slice(text.view(), position, position); }

bool FTStyleRun::isEmpty(bool strict) const {
    if (strict)
        return length == 0;
    // Without strict, a run of nothing but white space counts as empty too.
    return length == 0 || toQString(text.view()).trimmed().isEmpty();
}

bool FTStyleRun::isMonolithic() const { return false; }

// ---- Character attributes ----

QString FTStyleRun::font() const { return fontName(); }

// A font not set yet is settled on first reading and stored. The reference is to the member
// itself, so a later setFont changes what it shows.
const QString& FTStyleRun::fontName() const {
    if (mfont.isEmpty())
        mfont = FormattedText::checkFontName(QString());
    return mfont;
}

void FTStyleRun::setFont(const QString& name) { mfont = FormattedText::checkFontName(name); }

// A stored size of 0 or less means not set. The first reading takes the control's default, or 12
// if that is not positive, and stores it, so later changes of the default do not reach this run.
// Until a size is settled, a control is required.
int FTStyleRun::fontSize() const {
    if (mfontSize <= 0) {
        const int fallback = requireObject(parentControl, "control")->DefaultFontSize();
        mfontSize = fallback > 0 ? std::min(fallback, kMaxFontSize) : 12;
    }
    return mfontSize;
}

void FTStyleRun::setFontSize(int size) {
    if (size <= 0) {
        // Clearing the stored size makes fontSize() fetch the control's default again instead of
        // returning the old size.
        mfontSize = 0;
        size = fontSize();
    }
    mfontSize = std::min(size, kMaxFontSize);
    FTStyleRun::reset();
}

void FTStyleRun::changeFont(const QString& name) {
    setFont(name);
    reset();
}

void FTStyleRun::changeSize(int size) { setFontSize(size); }

// Gives the size of a raised or lowered run, truncated: 12 gives 7 (7.92), and 1 gives 1 because
// 0.66 would truncate to 0. A size of 0 or less gives 0.
int FTStyleRun::reducedSize(double size) {
    if (size <= 0)
        return 0;
    // A raised or lowered run never drops to size 0, which would read as the default size.
    return std::max(1, truncateToInt(size * 0.66));
}

void FTStyleRun::changeStyle(int code, bool on) {
    FTObject::changeStyle(code, on);
    switch (code) {
    case 0:
        bold = false;
        italic = false;
        // Only a raised or lowered run has a reduced size to undo; for others originalFontSize may
        // not hold the present size.
        if (scriptLevel != 0)
            mfontSize = truncateToInt(originalFontSize);
        scriptLevel = 0;
        break;
    case 1:
        bold = on;
        break;
    case 2:
        italic = on;
        break;
    case 5:
    case 6:
        // The full size is recorded only when coming from the base line. Going from raised to
        // lowered thus reduces 12 to 7 again, rather than 7 to 4, and switching off returns to 12.
        if (scriptLevel == 0) {
            // The getter settles a size never set, so the reduction has a size to work on.
            originalFontSize = fontSize();
        }
        if (on) {
            scriptLevel = code == 5 ? 1 : -1;
            mfontSize = reducedSize(originalFontSize);
        } else {
            scriptLevel = 0;
            mfontSize = truncateToInt(originalFontSize);
        }
        break;
    default:
        break;
    }
    reset();
}

void FTStyleRun::changeCharacterStyle(int styleId) {
    std::shared_ptr<FTCharacterStyle> style;
    if (styleId != 0) {
        saveDefaultCharacterStyle();
        style = requireObject(doc, "document")->getCharacterStyle(styleId);
    } else {
        // Moving the saved look out uses it up. A further call with 0, or one on a run with no
        // saved look, finds no style, so only characterStyle changes.
        if (extras)
            style = std::move(extras->defaultCharacterStyle);
    }
    characterStyle = styleId;
    updateWithStyle(style.get());
}

void FTStyleRun::saveDefaultCharacterStyle() {
    auto saved = std::make_shared<FTCharacterStyle>(parentControl, QString());
    copyStyleData(*saved);
    extra().defaultCharacterStyle = std::move(saved);
}

// Created on first use, so runs without a typing tail or a saved default look carry no such block.
// Readers that must not create it test extras directly.
FTStyleRun::Extras& FTStyleRun::extra() {
    if (!extras)
        extras = std::make_unique<Extras>();
    return *extras;
}

void FTStyleRun::updateWithStyle(const FTCharacterStyle* style) {
    if (!style)
        return;
    FTObject::updateWithStyle(style);
    if (style->isBoldDefined())
        bold = style->getBold();
    if (style->isItalicDefined())
        italic = style->getItalic();
    if (style->isUnderlineDefined())
        underline = style->getUnderline();
    if (style->isStrikeThroughDefined())
        strikeThrough = style->getStrikeThrough();
    if (style->isScriptLevelDefined())
        scriptLevel = style->getScriptLevel();
    if (style->isFontNameDefined())
        setFont(style->getFontName());
    if (style->isFontSizeDefined())
        setFontSize(style->getFontSize());
    // Unlike the attributes above, which stay as they are when the style leaves them undefined,
    // the text colour falls back to black.
    textColor = style->isTextColorDefined() ? style->getTextColor() : Color::black();
    bool markOn = false;
    if (style->isMarkDefined(markOn)) {
        marked = markOn;
        markColor = style->getMarkColor();
    }
    reset();
}

void FTStyleRun::updateWithStyle(const FTParagraphStyle* style) {
    // Without the cast this call would pick this same overload and recurse without end.
    updateWithStyle(static_cast<const FTCharacterStyle*>(style));
}

void FTStyleRun::copyStyleData(FTCharacterStyle& s) const {
    s.setBold(bold);
    s.setFontName(font());
    s.setFontSize(fontSize());
    s.setItalic(italic);
    s.setTextColor(textColor);
    s.setUnderline(underline);
    s.setStrikeThrough(strikeThrough);
    s.setScriptLevel(scriptLevel);
}

void FTStyleRun::copyStyleData(FTStyleRun& r) const {
    r.bold = bold;
    r.setFont(font());
    r.setFontSize(fontSize());
    // Goes along with the reduced size and the script level, so that switching the raised or
    // lowered style off on r can restore the full size.
    r.originalFontSize = originalFontSize;
    r.italic = italic;
    r.textColor = textColor;
    r.underline = underline;
    r.strikeThrough = strikeThrough;
    r.scriptLevel = scriptLevel;
    r.misspelled = misspelled;
    r.reset();
}

void FTStyleRun::copyStyleData(const RTFStyleAttributes& a) {
    bold = a.bold;
    characterStyle = a.characterStyle;
    setFont(a.font.font);
    italic = a.italic;
    setFontSize(a.fontSize);
    // Read back through the getter, so the full size is already capped or replaced by the default
    // before any reduction. A size of 20 at script level 1 keeps 20 here and is shown at 13.
    originalFontSize = fontSize();
    strikeThrough = a.strikeThrough;
    underline = a.underline;
    if (a.useForegroundColor)
        changeColor(a.textColor);
    if (a.useBackgroundColor)
        changeBackgroundColor(a.backgroundColor);
    scriptLevel = a.scriptLevel;
    if (scriptLevel != 0)
        setFontSize(reducedSize(originalFontSize));
    reset();
}

void FTStyleRun::changeMisspelledWord(bool flag) { misspelled = flag; }

void FTStyleRun::setSaveState(bool flag) { saveRun = flag; }

bool FTStyleRun::isSaved() const { return saveRun; }

// ---- Comparison, copies, diagnostics ----

FTStyleRun::Look FTStyleRun::look() const {
    return {font(),    fontSize(), scriptLevel, characterStyle, textColor, markColor, getBackgroundColor(),
            marked,    bold,       italic,      underline,      strikeThrough, misspelled};
}

// Stricter than isSameStyle: the mark colour counts even when neither side is marked, and the
// misspelled flag counts in every case.
bool FTStyleRun::hasLook(const Look& other) const {
    return fontSize() == other.size && scriptLevel == other.scriptLevel && characterStyle == other.characterStyle &&
           textColor == other.textColor && markColor == other.markColor &&
           getBackgroundColor() == other.background && marked == other.marked && bold == other.bold &&
           italic == other.italic && underline == other.underline && strikeThrough == other.strikeThrough &&
           misspelled == other.misspelled && fontName() == other.font;
}

bool FTStyleRun::isSameStyle(const FTStyleRun& other, bool spelling) const {
    return isSameStyle(other.look(), spelling);
}

bool FTStyleRun::isSameStyle(const Look& other, bool spelling) const {
    if (marked != other.marked)
        return false;
    // The colour of a mark that is off does not show, so it makes no difference to the style.
    if (marked && markColor != other.markColor)
        return false;
    return bold == other.bold && textEquals(font(), other.font) && italic == other.italic &&
           fontSize() == other.size && textColor == other.textColor && underline == other.underline &&
           scriptLevel == other.scriptLevel && (!spelling || misspelled == other.misspelled) &&
           strikeThrough == other.strikeThrough && getBackgroundColor() == other.background &&
           characterStyle == other.characterStyle;
}

bool FTStyleRun::isSame(const FTObject* other) const {
    const auto* run = dynamic_cast<const FTStyleRun*>(other);
    return run && isSameStyle(*run) && textEquals(toQString(text.view()), toQString(run->text.view()));
}

// Only attributes the style defines are compared; a style that defines none of them matches any
// run.
bool FTStyleRun::isSameCharacterStyle(const FTCharacterStyle& style) const {
    if (style.isBackgroundColorDefined() && style.getBackgroundColor() != getBackgroundColor())
        return false;
    if (style.isBoldDefined() && style.getBold() != bold)
        return false;
    if (style.isFontNameDefined() && !textEquals(style.getFontName(), font()))
        return false;
    if (style.isFontSizeDefined() && style.getFontSize() != fontSize())
        return false;
    if (style.isItalicDefined() && style.getItalic() != italic)
        return false;
    bool markOn = false;
    if (style.isMarkDefined(markOn) && style.getMarkColor() != markColor)
        return false;
    if (style.isScriptLevelDefined() && style.getScriptLevel() != scriptLevel)
        return false;
    if (style.isStrikeThroughDefined() && style.getStrikeThrough() != strikeThrough)
        return false;
    if (style.isTextColorDefined() && style.getTextColor() != textColor)
        return false;
    if (style.isUnderlineDefined() && style.getUnderline() != underline)
        return false;
    return true;
}

namespace {

// Must keep the order and number of the values in attributeValues, since findDifference and dump
// pair the two lists by index.
const char* const kAttributeLabels[] = {"bold: ",      "font: ",        "italic: ",     "fontSize: ",
                                        "textColor: ", "underline: ",   "scriptLevel: ", "misspelled: ",
                                        "strikeThrough: ", "backgroundColor: "};

} // namespace

QStringList FTStyleRun::attributeValues() const {
    return {GUString::Str(bold),        font(),
            GUString::Str(italic),      str(fontSize()),
            GUString::Str(textColor),   GUString::Str(underline),
            str(scriptLevel),           GUString::Str(misspelled),
            GUString::Str(strikeThrough), GUString::Str(getBackgroundColor())};
}

// Lists every attribute with both values, this run's first, including those that agree.
QString FTStyleRun::findDifference(const FTStyleRun& other) const {
    const QStringList mine = attributeValues();
    const QStringList theirs = other.attributeValues();
    QStringList lines;
    for (qsizetype i = 0; i < mine.size(); ++i)
        lines << QLatin1String(kAttributeLabels[i]) + mine[i] + QLatin1Char(' ') + theirs[i];
    return lines.join(QLatin1Char('\n'));
}

std::shared_ptr<FTBase> FTStyleRun::clone() const { return cloneRun(); }

std::shared_ptr<FTStyleRun> FTStyleRun::cloneRun() const { return cloneRunWith(text, length); }

// Offsets are 1-based and inclusive within the run. For "abcdefgh", clonePart(3, 5) sets hi to 5
// and lo to 2 and gives "cde". A negative endOffset, or one beyond the length, cuts nothing at the
// end; a startOffset of 1 or less cuts nothing at the start.
std::shared_ptr<FTStyleRun> FTStyleRun::clonePart(int startOffset, int endOffset, bool keptWidths) const {
    // The kept characters as [lo, hi) of text and the length each cut leaves, cut by cut as
    // deleteRight and deleteLeft do it.
    size_t lo = 0;
    size_t hi = text.size();
    int kept = length;
    const bool cutRight = endOffset >= 0 && kept > 0 && endOffset <= kept;
    const int rightLength = kept;
    if (cutRight) {
        hi = lo + std::min(static_cast<size_t>(endOffset), hi - lo);
        kept = endOffset;
    }
    const bool cutLeft = startOffset > 0 && kept > 0;
    if (cutLeft) {
        lo = std::min(lo + static_cast<size_t>(startOffset - 1), hi);
        kept = static_cast<int>(hi - lo);
    }
    // The selection is adjusted afterwards in the same order as the cuts, end first, so the
    // offsets of the front removal still fit. In the example above, 6..8 is removed and then 1..2.
    auto run = cloneRunWith(text.part(lo, hi - lo), kept);
    if (cutRight)
        run->adjustSelectionForRemoval(endOffset + 1, rightLength, true);
    if (cutLeft && startOffset > 1)
        run->adjustSelectionForRemoval(1, startOffset - 1, false);
    // The ascent and height are the font's, so a cut keeps them.
    // Widths of a stretch of a text that shapes character by character stay as they were:
    // the piece reads them from this run's table.
    bool filled[2] = {false, false};
    for (int i = 0; measures && i < 2; ++i) {
        Advances* from = measures->existing(i);
        // A table is usable if it is still marked measured. With keptWidths, one that reset has
        // unmarked also serves, provided its look is still the run's look at that scale.
        if (!from || !from->kept() || !(from->measured || (keptWidths && from->look == measuredLook(from->scale))))
            continue;
        takeBack(*from);
        Advances& to = run->measured().slot(i);
        to = *from;
        to.measured = true;
        to.share(*from, lo);
        filled[i] = true;
    }
    if (measures && run->measures)
        run->measures->nextAdvances = measures->nextAdvances;
    if (commonWidths) {
        // The whole text shares the same widths; a cut keeps the stretch of them it shows.
        if (lo == 0 && hi == text.size()) {
            // The pointer is copied, so both runs read one table.
            run->commonWidths = commonWidths;
        } else if (!filled[0] || !filled[1]) {
            // A partial piece needs its own table to start at lo, placed in a slot the loop above
            // left free. When both slots were filled, the common widths are not carried over.
            Advances& to = run->measured().slot(filled[0] ? 1 : 0);
            to = *commonWidths;
            to.share(*commonWidths, lo);
        }
    }
    return run;
}

void FTStyleRun::readCharacters(std::shared_ptr<const CompactText> whole, size_t from, size_t count) {
    setShared(SharedText(std::move(whole), from, count), -1);
}

// Lets the run read its characters from whole instead of its present block. This happens only
// where the characters at offset are identical, so length and measured widths stay valid and
// nothing is reset. The range is checked first so that the subtraction cannot wrap.
void FTStyleRun::readTextFrom(const std::shared_ptr<const CompactText>& whole, size_t offset) {
    if (!whole || text.empty() || offset > whole->size() || whole->size() - offset < text.size())
        return;
    const CompactTextView there = whole->view().substr(offset, text.size());
    if (there.address() != text.view().address() && there == text.view())
        text = SharedText(whole, offset, text.size());
}

// Gives just the characters of such a cut, without building a run, so its bounds must stay in step
// with clonePart. For "abcdefgh", keptPart(4, -1) gives "defgh".
FTStyleRun::SharedText FTStyleRun::keptPart(int startOffset, int endOffset) const {
    // As clonePart cuts: at the end first, then at the start.
    size_t lo = 0;
    size_t hi = text.size();
    if (endOffset >= 0 && length > 0 && endOffset <= length)
        hi = std::min(static_cast<size_t>(endOffset), hi);
    if (startOffset > 0 && hi > 0)
        lo = std::min(static_cast<size_t>(startOffset - 1), hi);
    return text.part(lo, hi - lo);
}

FTStyleRun::SharedText FTStyleRun::textPart(int offset, int count) const {
    // Offset is 0-based here, unlike in clonePart. A negative count must stop here, because as an
    // unsigned size it would mean everything to the end.
    if (offset < 0 || count <= 0)
        return SharedText();
    return text.part(static_cast<size_t>(offset), static_cast<size_t>(count));
}

// Answers only from widths already at hand for exactly this scale; nullopt means the caller gets
// no width without measuring. Tables hold running totals in 64ths, so a part's width is the
// difference of two entries, rounded down: 640 and 2000 give 1360 / 64 = 21.25, hence 21.
std::optional<double> FTStyleRun::measuredWidth(const SharedText& part, double scale) const {
    const int offset = text.offsetOf(part);
    if (offset < 0)
        return std::nullopt;
    if (commonWidths && commonWidths->scale == scale) {
        const Advances& a = *commonWidths;
        return std::floor((a.at(static_cast<size_t>(offset) + part.size()) - a.at(static_cast<size_t>(offset))) / 64.0);
    }
    if (!measures)
        return std::nullopt;
    for (int i = 0; i < 2; ++i) {
        Advances* a = measures->existing(i);
        if (!a || !a->kept() || a->scale != scale || !(a->measured || a->look == measuredLook(scale)))
            continue;
        takeBack(*a);
        return std::floor((a->at(static_cast<size_t>(offset) + part.size()) - a->at(static_cast<size_t>(offset))) / 64.0);
    }
    return std::nullopt;
}

std::shared_ptr<FTStyleRun> FTStyleRun::clonePiece(const SharedText& part, bool toEnd) const {
    const int offset = text.offsetOf(part);
    std::shared_ptr<FTStyleRun> piece;
    // Cutting with clonePart carries the widths over, but its offsets only fit when length equals
    // the character count. Otherwise the piece is built from the characters alone. With toEnd, the
    // text behind part stays in the piece too.
    if (offset >= 0 && static_cast<int>(text.size()) == length)
        piece = clonePart(offset + 1, toEnd ? -1 : offset + static_cast<int>(part.size()), true);
    else
        piece = cloneRunWith(part, static_cast<int>(part.size()));
    piece->clearSelection();
    return piece;
}

// Makes this run read its characters, and widths cut from a longer table, out of run, where its
// text stands at the 0-based offset. False means the characters differ or do not fit, and nothing
// has changed.
bool FTStyleRun::shareFrom(const FTStyleRun& run, int offset) {
    if (&run == this || offset < 0 || static_cast<size_t>(offset) + text.size() > run.text.size())
        return false;
    const SharedText same = run.text.part(static_cast<size_t>(offset), text.size());
    // Equal addresses mean the characters are already shared, so the comparison is needed only for
    // separate blocks.
    if (same.view().address() != text.view().address()) {
        if (same.view() != text.view())
            return false;
        text = same;
    }
    if (!measures)
        return true;
    for (int k = 0; k < 2; ++k) {
        Advances* slot = measures->existing(k);
        if (!slot)
            continue;
        Advances& mine = *slot;
        // A table that starts at 0 and has one entry more than there are characters covers exactly
        // this text, so it stays. Five characters need six entries, one for each boundary.
        if (!mine.held() || (mine.from == 0 && mine.entries == text.size() + 1))
            continue;
        // A table cut from a whole run: run's own at the same scale, or none (measured
        // again when asked) rather than the one run has dropped.
        Advances* theirs = nullptr;
        for (int i = 0; run.measures && i < 2; ++i) {
            Advances* a = run.measures->existing(i);
            if (a && a->measured && a->kept() && a->scale == mine.scale && a->look == mine.look)
                theirs = a;
        }
        const Advances* common = run.commonWidths;
        if (theirs) {
            run.takeBack(*theirs);
            mine.share(*theirs, static_cast<size_t>(offset));
        } else if (common && common->scale == mine.scale && common->look == mine.look) {
            mine.share(*common, static_cast<size_t>(offset));
        } else {
            mine = Advances();
        }
    }
    return true;
}

// Copies the attributes onto other characters. Width tables are not copied, as they belong to this
// run's text; clonePart adds those that still fit. Height and ascent depend on the font, so they
// go along with the scale they were taken at.
std::shared_ptr<FTStyleRun> FTStyleRun::cloneRunWith(const SharedText& newText, int newLength) const {
    auto run = std::make_shared<FTStyleRun>(parentControl, false);
    FTBase::copy(run.get());
    copyItemFields(run.get());
    run->bold = bold;
    // Both were checked when this run took them.
    run->mfont = font();
    run->mfontSize = fontSize();
    run->italic = italic;
    run->originalFontSize = originalFontSize;
    run->scriptLevel = scriptLevel;
    run->misspelled = misspelled;
    run->characterStyle = characterStyle;
    // What setShared does to a run just made: nothing else is measured or held yet.
    run->text = newText;
    run->length = newLength < 0 ? static_cast<int>(newText.size()) : newLength;
    // The same rule as in reset, which is not called here because it would discard the height and
    // ascent copied below.
    if (run->length == 0)
        run->misspelled = false;
    run->textCacheScale = textCacheScale;
    run->textHeight = textHeight;
    run->textAscent = textAscent;
    // Cloned rather than shared, so each run has its own saved look to return to.
    if (extras && extras->defaultCharacterStyle)
        run->extra().defaultCharacterStyle =
            std::dynamic_pointer_cast<FTCharacterStyle>(extras->defaultCharacterStyle->clone());
    return run;
}

void FTStyleRun::dump(QStringList& lines) const {
    lines << QStringLiteral("Style Run") << QString();
    FTObject::dump(lines);
    lines << QStringLiteral("text: \"") + toQString(text.view()) + QLatin1Char('"');
    const QStringList values = attributeValues();
    for (qsizetype i = 0; i < values.size(); ++i)
        lines << QLatin1String(kAttributeLabels[i]) + values[i];
    lines << QString();
}

// Forgets the measurements after a change of look. The width tables are only unmarked, not freed:
// measuredWidth, and clonePart with keptWidths, can still use one if the look turns out to match
// again.
void FTStyleRun::reset() {
    textHeight = -1;
    textAscent = -1;
    commonWidths = nullptr;
    if (measures) {
        measures->first.measured = false;
        if (measures->second)
            measures->second->measured = false;
    }
    if (length == 0)
        misspelled = false;
}
