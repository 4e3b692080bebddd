// What the selection looks like, for the formatting buttons and menus of the control's
// owner. With a selection the selected characters answer (a fresh stretch per call, nothing
// cached); without one, what the next typed character would get.
#include "textengine/document/FTDocument.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTSegment.h"

#include <algorithm>
#include <functional>

namespace {

using RunVisitor = std::function<bool(FTStyleRun&)>;
using ParagraphVisitor = std::function<bool(FTParagraph&)>;

std::shared_ptr<FTSegment> selectedStretch(const FTDocument& doc) {
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc.getSelectionRange(start, end);
    return doc.getSegment(start, end);
}

// Visits the selected paragraphs in order until visit returns false.
void walkParagraphs(const FTDocument& doc, const ParagraphVisitor& visit) {
    const std::shared_ptr<FTSegment> segment = selectedStretch(doc);
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i)
        if (!visit(*segment->getParagraph(i)))
            return;
}

// Visits the selected text runs that hold characters, in order, until visit returns false;
// tabs, pictures, custom objects and empty runs take no part.
void walkRuns(const FTDocument& doc, const RunVisitor& visit) {
    walkParagraphs(doc, [&visit](FTParagraph& paragraph) {
        for (int i = 0; i < paragraph.getItemCount(); ++i) {
            auto* run = dynamic_cast<FTStyleRun*>(paragraph.getItem(i).get());
            if (run && run->getLength() > 0 && !visit(*run))
                return false;
        }
        return true;
    });
}

// Mode true: some run has the attribute; false: every run has it.
bool runsHave(const FTDocument& doc, bool mode, const std::function<bool(const FTStyleRun&)>& has) {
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

Color runsColour(const FTDocument& doc, bool& uniform, const std::function<Color(FTStyleRun&)>& colourOf) {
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
    for (const auto& paragraph : paragraphs) {
        if (paragraph && paragraph->hasSelection())
            result.push_back(paragraph);
        else if (!result.empty())
            break;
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
    walkParagraphs(*this, [&common](FTParagraph& paragraph) { return common.take(paragraph.getAlignment()); });
    return common.result();
}

double FTDocument::selectionLineSpacing(double value) {
    if (!isSelected(false)) {
        const std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph();
        return paragraph ? paragraph->getLineSpacing() : 1.0;
    }
    CommonValue<double> common(value, 0.0);
    walkParagraphs(*this, [&common](FTParagraph& paragraph) { return common.take(paragraph.getLineSpacing()); });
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
