// What the selection looks like, for the formatting buttons and menus of the control's
// owner. With a selection the selected characters answer, read in place in the live
// paragraphs (nothing copied, nothing cached: the interface update asks several times a
// second over what may be a whole script); without one, what the next typed character
// would get.
#include "textengine/document/FTDocument.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <functional>

namespace {

// Visits the selected paragraphs in order until visit(paragraph, first, last) returns false;
// first..last (1-based, inclusive, clamped to the paragraph) are its selected characters,
// last < first when none is. A selection ending at offset 0 still visits its last paragraph,
// with no characters: the paragraph break before it is selected.
template <typename Visit> void walkParagraphs(const FTDocument& doc, Visit&& visit) {
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc.getSelectionRange(start, end);
    if (!start.isSet() || !end.isSet() || start.operator_compare(end) >= 0)
        return;
    const std::shared_ptr<FTParagraph> first = doc.getParagraph(start.paragraph);
    const std::shared_ptr<FTParagraph> last = doc.getParagraph(end.paragraph);
    if (!first || !last)
        return;
    auto part = [&visit](FTParagraph& paragraph, int from, int to) {
        return visit(paragraph, std::max(from, 1), std::min(to, paragraph.getLength()));
    };
    if (first->getId() == last->getId()) {
        part(*first, start.offset + 1, end.offset);
        return;
    }
    if (!part(*first, start.offset + 1, first->getLength()))
        return;
    for (int i = first->getAbsoluteIndex() + 1; i < doc.getParagraphCount(); ++i) {
        FTParagraph& middle = *requireObject(doc.paragraphs[static_cast<size_t>(i)].get(), "paragraph");
        if (middle.getId() == last->getId())
            break;
        if (!part(middle, 1, middle.getLength()))
            return;
    }
    part(*last, 1, end.offset);
}

// Visits the selected text runs that hold characters, in order, until visit returns false;
// tabs, pictures, custom objects and empty runs take no part, nor a run none of whose
// characters is selected.
template <typename Visit> void walkRuns(const FTDocument& doc, Visit&& visit) {
    walkParagraphs(doc, [&visit](FTParagraph& paragraph, int first, int last) {
        // Positions counted here: the paragraph's own may wait for a renumbering.
        int position = 1;
        for (const std::shared_ptr<FTObject>& held : paragraph.items) {
            if (position > last)
                break;
            FTObject& item = *requireObject(held.get(), "item");
            const int length = item.getLength();
            const int itemEnd = position + length - 1;
            auto* run = dynamic_cast<FTStyleRun*>(&item);
            if (run && length > 0 && itemEnd >= first && !visit(*run))
                return false;
            position = itemEnd + 1;
        }
        return true;
    });
}

// Mode true: some run has the attribute; false: every run has it.
template <typename Has> bool runsHave(const FTDocument& doc, bool mode, const Has& has) {
    bool result = !mode;
    walkRuns(doc, [&](FTStyleRun& run) {
        if (has(run) == mode) {
            result = mode;
            return false;
        }
        return true;
    });
    return result;
}

// The common value of the walked elements: value as soon as an element has it (before any
// two differ), none when two differ, else the first value seen (none without elements).
template <typename T> class CommonValue {
public:
    CommonValue(T asked, T none) : asked(asked), none(none), common(none) {}
    // False once the answer is known.
    bool take(const T& value) {
        if (value == asked) {
            common = asked;
            return false;
        }
        if (common == none) {
            common = value;
        } else if (!(value == common)) {
            common = none;
            return false;
        }
        return true;
    }
    T result() const { return common; }

private:
    T asked;
    T none;
    T common;
};

template <typename ColourOf> Color runsColour(const FTDocument& doc, bool& uniform, const ColourOf& colourOf) {
    bool seen = false;
    Color reference = Color::black();
    uniform = true;
    walkRuns(doc, [&](FTStyleRun& run) {
        const Color colour = colourOf(run);
        if (!seen) {
            seen = true;
            reference = colour;
        } else if (!(colour == reference)) {
            uniform = false;
            return false;
        }
        return true;
    });
    return reference;
}

} // namespace

std::shared_ptr<FTStyleRun> FTDocument::getCurrentStyleRun() const {
    if (isInResizeMode())
        return nullptr;
    const std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph();
    if (!paragraph || paragraph->getItemCount() == 0)
        return nullptr;
    paragraph->updatePositions(false);
    const int offset = insertionPoint->getOffset().offset;
    const int last = paragraph->getItemCount() - 1;
    auto runAt = [&](int position) {
        const int i = std::clamp(paragraph->findItem(position, false), 0, last);
        return std::dynamic_pointer_cast<FTStyleRun>(paragraph->getItem(i));
    };
    std::shared_ptr<FTStyleRun> run = runAt(offset);
    return run ? run : runAt(offset - 1);
}

std::vector<std::shared_ptr<FTParagraph>> FTDocument::getSelectedParagraphs() const {
    std::vector<std::shared_ptr<FTParagraph>> result;
    const auto walk = [&](size_t from) {
        for (size_t i = from; i < paragraphs.size(); ++i) {
            const std::shared_ptr<FTParagraph>& paragraph = paragraphs[i];
            if (paragraph && paragraph->hasSelection())
                result.push_back(paragraph);
            else if (!result.empty())
                break;
        }
    };
    // The marks lie inside the selection's range, so the walk starts at its first paragraph;
    // without a range (and no picture being resized) there are none. The editor asks several
    // times a second, and a walk over the whole document would be paid while it is idle.
    if (isInResizeMode()) {
        walk(0);
    } else if (selectStart.isSet() && selectEnd.isSet()) {
        const int last = static_cast<int>(paragraphs.size());
        walk(static_cast<size_t>(std::clamp(selectStart.paragraph, 0, last)));
        if (result.empty())
            walk(0);
    }
    // An unset caret gives an empty list rather than a null entry.
    if (result.empty())
        if (std::shared_ptr<FTParagraph> caretParagraph = insertionPoint->getCurrentParagraph())
            result.push_back(caretParagraph);
    return result;
}

namespace {

// The answer of a Boolean query without a selection: the typing style binding alone when
// there is one, else the run at the caret.
bool typingHas(const FTDocument& doc, bool (FTCharacterStyle::*defined)() const,
               const std::function<bool(const FTCharacterStyle&)>& bindingHas,
               const std::function<bool(const FTStyleRun&)>& runHas) {
    const FormattedText* control = doc.parentControl;
    if (control && control->getCurrentStyleBinding()) {
        const FTCharacterStyle& binding = *control->getCurrentStyleBinding();
        return (binding.*defined)() && bindingHas(binding);
    }
    const std::shared_ptr<FTStyleRun> run = doc.getCurrentStyleRun();
    return run && runHas(*run);
}

} // namespace

bool FTDocument::selectionBold(bool mode) {
    auto has = [](const FTStyleRun& run) { return run.bold; };
    if (isSelected(false))
        return runsHave(*this, mode, has);
    return typingHas(*this, &FTCharacterStyle::isBoldDefined, &FTCharacterStyle::getBold, has);
}

bool FTDocument::selectionItalic(bool mode) {
    auto has = [](const FTStyleRun& run) { return run.italic; };
    if (isSelected(false))
        return runsHave(*this, mode, has);
    return typingHas(*this, &FTCharacterStyle::isItalicDefined, &FTCharacterStyle::getItalic, has);
}

bool FTDocument::selectionUnderline(bool mode) {
    auto has = [](const FTStyleRun& run) { return run.underline; };
    if (isSelected(false))
        return runsHave(*this, mode, has);
    return typingHas(*this, &FTCharacterStyle::isUnderlineDefined, &FTCharacterStyle::getUnderline, has);
}

bool FTDocument::selectionStrikethrough(bool mode) {
    auto has = [](const FTStyleRun& run) { return run.strikeThrough; };
    if (isSelected(false))
        return runsHave(*this, mode, has);
    return typingHas(*this, &FTCharacterStyle::isStrikeThroughDefined, &FTCharacterStyle::getStrikeThrough, has);
}

bool FTDocument::selectionSubscript(bool mode) {
    auto has = [](const FTStyleRun& run) { return run.scriptLevel < 0; };
    if (isSelected(false))
        return runsHave(*this, mode, has);
    return typingHas(
        *this, &FTCharacterStyle::isScriptLevelDefined,
        [](const FTCharacterStyle& style) { return style.getScriptLevel() < 0; }, has);
}

bool FTDocument::selectionSuperscript(bool mode) {
    auto has = [](const FTStyleRun& run) { return run.scriptLevel > 0; };
    if (isSelected(false))
        return runsHave(*this, mode, has);
    return typingHas(
        *this, &FTCharacterStyle::isScriptLevelDefined,
        [](const FTCharacterStyle& style) { return style.getScriptLevel() > 0; }, has);
}

bool FTDocument::selectionMarked(bool mode) {
    auto has = [](const FTStyleRun& run) { return run.marked; };
    if (isSelected(false))
        return runsHave(*this, mode, has);
    // The typing style binding carries no marker.
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    return run && has(*run);
}

QString FTDocument::selectionFontName(const QString& value) {
    if (!isSelected(false)) {
        const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
        return run ? run->font() : QString();
    }
    CommonValue<QString> common(value, QString());
    walkRuns(*this, [&common](FTStyleRun& run) { return common.take(run.font()); });
    return common.result();
}

int FTDocument::selectionFontSize(int value) {
    if (!isSelected(false)) {
        const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
        return run ? run->getFontSize() : 0;
    }
    CommonValue<int> common(value, 0);
    walkRuns(*this, [&common](FTStyleRun& run) { return common.take(run.getFontSize()); });
    return common.result();
}

int FTDocument::selectionAlignment(int value) {
    if (!isSelected(false)) {
        const std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph();
        return paragraph ? paragraph->getAlignment() : 0;
    }
    CommonValue<int> common(value, 0);
    walkParagraphs(*this, [&common](FTParagraph& paragraph, int, int) { return common.take(paragraph.getAlignment()); });
    return common.result();
}

double FTDocument::selectionLineSpacing(double value) {
    if (!isSelected(false)) {
        const std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph();
        return paragraph ? paragraph->getLineSpacing() : 1.0;
    }
    CommonValue<double> common(value, 0.0);
    walkParagraphs(*this,
                   [&common](FTParagraph& paragraph, int, int) { return common.take(paragraph.getLineSpacing()); });
    return common.result();
}

Color FTDocument::selectionFontColor(bool& uniform) {
    if (!isSelected(false)) {
        const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
        uniform = run != nullptr;
        return run ? run->textColor : Color::black();
    }
    return runsColour(*this, uniform, [](FTStyleRun& run) { return run.textColor; });
}

Color FTDocument::selectionBackgroundColor(bool& uniform) {
    if (!isSelected(false)) {
        const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
        uniform = run != nullptr;
        return run ? run->getBackgroundColor() : Color::white();
    }
    return runsColour(*this, uniform, [](FTStyleRun& run) { return run.getBackgroundColor(); });
}
