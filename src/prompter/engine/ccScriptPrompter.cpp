#include "prompter/engine/ccScriptPrompter.h"

#include "common/FLM_Preferences.h"
#include "editor/window/winScriptEditor.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "common/mKeys.h"
#include "common/mPreferences.h"
#include "platform/FreedMemory.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "prompter/engine/clsPrompterTimer.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/clsPrompterToolbar.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTTabStop.h"

#include <QSize>

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Inches after every prompted paragraph: 10 points.
constexpr double kAfterSpace = 0.1388888888888889;
// The hidden control's default tab interval, inches, before the prompting scale.
constexpr double kDefaultTabInterval = 0.5;

// The unscaled size a run's tag records; 0 while it holds none.
int recordedSize(const FTStyleRun& run) {
    if (const int* size = std::any_cast<int>(&run.tag.get()))
        return *size;
    return 0;
}

// A paragraph's own tab stops as the script has them (type, inches), recorded in its tag at
// the first formatting of a copy, so that a later one scales them afresh.
struct UnscaledTabStops {
    std::vector<std::pair<int, double>> stops;
};

// The paragraph's own stops scaled by factor from the recorded ones.
void scaleTabStops(FTParagraph& paragraph, double factor) {
    const auto* recorded = std::any_cast<UnscaledTabStops>(&paragraph.tag.get());
    if (!recorded) {
        UnscaledTabStops own;
        for (const auto& stop : paragraph.getTabStops())
            if (!stop->isDefault())
                own.stops.emplace_back(stop->getTabType(), stop->getTabStop());
        paragraph.tag = std::move(own);
        recorded = std::any_cast<UnscaledTabStops>(&paragraph.tag.get());
    }
    if (recorded->stops.empty())
        return;
    paragraph.clearTabStops();
    for (const auto& [type, position] : recorded->stops)
        paragraph.addTabStop(type, position * factor);
}

// A picture's size as the script shows it (points), recorded in its tag at the first sizing.
QSize recordedPictureSize(FTPicture& picture) {
    if (const auto* size = std::any_cast<QSize>(&picture.tag.get()))
        return *size;
    const QSize shown(truncateToInt(picture.getWidth(1, 0)), picture.getPictureHeight());
    picture.tag = shown;
    return shown;
}

// The slice's index on page; -1 when the page does not hold it.
int sliceIndex(const FTPage& page, const FTParagraphProxy* slice) {
    const int count = page.getParagraphCount();
    if (const FTParagraph* p = slice->getParent()) {
        const int guess = p->getAbsoluteIndex();
        if (guess >= 0 && guess < count && page.getParagraph(guess).get() == slice)
            return guess;
    }
    for (int i = 0; i < count; ++i)
        if (page.getParagraph(i).get() == slice)
            return i;
    return -1;
}

} // namespace

ccScriptPrompter::ccScriptPrompter(bool isMiniPrompter) : bMiniPrompter(isMiniPrompter) {
    m_ftcPrompter = std::make_unique<FormattedText>();
    FormattedText& c = *m_ftcPrompter;
    c.BackgroundColor = Color(0xA0, 0xAD, 0xCD);
    c.CaretColor = Color::black();
    c.DefaultTextColor = Color::black();
    c.setDefaultFont(QStringLiteral("Arial"));
    c.setDefaultFontSize(12);
    c.AllowBackgroundUpdates = true;
    // The talent reads the script's pictures too.
    c.AllowPictures = true;
    c.InhibitSelections = false;
    c.InvisiblesColor = Color(0x52, 0x6A, 0xFF);
    c.MarginGuideColor = Color(0xCA, 0xCA, 0xCA);
    c.Mode = 2;
    c.ReadOnly = false;
    c.ShowInvisibles = false;
    c.ShowMarginGuides = false;
    c.ShowPilcrows = false;
    c.SpellCheckWhileTyping = false;
    // The prompting document is always the prompter's own kind.
    c.NewDocument = [&c] {
        return std::make_unique<clsPrompterDoc>(&c, c.BackgroundColor);
    };
    c.callNewDocument();
    FTDocument& doc = *c.getDoc();
    doc.setPageSize(8.5, 11.0);
    doc.addDefaultTabStops(1, kDefaultTabInterval);

    m_oPrompter.AutoHide = false;
    m_oPrompter.BackgroundColor = Color::black();
    m_oPrompter.ContinuousLoop = false;
    m_oPrompter.CueColor = Color(0, 255, 0);
    m_oPrompter.Height = 32;
    m_oPrompter.MirrorHorizontal = false;
    m_oPrompter.MirrorVertical = false;
    m_oPrompter.ShowControls = false;
    m_oPrompter.ShowProgress = false;
    m_oPrompter.ShowTimeElapsed = false;
    m_oPrompter.ShowTimeRemaining = false;
    m_oPrompter.Width = 32;
}

ccScriptPrompter::~ccScriptPrompter() {
    // The timer refers to the window, which may go right after the container.
    StopAnimation();
    if (bMiniPrompter)
        return;
    // A prompting window's copy goes with it, and the heap it took goes back to the system.
    m_oPrompter.SetDocument(nullptr);
    m_ftcPrompter.reset();
    returnFreedMemory();
}

clsPrompterDoc* ccScriptPrompter::PrompterDoc() const {
    return static_cast<clsPrompterDoc*>(m_ftcPrompter->getDoc());
}

IPrompterWindow& ccScriptPrompter::Window() const { return *requireObject(m_wPrompter, "prompter window"); }

// ---- Lifecycle ----

void ccScriptPrompter::Open() {
    if (m_bOpened)
        return;
    m_bOpened = true;
    auto strip = std::make_unique<clsPrompterToolbar>(&m_oPrompter, bMiniPrompter, mPreferences::PrompterCue());
    strip->setHeight(50);
    strip->GetPrompterWindow = [this]() -> IPrompterWindow* {
        const std::shared_ptr<clsScript>& script = m_oPrompter.Script();
        return script ? script->Prompter : nullptr;
    };
    strip->GetMiniPrompterWindow = [this]() -> IPrompterWindow* { return bMiniPrompter ? m_wPrompter : nullptr; };
    strip->PromptNextScriptOfManager = [this] {
        const std::shared_ptr<clsScript> script = m_oPrompter.Script();
        if (script && script->ScriptManager)
            script->ScriptManager->PromptNextScript(script);
    };
    strip->PromptPreviousScriptOfManager = [this] {
        const std::shared_ptr<clsScript> script = m_oPrompter.Script();
        if (script && script->ScriptManager)
            script->ScriptManager->PromptPreviousScript(script);
    };
    strip->ChangedByItself = [this] { Wake(); };
    strip->StopPrompting = [this] {
        const std::shared_ptr<clsScript> script = m_oPrompter.Script();
        if (script)
            script->StopPrompting();
    };
    // A speed set on the strip shows on the speed slider of the script's editor window.
    m_oPrompter.ChangeEditorSpeed = [this](double value) {
        const std::shared_ptr<clsScript> script = m_oPrompter.Script();
        if (script && script->Editor)
            script->Editor->ChangeSpeed(value);
    };
    m_oPrompter.SetToolbar(std::move(strip));
    m_oPrompter.SetDocument(PrompterDoc());
    SetPrompterPreferences(m_oPrompter);
}

void ccScriptPrompter::SetPrompterWindow(IPrompterWindow* window) { m_wPrompter = window; }

void ccScriptPrompter::Close() {
    if (m_bClosed)
        return;
    m_bClosed = true;
    TakeEndPosition();
    StopAnimation();
    // Closed at an end stop, the next prompting keeps the speed used up to the stop.
    FLM_Preferences::SetDoubleValue(QStringLiteral("LastSpeed"), std::fabs(m_oPrompter.HeldSpeed()));
    // The preview closes with its editor; the script keeps its prompter window then.
    if (m_oScript && !bMiniPrompter) {
        const std::shared_ptr<clsScript> script = m_oScript;
        script->OnPrompterClose(m_oPromptEndOffset ? &*m_oPromptEndOffset : nullptr);
    }
}

void ccScriptPrompter::TakeEndPosition() {
    clsPrompterDoc* doc = PrompterDoc();
    const std::shared_ptr<FTPage> page = doc ? doc->getPage(0) : nullptr;
    if (!page || page->getParagraphCount() == 0)
        return;
    const int y = roundHalfAway(m_oPrompter.Position());
    const int i = page->findParagraphIndex(y);
    const std::shared_ptr<FTParagraphProxy> slice = page->getParagraph(i);
    FTParagraph* paragraph = slice ? slice->getParent() : nullptr;
    if (!paragraph)
        return;
    // Rows in the prompter's line geometry: the slice from its row, each line by its exact
    // height; the upper line takes a boundary row, as the page's slice search does.
    const int top = page->findParagraphPosition(i);
    const double bottom = top + slice->getHeight(i != 0, 1.0);
    if (y < top || y > bottom)
        return;
    const int first = slice->getLineStart();
    const int last = slice->getLineEnd();
    int k = first;
    double lineTop = top;
    for (; k < last; ++k) {
        const std::shared_ptr<FTLine> line = paragraph->getLine(k);
        if (!line)
            break;
        const double next = lineTop + clsPrompterDoc::lineHeight(*line);
        if (y <= truncateToInt(next))
            break;
        lineTop = next;
    }
    const int offset = paragraph->getLineLength(0, k - 1);
    m_oPromptEndOffset = FTInsertionOffset(doc, paragraph->getAbsoluteIndex(), offset, false);
}

// ---- Display ----

void ccScriptPrompter::DisplayScript(const std::shared_ptr<clsScript>& script, FTDocument* doc, int width) {
    StopAnimation();
    IPrompterWindow& window = Window();
    requireObject(doc, "document");
    window.ResetDisplay();
    m_oPrompter.ResetDisplay();
    if (script != m_oScript) {
        if (m_oScript)
            m_oScript->Prompter = nullptr;
        m_oScript = script;
    }
    SetPrompterPreferences(m_oPrompter);
    m_oPrompter.setScript(m_oScript);
    CopyScript(doc);
    if (width == 0)
        width = WindowWidth();
    m_ftcPrompter->InhibitSelections = true;
    m_ftcPrompter->ReadOnly = true;
    m_iTextWidth = std::max(1, truncateToInt(width - m_oPrompter.RightMarginWidth() - m_oPrompter.LeftMarginWidth()));
    LayOutCopy();
    SetPrompterPosition(doc);
    if (m_oScript)
        SetWindowTitle(m_oScript->Title());
    StartAnimation();
}

void ccScriptPrompter::CopyScript(FTDocument* doc) {
    clsPrompterDoc* copy = PrompterDoc();
    copy->deleteAll();
    m_bCopyReleased = false;
    copy->setXML(doc->getXML());
    FormatScriptForPrompting();
}

void ccScriptPrompter::ReleaseCopy() {
    if (m_bCopyReleased || !m_oScript)
        return;
    m_bCopyReleased = true;
    m_dReleasedPosition = m_oPrompter.Position();
    PrompterDoc()->deleteAll();
}

void ccScriptPrompter::RestoreCopy(FTDocument* doc) {
    if (!m_bCopyReleased)
        return;
    requireObject(doc, "document");
    Window().ResetDisplay();
    m_oPrompter.ResetDisplay();
    CopyScript(doc);
    LayOutCopy();
    m_oPrompter.setPosition(m_dReleasedPosition);
    m_oPrompter.MeasureDocument();
}

void ccScriptPrompter::LayOutCopy() {
    // Edit view: the page is as wide as the control.
    clsPrompterDoc* copy = PrompterDoc();
    copy->setPageWidth(m_iTextWidth / static_cast<double>(copy->getResolution()));
    // After the width: the stops run to the page's edge. Scaled with the text, so that
    // tab-separated columns line up as in the editor.
    copy->addDefaultTabStops(1, kDefaultTabInterval * m_dTextScale);
    SizePictures();
    copy->markAllParagraphsDirty();
    copy->compose(0);
    // The copy is laid out whole each time and never edited: what would speed up composing
    // after an edit is only memory here.
    copy->releaseComposeCaches();
    // A prompting window lays its copy out as prompting starts: what was freed meanwhile (the
    // caches, the preview's copy) goes back to the system. The preview lays out too often
    // for the heap walk that takes.
    if (!bMiniPrompter)
        returnFreedMemory();
    // A new size, text or scale moves the end: the stop, the clock and the progress follow.
    m_oPrompter.MeasureDocument();
}

void ccScriptPrompter::FormatScriptForPrompting() {
    clsPrompterDoc* copy = PrompterDoc();
    const std::shared_ptr<FTCharacterStyle> style = GetDefaultStyle();
    int styleSize = style->getFontSize();
    if (styleSize <= 0)
        styleSize = 12;
    int prompterSize = mPreferences::PrompterFontSize();
    if (prompterSize <= 0)
        prompterSize = 100;
    const double factor = static_cast<double>(prompterSize) / styleSize;
    m_dTextScale = factor;
    const int count = copy->getParagraphCount();
    for (int p = 0; p < count; ++p) {
        const std::shared_ptr<FTParagraph> paragraph = copy->getParagraph(p);
        if (!paragraph)
            continue;
        paragraph->setAfterSpace(kAfterSpace);
        paragraph->setBeforeSpace(0);
        scaleTabStops(*paragraph, factor);
        const int items = paragraph->getItemCount();
        for (int n = 0; n < items; ++n) {
            auto run = std::dynamic_pointer_cast<FTStyleRun>(paragraph->getItem(n));
            if (!run)
                continue;
            // A later formatting of the same copy starts again from the recorded size.
            if (const int recorded = recordedSize(*run); recorded != 0)
                run->setFontSize(recorded);
            else
                run->tag = run->fontSize();
            const Color colour = run->textColor;
            if (run->getCharacterStyle() != 0) {
                if (run->getCharacterStyle() == m_iDefaultStyleId)
                    run->updateWithStyle(style.get());
            } else if (run->bold == style->getBold() && run->italic == style->getItalic() &&
                       run->strikeThrough == style->getStrikeThrough() && run->underline == style->getUnderline() &&
                       run->fontSize() == style->getFontSize() &&
                       run->font().compare(style->getFontName(), Qt::CaseInsensitive) == 0) {
                run->changeCharacterStyle(m_iDefaultStyleId);
            }
            run->textColor = colour;
            const double scaled = std::clamp(run->fontSize() * factor, 1.0, 1000.0);
            run->setFontSize(roundHalfAway(scaled));
            if (run->textColor == Color::black())
                run->textColor = PromptTextColor;
        }
    }
}

void ccScriptPrompter::SizePictures() {
    clsPrompterDoc* copy = PrompterDoc();
    const int column = std::max(1, truncateToInt(copy->getMarginWidth() * copy->getResolution()));
    const int count = copy->getParagraphCount();
    for (int p = 0; p < count; ++p) {
        const std::shared_ptr<FTParagraph> paragraph = copy->getParagraph(p);
        if (!paragraph)
            continue;
        const int items = paragraph->getItemCount();
        for (int n = 0; n < items; ++n) {
            auto* picture = dynamic_cast<FTPicture*>(paragraph->getItem(n).get());
            if (!picture)
                continue;
            // Scaled as the text around it is, and never wider than the text column.
            const QSize shown = recordedPictureSize(*picture);
            double width = std::max(1.0, shown.width() * m_dTextScale);
            double height = std::max(1.0, shown.height() * m_dTextScale);
            if (width > column) {
                height = height * column / width;
                width = column;
            }
            picture->setWholePictureSize(std::max(1, roundHalfAway(width)),
                                         std::max(1, roundHalfAway(height)));
        }
    }
}

std::shared_ptr<FTCharacterStyle> ccScriptPrompter::GetDefaultStyle() {
    clsPrompterDoc* copy = PrompterDoc();
    std::shared_ptr<FTCharacterStyle> style;
    if (m_iDefaultStyleId != 0)
        style = copy->getCharacterStyle(m_iDefaultStyleId);
    if (!style) {
        style = std::make_shared<FTCharacterStyle>(m_ftcPrompter.get(), QString());
        copy->addCharacterStyle(style);
        m_iDefaultStyleId = style->getId();
    }
    style->setFontName(mPreferences::FontName());
    style->setFontSize(mPreferences::FontSize());
    style->setBold(mPreferences::Bold());
    style->setItalic(mPreferences::Italic());
    style->setStrikeThrough(mPreferences::Strikethrough());
    style->setUnderline(mPreferences::Underline());
    return style;
}

void ccScriptPrompter::SetPrompterPosition(FTDocument* doc) {
    const FTInsertionOffset position = doc->getInsertionOffset();
    clsPrompterDoc* copy = PrompterDoc();
    if (position.paragraph < 0 || position.paragraph >= copy->getParagraphCount())
        return;
    copy->setInsertionPoint(position.paragraph, position.offset, true);
    FTInsertionPoint* caret = copy->getInsertionPoint();
    const std::shared_ptr<FTParagraphProxy> slice = caret ? caret->getCurrentProxyParagraph() : nullptr;
    const std::shared_ptr<FTPage> page = copy->getPage(0);
    if (!slice || !page)
        return;
    const int index = sliceIndex(*page, slice.get());
    if (index < 0)
        return;
    const int offset = caret->getOffset().offset;
    const int h = truncateToInt(slice->findLineHeightToOffset(offset, false, m_ftcPrompter->getScale()));
    // The slice's row in the page's text, not its stored y (which holds the top margin).
    const int y = page->findParagraphPosition(index) + h;
    if (y < 0)
        return;
    m_oPrompter.setPosition(y);
    Window().ResetDisplay();
    m_oPrompter.ResetDisplay();
}

void ccScriptPrompter::SetPrompterPreferences(clsPrompter& engine) {
    const bool timer = mPreferences::ShowTimer();
    engine.ShowTimeElapsed = timer && mPreferences::ShowTimeElapsed();
    engine.ShowTimeRemaining = timer && mPreferences::ShowTimeRemaining();
    engine.ShowProgress = mPreferences::ShowProgress();
    engine.ContinuousLoop = mPreferences::ContinuousLoop();
    engine.MirrorHorizontal = mPreferences::HorizontalMirror();
    engine.MirrorVertical = mPreferences::VerticalMirror();
    engine.OverallSpeed = mPreferences::OverallSpeed();
    engine.Acceleration = mPreferences::Acceleration();
    const double last = mPreferences::LastSpeed();
    engine.Speed = std::isfinite(last) ? std::clamp(last, -1.0, 1.0) : 0.5;
    engine.InitSpeedSlider();
    engine.CueColor = mPreferences::CueColor();
    engine.BackgroundColor = mPreferences::PrompterBackgroundColor();
    const int cue = mPreferences::PrompterCue();
    engine.PointerType = cue >= 0 && cue <= 10 ? cue : clsPrompter::Arrow;
    engine.Margin = std::max(0, mPreferences::PrompterMargin());
    PromptTextColor = mPreferences::PrompterTextColor();
    PrompterDoc()->TextStartOffset = engine.CuePosition();
}

void ccScriptPrompter::Reload() {
    StopAnimation();
    SetPrompterPreferences(m_oPrompter);
    Window().ResetDisplay();
    m_oPrompter.ResetDisplay();
    FormatScriptForPrompting();
    LayOutCopy();
    StartAnimation();
}

void ccScriptPrompter::ResetDisplay() {
    StopAnimation();
    m_oPrompter.ResetDisplay();
    Window().ResetDisplay();
    StartAnimation();
}

void ccScriptPrompter::StartAnimation() {
    if (m_oPrompterTimer)
        return;
    auto timer = std::make_unique<clsPrompterTimer>(&Window());
    timer->StillFor = [this] { return m_oPrompter.StillMs(); };
    timer->setFrameInterval(DisplayFrameIntervalUs());
    timer->setPeriod(1);
    timer->setMode(Timer::Mode::Multiple);
    m_oPrompterTimer = std::move(timer);
}

void ccScriptPrompter::StopAnimation() {
    if (!m_oPrompterTimer)
        return;
    m_oPrompterTimer->setMode(Timer::Mode::Off);
    m_oPrompterTimer.reset();
}

// ---- Actions ----

void ccScriptPrompter::HandleKeyDown(const QString& key) {
    if (key.isEmpty())
        return;
    const QChar first = key.at(0);
    int code = first.unicode();
    if (first.isHighSurrogate() && key.size() > 1 && key.at(1).isLowSurrogate())
        code = static_cast<int>(QChar::surrogateToUcs4(first, key.at(1)));
    HandleKeyCode(code);
}

void ccScriptPrompter::HandleKeyCode(int code) {
    // Bindings are read anew on every key, so a change in the binding panel acts at once.
    for (int action = 0; action <= 11; ++action)
        if (mKeys::GetKeyCode(action) == code) {
            DoAction(action, true);
            return;
        }
}

void ccScriptPrompter::HandleMouse(int gesture) {
    if (gesture == 0)
        return;
    for (int action = 0; action <= 11; ++action)
        if (mKeys::GetMouseCode(action) == gesture) {
            DoAction(action, false);
            return;
        }
}

void ccScriptPrompter::Wake() {
    if (m_oPrompterTimer)
        m_oPrompterTimer->Wake();
}

void ccScriptPrompter::DoAction(int action, bool byKey) {
    Wake();
    clsPrompter& e = m_oPrompter;
    switch (action) {
    case 0:
        // A started prompter stops at the first key; the next one ends prompting.
        if (byKey && e.IsStarted()) {
            e.Stop();
        } else if (const std::shared_ptr<clsScript> script = e.Script()) {
            script->StopPrompting();
        }
        break;
    case 1: e.PromptToggle(); break;
    case 2: e.Faster(); break;
    case 3: e.Slower(); break;
    case 4: PromptReverse(); break;
    case 5: e.GotoPreviousLine(); break;
    case 6: e.GotoNextLine(); break;
    case 7: e.GotoPreviousCuePoint(); break;
    case 8: e.GotoNextCuePoint(); break;
    case 9: e.GotoBeginning(); break;
    case 10: e.GotoEnd(); break;
    case 11: e.CueToggle(); break;
    default: break;
    }
}

void ccScriptPrompter::PromptReverse() {
    if (m_oPrompter.IsRunning())
        m_oPrompter.Speed = -m_oPrompter.Speed;
}

void ccScriptPrompter::ChangeCuePosition(int y) {
    StopAnimation();
    if (!mPrompter::DualScreenMode() && m_oPrompter.MirrorVertical)
        y = m_oPrompter.Height - y;
    m_oPrompter.setCuePosition(y);
    Window().ResetDisplay();
    m_oPrompter.ResetDisplay();
    StartAnimation();
}

void ccScriptPrompter::PrompterResized(int width, int height) {
    const int column =
        std::max(1, truncateToInt(width - m_oPrompter.RightMarginWidth() - m_oPrompter.LeftMarginWidth()));
    m_iTextLeft = 0;
    m_iTextHeight = height;
    if (m_iTextWidth != column) {
        m_iTextWidth = column;
        LayOutCopy();
    }
    m_oPrompter.Width = width;
    m_oPrompter.Height = height;
    m_oPrompter.setCuePosition(height / 2);
    ResetDisplay();
}

double ccScriptPrompter::CurrentSpeed() {
    mCurrentSpeed = m_oPrompter.CurrentSpeed();
    return mCurrentSpeed;
}

void ccScriptPrompter::setCurrentSpeed(double value) {
    if (value == m_oPrompter.CurrentSpeed())
        return;
    Wake();
    mCurrentSpeed = value;
    m_oPrompter.setCurrentSpeed(value);
}
