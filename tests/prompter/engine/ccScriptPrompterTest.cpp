/*
 * Drives a ccScriptPrompter from an editor document, through the scaled copy it lays out, to the
 * engine and timer that scroll that copy, with a recording window in place of a real one. The base
 * fixture builds the editor's paragraphs by hand, and display() composes them and hands them over;
 * the tests then read the copy, the engine and the recorded calls. One derived fixture adds
 * margins and a wrapped paragraph for cue positions, another a long script already on display for
 * keys, gestures and resizing. Preferences are shared static state, so they are cleared around the
 * tests, and a change must come before the call that is to read it.
 */
#include "RecordingWindow.h"

#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "common/mKeys.h"
#include "platform/RuntimeException.h"
#include "preferences/winPreferences.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "prompter/engine/clsPrompterTimer.h"
#include "prompter/windows/CNumbersOnly.h"
#include "prompter/windows/clsPrompterToolbar.h"
#include "prompter/windows/winTime.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A prompter window that records what the container asks of it.
class RecordingPrompterWindow : public QWidget, public RecordingWindow {};

const QString kTimes = QStringLiteral("Times New Roman");

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        FLM_Preferences::TestSetup();
        FTUtilities::initialize();
        editor.setDefaultFont(kTimes);
        editor.setDefaultFontSize(12);
        // Starting from no paragraphs makes the first add() paragraph 0, so the indices used in
        // the tests follow the order of the calls.
        editor.getDoc()->clearParagraphs();
        // The column tests count from this width: 800 less 80 pixels of margins leaves 720 for the
        // text.
        window.resize(800, 600);
        container.Open();
        container.SetPrompterWindow(&window);
        script = std::make_shared<clsScript>();
        script->setTitle(QStringLiteral("Evening News"));
    }
    void TearDown() override { FLM_Preferences::Clear(); }

    // A paragraph of the editor's document with one run.
    void add(const std::string& text, int size = 12, const QString& font = kTimes, Color colour = Color::black(),
             bool bold = false) {
        FTDocument& doc = *editor.getDoc();
        auto p = std::make_shared<FTParagraph>(&editor, doc.getParagraphCount(), 0);
        doc.paragraphs.push_back(p);
        // The paragraph is emptied first so that the text run becomes item 0, which is where run()
        // looks for it.
        p->clearItems(-1);
        auto r = std::make_shared<FTStyleRun>(&editor, toText(QString::fromStdString(text)), true, -1);
        r->setFont(font);
        r->setFontSize(size);
        r->textColor = colour;
        r->bold = bold;
        p->addObject(r);
        p->updatePositions(true);
    }
    // A paragraph holding a width x height picture of one colour.
    void addPicture(int width, int height, Color colour = Color(0, 0, 255)) {
        // An empty paragraph gives the picture its place. The run from add() may stay beside it,
        // so picture() searches by type instead of taking item 0.
        add("");
        auto pixels = std::make_shared<Picture>(width, height);
        {
            // The inner scope lets the graphics object go before the pixels are wrapped in an
            // FTPicture.
            auto g = pixels->graphics();
            g->setForeColor(colour);
            g->fillRect(0, 0, width, height);
        }
        auto item = std::make_shared<FTPicture>(&editor, pixels, true, false);
        editor.getDoc()->paragraphs.back()->insertPicture(0, item);
    }
    // A row of cells parted by tabs, with its own stops (inches) when given.
    void addRow(const std::vector<std::string>& cells, const std::vector<double>& stops) {
        FTDocument& doc = *editor.getDoc();
        auto p = std::make_shared<FTParagraph>(&editor, doc.getParagraphCount(), 0);
        doc.paragraphs.push_back(p);
        p->clearItems(-1);
        // Tabs go between cells, not after the last: three cells give five items, run, tab, run,
        // tab, run.
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                p->addObject(std::make_shared<FTTab>(&editor, true));
            auto r = std::make_shared<FTStyleRun>(&editor, toText(QString::fromStdString(cells[i])), true, -1);
            r->setFont(kTimes);
            r->setFontSize(12);
            p->addObject(r);
        }
        // With an empty list the paragraph gets no stops of its own and falls under the document's
        // default ones.
        for (double stop : stops)
            p->addTabStop(1, stop);
        p->updatePositions(true);
    }
    // The reference points into the copy, so tests call this again after a reload or resize
    // instead of keeping an earlier result.
    FTPicture& picture(int paragraph) {
        FTParagraph& p = *copy().getParagraph(paragraph);
        for (int i = 0; i < p.getItemCount(); ++i)
            if (auto* item = dynamic_cast<FTPicture*>(p.getItem(i).get()))
                return *item;
        // Failing with an exception stops the test here, where a null result would be dereferenced
        // by the caller.
        throw NilObjectException(QStringLiteral("no picture"));
    }
    // The editor's document is laid out afresh first, because add() only appends paragraphs. A
    // width of 0 makes the container take the window's own width; any other value given here
    // replaces it, so 1000 yields a 920 pixel column even though the window stays at 800.
    void display(int width = 0) {
        editor.getDoc()->markAllParagraphsDirty();
        editor.getDoc()->compose(0);
        container.DisplayScript(script, editor.getDoc(), width);
    }
    clsPrompterDoc& copy() { return *container.PrompterDoc(); }
    // Item 0 must be a style run, as the cast is not checked. The paragraph still owns the run
    // after the temporary pointer is gone, so the reference stays good while the paragraph keeps
    // it.
    FTStyleRun& run(int paragraph) {
        return *std::dynamic_pointer_cast<FTStyleRun>(copy().getParagraph(paragraph)->getItem(0));
    }
    FTPage& page() { return *copy().getPage(0); }
    clsPrompter& engine() { return container.oPrompter(); }

    // Members are destroyed in reverse order, so the container goes before the window and the
    // editor whose addresses it was given.
    FormattedText editor;
    RecordingPrompterWindow window;
    ccScriptPrompter container;
    std::shared_ptr<clsScript> script;
};

// Sizes are scaled by 100 / 12: 24 becomes 200 and 10 becomes 83 (83.3 rounded). A run joins the
// default style when its size, font and weight match; the font name is compared without regard to
// case, and colour plays no part, so the red run is in the style. Black text turns grey while red
// keeps its colour.
TEST_F(ContainerTest, FormattingScalesSizesAndColours) {
    add("Twelve");                                          // 0
    add("Twenty-four", 24);                                 // 1
    add("Ten", 10);                                         // 2
    add("Red", 12, kTimes, Color(255, 0, 0));               // 3
    add("Lower case font", 12, QStringLiteral("times new roman")); // 4
    add("Bold", 12, kTimes, Color::black(), true);          // 5
    add("Other font", 12, QStringLiteral("Courier New"));   // 6
    // Taken before display(), so the comparison at the end covers both the editor's own compose()
    // and the container's work.
    const QString before = editor.getDoc()->getXML();
    display();

    struct Case { int paragraph; int size; bool inStyle; Color colour; };
    const Color grey(0xC0, 0xC0, 0xC0);
    const std::vector<Case> cases = {
        {0, 100, true, grey}, {1, 200, false, grey}, {2, 83, false, grey}, {3, 100, true, Color(255, 0, 0)},
        {4, 100, true, grey}, {5, 100, false, grey}, {6, 100, false, grey},
    };
    // Rules out an id of 0 first, so that a match in the loop cannot come from two unset values.
    ASSERT_NE(container.DefaultStyleId(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        EXPECT_EQ(run(c.paragraph).fontSize(), c.size);
        EXPECT_EQ(run(c.paragraph).getCharacterStyle() == container.DefaultStyleId(), c.inStyle);
        EXPECT_EQ(run(c.paragraph).textColor, c.colour);
        // This is 10 pixels at 72 to the inch, the same after the 200 pixel run as after the 83
        // pixel one: paragraph spacing is not scaled with the text.
        EXPECT_DOUBLE_EQ(copy().getParagraph(c.paragraph)->getParagraphAttributes().afterSpace, 0.1388888888888889);
        EXPECT_DOUBLE_EQ(copy().getParagraph(c.paragraph)->getParagraphAttributes().beforeSpace, 0);
    }
    EXPECT_EQ(editor.getDoc()->getXML(), before) << "the editor's document stays as it was";
}

// The sizes come from the editor's 12 and 24, giving 50 and 100 at the new setting. Scaling the
// displayed 100 by 50 / 12 would give about 417 instead.
TEST_F(ContainerTest, ReloadScalesFromTheRecordedSizes) {
    add("Twelve");
    add("Twenty-four", 24);
    display();
    FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterFontSize"), 50);
    container.Reload();
    EXPECT_EQ(run(0).fontSize(), 50);
    EXPECT_EQ(run(1).fontSize(), 100);
    container.Reload();
    EXPECT_EQ(run(0).fontSize(), 50) << "a second reload does not scale twice";
}

TEST_F(ContainerTest, PicturesScaleWithTheTextAndFitTheColumn) {
    add("A picture follows:");
    addPicture(40, 30);
    addPicture(300, 30);
    addPicture(24, 120);
    display();
    const int column = truncateToInt(copy().getMarginWidth() * 72);
    struct Case { int paragraph; int width; int height; };
    // 100 / 12 of the editor's size; the wide one as wide as the column, in proportion; the
    // tall one taller than the copy's page, whole.
    const int wideHeight = roundHalfAway(250.0 * column / 2500);
    // Makes sure the third picture, 1000 pixels high, really exceeds the page; otherwise its case
    // would prove nothing about tall pictures.
    ASSERT_LT(copy().getPageHeight() * 72, 1000);
    // 40 x 30 becomes 333 x 250. 300 x 30 would become 2500 x 250, so in a 720 pixel column it is
    // cut down to 720 x 72. 24 x 120 becomes 200 x 1000 and keeps that height.
    for (const Case& c : {Case{1, 333, 250}, Case{2, column, wideHeight}, Case{3, 200, 1000}}) {
        SCOPED_TRACE(c.paragraph);
        EXPECT_EQ(truncateToInt(picture(c.paragraph).getWidth(1, 0)), c.width);
        EXPECT_EQ(picture(c.paragraph).getPictureHeight(), c.height);
        EXPECT_GE(copy().getParagraph(c.paragraph)->getLine(0)->getHeight(1), c.height) << "the line holds it";
        const QImage& shown = picture(c.paragraph).getPicture()->image();
        ASSERT_EQ(shown.size(), QSize(c.width, c.height));
        // The source is one solid blue, so another colour in the far corner would mean the scaled
        // image stops short of its stated size.
        EXPECT_EQ(shown.pixel(c.width - 1, c.height - 1), qRgb(0, 0, 255)) << "its last pixel drawn";
    }
    FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterFontSize"), 50);
    container.Reload();
    // 40 * 50 / 12 is 166.7, rounded to 167, and 30 * 50 / 12 is 125.
    EXPECT_EQ(truncateToInt(picture(1).getWidth(1, 0)), 167) << "from the editor's size, not the last one";
    EXPECT_EQ(picture(1).getPictureHeight(), 125);
    // At this width the column is 400 - 80 = 320 pixels, still far below the 1250 that picture 2
    // would take at the new size, so the column remains its limit.
    container.PrompterResized(400, 300);
    EXPECT_EQ(truncateToInt(picture(2).getWidth(1, 0)), truncateToInt(copy().getMarginWidth() * 72))
        << "a narrower column narrows it";
}

TEST_F(ContainerTest, TabbedCellsStartAtTheScaledStops) {
    addRow({"Time", "Item", "Reader"}, {0.5, 1.5}); // stops of its own
    addRow({"18:00", "News", "Anna"}, {});         // the default stops
    // The width leaves a column of 1520 pixels, enough for each row to stay on one line and for
    // the last listed stop at 1500.
    display(1600);
    // In pixels the first row's own stops are 300 and 900, and the default ones, half an inch
    // apart before scaling, are 300, 600, 900, 1200 and 1500.
    const double factor = 100.0 / 12;
    const std::vector<std::vector<double>> stops = {
        {0.5 * factor, 1.5 * factor},
        {0.5 * factor, 1.0 * factor, 1.5 * factor, 2.0 * factor, 2.5 * factor},
    };
    for (int row = 0; row < 2; ++row) {
        FTParagraph& p = *copy().getParagraph(row);
        ASSERT_EQ(p.getLineCount(), 1) << row;
        FTLine& line = *p.getLine(0);
        // Each cell after a tab starts on the first scaled stop past the end of the cell before.
        const QString text = QString::fromStdString(row == 0 ? "Time\tItem\tReader" : "18:00\tNews\tAnna");
        for (qsizetype tab = text.indexOf('\t'); tab >= 0; tab = text.indexOf('\t', tab + 1)) {
            // The width up to the tab is where the cell before it ends; the character after the
            // tab starts the next cell.
            const double end = line.getOffsetWidth(int(tab), 1.0);
            double expected = 0;
            for (double stop : stops[size_t(row)])
                if (stop * 72 > end) {
                    // The stops are in ascending order, so the first one strictly past the cell's
                    // end is the nearest. A cell that ends exactly on a stop moves on to the next.
                    expected = stop * 72;
                    break;
                }
            // A 0 here means that no listed stop lay past the cell, so the row would have outgrown
            // the table above.
            ASSERT_GT(expected, 0) << row << " " << tab;
            EXPECT_NEAR(line.getOffsetWidth(int(tab) + 1, 1.0), std::ceil(expected), 1)
                << "row " << row << ", tab " << tab;
        }
    }
}

TEST_F(ContainerTest, SizePreferencesOutOfRangeCountAsDefaults) {
    add("Twelve");
    FLM_Preferences::SetIntegerValue(QStringLiteral("StyleTextSize"), 0);
    FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterFontSize"), -5);
    display();
    EXPECT_EQ(run(0).fontSize(), 100);
    // A style size within range again, so the result below depends on the oversized prompter size
    // alone.
    FLM_Preferences::SetIntegerValue(QStringLiteral("StyleTextSize"), 12);
    FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterFontSize"), 100000);
    container.Reload();
    EXPECT_EQ(run(0).fontSize(), 100);
}

TEST_F(ContainerTest, DisplayLaysOutAtTheColumnAndRunsTheTimer) {
    add("Good evening.");
    display();
    EXPECT_EQ(container.TextWidth(), 720) << "800 - 30 on the right - 50 on the left";
    // The page width is kept in inches; multiplied by the resolution it must give back the column
    // in pixels.
    EXPECT_DOUBLE_EQ(copy().getPageWidth() * copy().getResolution(), 720);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Evening News"));
    EXPECT_EQ(engine().Script(), script);
    ASSERT_NE(container.PrompterTimer(), nullptr);
    EXPECT_EQ(container.PrompterTimer()->period(), 1);
    EXPECT_EQ(container.PrompterTimer()->mode(), Timer::Mode::Multiple);
    // Drops the calls made while displaying, so the list holds the work of one tick. The position
    // advances before the frame is drawn, and the comparison fixes that order.
    window.calls.clear();
    container.PrompterTimer()->trigger();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"AdvancePrompter", "Render"}));

    display(1000);
    EXPECT_EQ(container.TextWidth(), 920);
}

TEST_F(ContainerTest, TimerTicksPerDisplayFrameAndInputWakesItsRest) {
    add("Good evening.");
    display();
    clsPrompterTimer& timer = *container.PrompterTimer();
    // The limits are about 4149 and 41667 microseconds, which admits screens of 24 to 240 frames a
    // second; at 60 the interval is about 16667.
    EXPECT_GT(timer.FrameInterval(), 1e6 / 241) << "a frame of the screen, not a millisecond";
    EXPECT_LE(timer.FrameInterval(), 1e6 / 24);

    engine().ShowTimeElapsed = false;
    // Resuming and then pausing leaves the engine started but still. The timer goes to rest on the
    // tick that follows, not on Pause() itself.
    engine().Resume();
    engine().Pause();
    timer.trigger();
    ASSERT_TRUE(timer.Resting()) << "paused, nothing moves";
    struct Row {
        const char* name;
        std::function<void()> act;
    };
    const Row rows[] = {
        {"a bound key", [this] { container.HandleKeyCode(mKeys::GetKeyCode(1)); }},
        {"a mouse gesture", [this] { container.HandleMouse(mKeys::GetMouseCode(2)); }},
        {"the editor's speed slider", [this] { container.setCurrentSpeed(1.5); }},
    };
    // The action of the row before woke the timer and may have set the engine going, so each round
    // pauses and ticks again to begin from rest.
    for (const Row& row : rows) {
        engine().Pause();
        timer.trigger();
        ASSERT_TRUE(timer.Resting()) << row.name;
        // Cleared after the tick that led to rest, so the pair expected below comes from the input
        // alone, made once and in this order.
        window.calls.clear();
        row.act();
        EXPECT_EQ(window.calls, (std::vector<std::string>{"AdvancePrompter", "Render"}))
            << row.name << ": the resting timer catches up before the input acts";
        EXPECT_FALSE(timer.Resting()) << row.name;
    }
}

// Stopping with no timer is allowed, and a second start keeps the timer already there, which the
// equal addresses show. None of this needs a displayed script.
TEST_F(ContainerTest, AnimationStartsOnceAndStopsQuietly) {
    container.StopAnimation();
    EXPECT_EQ(container.PrompterTimer(), nullptr);
    container.StartAnimation();
    clsPrompterTimer* first = container.PrompterTimer();
    container.StartAnimation();
    EXPECT_EQ(container.PrompterTimer(), first);
    container.StopAnimation();
    EXPECT_EQ(container.PrompterTimer(), nullptr);
}

TEST_F(ContainerTest, RedisplayKeepsTheLinkAndAnotherScriptDropsIt) {
    add("Good evening.");
    FLM_Preferences::SetDoubleValue(QStringLiteral("LastSpeed"), 0.3);
    display();
    // The link is set by hand here because the recording window does not set it. Displaying the
    // same script again must leave it alone, while displaying another clears it on the old script.
    script->Prompter = &window;
    engine().Speed = -0.9;
    display();
    EXPECT_EQ(script->Prompter, &window);
    EXPECT_DOUBLE_EQ(engine().Speed, 0.3) << "every display starts at the stored speed";

    auto other = std::make_shared<clsScript>();
    container.DisplayScript(other, editor.getDoc(), 0);
    EXPECT_EQ(script->Prompter, nullptr);
    EXPECT_EQ(container.Script(), other);
}

TEST_F(ContainerTest, StoredSpeedOutsideItsRangeIsTheDefault) {
    add("Good evening.");
    FLM_Preferences::SetDoubleValue(QStringLiteral("LastSpeed"), 7);
    display();
    EXPECT_DOUBLE_EQ(engine().Speed, 0.5) << "outside 0 to 1: the default";
    // Neither the default 0.5 nor the 7 stored before, so the engine can have this value only by
    // reading the preference again.
    FLM_Preferences::SetDoubleValue(QStringLiteral("LastSpeed"), 0.25);
    container.Reload();
    EXPECT_DOUBLE_EQ(engine().Speed, 0.25) << "a reload sets the stored speed again";
}

// Paragraph 2 is made of four words of 40 letters, which wrap at the prompting size, so the tests
// can aim at a line inside a paragraph. The others are short.
class PlacementTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        editor.getDoc()->setMargins(1, 1, 1, 1); // the 1-inch top margin is in the slices' y
        add("First paragraph.");
        add("Second paragraph.");
        add(std::string(40, 'w') + " " + std::string(40, 'x') + " " + std::string(40, 'y') + " " +
            std::string(40, 'z'));
        add("Last paragraph.");
    }
    int row(int slice) { return page().findParagraphPosition(slice); }
    // Adds the heights of the k lines above to the paragraph's top row, with the line height the
    // prompter itself uses. For k = 0 this is the paragraph's top.
    double lineTop(int paragraph, int k) {
        double top = row(paragraph);
        for (int i = 0; i < k; ++i)
            top += clsPrompterDoc::lineHeight(*copy().getParagraph(paragraph)->getLine(i));
        return top;
    }
};

TEST_F(PlacementTest, CaretLineBottomStandsOnTheCue) {
    editor.getDoc()->markAllParagraphsDirty();
    editor.getDoc()->compose(0);
    // The caret must stand before display() is called, as the starting position is taken from it
    // then.
    editor.getDoc()->setInsertionPoint(1, 3, true);
    display();
    FTLine& line = *copy().getParagraph(1)->getLine(0);
    // The position is the document row at the cue: the top of the caret's paragraph plus the
    // height of its first line, cut to whole pixels, which is that line's bottom edge.
    EXPECT_EQ(engine().Position(), row(1) + static_cast<int>(line.getHeight(1)));
    // Confirms that the slice's y and its row differ in this document, so a position counted from
    // the wrong one would fail the check above.
    ASSERT_GT(page().getParagraph(1)->getYPosition(), row(1)) << "the slice's y holds the margin";
}

TEST_F(PlacementTest, ClosingWithoutScrollingGivesTheCaretLineStart) {
    editor.getDoc()->markAllParagraphsDirty();
    editor.getDoc()->compose(0);
    // The caret is at offset 5, yet closing reports 0, the start of its line. The position left by
    // display() is that line's bottom edge, which still counts as part of the line.
    editor.getDoc()->setInsertionPoint(1, 5, true);
    display();
    script->Prompter = &window;
    container.Close();
    ASSERT_TRUE(container.PromptEndOffset().has_value());
    EXPECT_EQ(container.PromptEndOffset()->paragraph, 1);
    EXPECT_EQ(container.PromptEndOffset()->offset, 0);
    EXPECT_EQ(script->Prompter, nullptr) << "the script forgets its window";
}

TEST_F(PlacementTest, ClosingGivesTheStartOfTheLineUnderTheCue) {
    display();
    FTParagraph& p = *copy().getParagraph(2);
    ASSERT_GE(p.getLineCount(), 3);
    // Three rows below the top of the third line, clear of the boundary that the next test covers.
    engine().setPosition(lineTop(2, 2) + 3);
    container.Close();
    ASSERT_TRUE(container.PromptEndOffset().has_value());
    EXPECT_EQ(container.PromptEndOffset()->paragraph, 2);
    EXPECT_EQ(container.PromptEndOffset()->offset, p.getLineLength(0, 1));
}

TEST_F(PlacementTest, ABoundaryRowBelongsToTheUpperLine) {
    display();
    FTParagraph& p = *copy().getParagraph(2);
    engine().setPosition(static_cast<int>(lineTop(2, 2)));
    container.Close();
    ASSERT_TRUE(container.PromptEndOffset().has_value());
    EXPECT_EQ(container.PromptEndOffset()->offset, p.getLineLength(0, 0));
}

TEST_F(PlacementTest, ACueRowBelowTheTextGivesNoPosition) {
    display();
    // 50 rows past the document's full height, where no line lies under the cue; the result is
    // then empty instead of the last line.
    engine().setPosition(page().computePositions() + 50);
    container.Close();
    EXPECT_FALSE(container.PromptEndOffset().has_value());
}

TEST_F(ContainerTest, CloseStoresTheAbsoluteSpeed) {
    add("Good evening.");
    display();
    // A negative speed runs backwards. Its sign is dropped on storing, since a stored -0.4 would
    // fall outside 0 to 1 and be read back as the default 0.5.
    engine().Speed = -0.4;
    container.Close();
    EXPECT_DOUBLE_EQ(FLM_Preferences::DoubleValue(QStringLiteral("LastSpeed"), 0), 0.4);
    EXPECT_EQ(container.PrompterTimer(), nullptr);
}

TEST_F(ContainerTest, CloseAtTheEndStopKeepsTheSpeedUsed) {
    add("Good evening.");
    display();
    engine().Speed = 0.3;
    engine().Resume();
    // A step this long reaches the end at once, and the engine sets its speed to 0 there. Storing
    // that 0 would make the next display start at a standstill, so the speed in use before the
    // stop is kept.
    engine().AdvancePrompter(1e6);
    ASSERT_EQ(engine().Speed, 0.0);
    container.Close();
    EXPECT_DOUBLE_EQ(FLM_Preferences::DoubleValue(QStringLiteral("LastSpeed"), 0), 0.3);
}

// A container built with true serves a preview, and the script's link may then belong to another
// window. Closing leaves that link alone but still stores the speed. The test stands outside the
// fixture, so it clears the preferences itself.
TEST(ContainerPreview, CloseKeepsTheScriptsPrompter) {
    FLM_Preferences::Clear();
    FLM_Preferences::TestSetup();
    FormattedText editor;
    RecordingPrompterWindow preview, prompter;
    preview.resize(400, 300);
    ccScriptPrompter container(true);
    container.Open();
    container.SetPrompterWindow(&preview);
    auto script = std::make_shared<clsScript>();
    container.DisplayScript(script, editor.getDoc(), 0);
    script->Prompter = &prompter;
    container.oPrompter().Speed = 0.7;
    container.Close();
    EXPECT_EQ(script->Prompter, &prompter);
    EXPECT_DOUBLE_EQ(FLM_Preferences::DoubleValue(QStringLiteral("LastSpeed"), 0), 0.7);
    FLM_Preferences::Clear();
}

TEST_F(ContainerTest, DisplayWithoutWindowFails) {
    ccScriptPrompter lone;
    lone.Open();
    // The call throws for want of a window, and the check after it shows that no timer was left
    // running by the failed display.
    EXPECT_THROW(lone.DisplayScript(script, editor.getDoc(), 0), NilObjectException);
    EXPECT_EQ(lone.PrompterTimer(), nullptr);
}

// Twenty paragraphs give the text room to scroll. The resize puts the cue at row 300, half the
// window's height, as the window's own layout would do.
class ActionTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        for (int i = 0; i < 20; ++i)
            add("Paragraph " + std::to_string(i) + " of the evening news.");
        display();
        container.PrompterResized(800, 600);
        script->Prompter = &window;
    }
    // HandleKeyDown() takes the key as text, so a control code becomes a string of one character:
    // 27 is Escape, 8 Backspace, 1 Home, 4 End, 30 Up and 31 Down.
    static QString key(int code) { return QString(QChar(code)); }
};

TEST_F(ActionTest, DefaultKeys) {
    container.HandleKeyDown(key(32));
    EXPECT_TRUE(engine().IsRunning()) << "Space";
    container.HandleKeyDown(key(32));
    EXPECT_FALSE(engine().IsRunning());
    const double speed = engine().Speed;
    container.HandleKeyDown(key(31));
    EXPECT_GT(engine().Speed, speed) << "Down";
    EXPECT_TRUE(engine().IsRunning());
    // Down raised the speed by a step, so the first Up takes that back and the second goes below
    // the starting value.
    container.HandleKeyDown(key(30));
    container.HandleKeyDown(key(30));
    EXPECT_LT(engine().Speed, speed) << "Up";
}

TEST_F(ActionTest, BackspaceReversesOnlyARunningPrompter) {
    engine().Speed = 0.4;
    container.HandleKeyDown(key(8));
    EXPECT_DOUBLE_EQ(engine().Speed, 0.4) << "not started";
    engine().PromptToggle();
    ASSERT_TRUE(engine().IsRunning());
    container.HandleKeyDown(key(8));
    EXPECT_DOUBLE_EQ(engine().Speed, -0.4);
    engine().Pause();
    container.HandleKeyDown(key(8));
    EXPECT_DOUBLE_EQ(engine().Speed, -0.4) << "paused";
}

// The first Escape ends the run but leaves the window open; the window is asked to close when
// Escape comes with prompting already stopped.
TEST_F(ActionTest, EscapeStopsThenEndsPrompting) {
    engine().PromptToggle();
    container.HandleKeyDown(key(27));
    EXPECT_FALSE(engine().IsStarted());
    EXPECT_EQ(window.count("Close"), 0);
    container.HandleKeyDown(key(27));
    EXPECT_EQ(window.count("Close"), 1);
}

TEST_F(ActionTest, NavigationKeys) {
    // End comes first so that Home has a distance to cover; the 0 it leaves is then the starting
    // point for the bracket key.
    container.HandleKeyDown(key(4));
    EXPECT_GT(engine().Position(), 0) << "End";
    container.HandleKeyDown(key(1));
    EXPECT_EQ(engine().Position(), 0) << "Home";
    engine().AdvancePrompter(0); // the frame finds the line under the cue
    container.HandleKeyDown(QStringLiteral("]"));
    EXPECT_GT(engine().Position(), 0);
}

TEST_F(ActionTest, UnboundKeysAndGestureZeroDoNothing) {
    const double speed = engine().Speed;
    container.HandleKeyDown(QStringLiteral("q"));
    container.HandleKeyDown(QString());
    container.HandleMouse(0);
    EXPECT_FALSE(engine().IsStarted());
    EXPECT_DOUBLE_EQ(engine().Speed, speed);
    EXPECT_EQ(window.count("Close"), 0);
}

TEST_F(ActionTest, DefaultGestures) {
    container.HandleMouse(mKeys::kLeftClick);
    EXPECT_TRUE(engine().IsRunning());
    const double speed = engine().Speed;
    container.HandleMouse(mKeys::kRightClick);
    EXPECT_DOUBLE_EQ(engine().Speed, -speed);
    // A second reversal restores the positive speed, so the wheel steps below compare with the
    // starting value. Two steps up are needed to pass under it after one step down.
    container.HandleMouse(mKeys::kRightClick);
    container.HandleMouse(mKeys::kScrollWheelDown);
    EXPECT_GT(engine().Speed, speed);
    container.HandleMouse(mKeys::kScrollWheelUp);
    container.HandleMouse(mKeys::kScrollWheelUp);
    EXPECT_LT(engine().Speed, speed);
}

TEST_F(ActionTest, BoundGesturesActAtOnce) {
    // Binding the right click to action 11 takes it away from its default, reversal; it now
    // switches the pointer between 0 and 2.
    mKeys::SetMouseCode(11, mKeys::kRightClick);
    container.HandleMouse(mKeys::kRightClick);
    EXPECT_EQ(engine().PointerType, 0) << "the cue pointer off";
    container.HandleMouse(mKeys::kRightClick);
    EXPECT_EQ(engine().PointerType, 2);

    // Action 0 is Exit. Prompting is running when the gesture arrives, and one is enough, unlike
    // Escape, which stops first and closes on the second press.
    mKeys::SetMouseCode(0, mKeys::kScrollWheelUp);
    engine().PromptToggle();
    container.HandleMouse(mKeys::kScrollWheelUp);
    EXPECT_EQ(window.count("Close"), 1) << "a gesture bound to Exit ends prompting at once";
}

TEST_F(ActionTest, ResizeCentresTheCueAndRelaysTheColumn) {
    // An odd height shows the rounding: 601 / 2 gives row 300.
    container.PrompterResized(800, 601);
    EXPECT_EQ(engine().CuePosition(), 300);
    EXPECT_EQ(container.TextWidth(), 720);
    EXPECT_EQ(container.TextHeight(), 601);
    EXPECT_EQ(engine().Width, 800);
    container.PrompterResized(600, 400);
    EXPECT_EQ(container.TextWidth(), 520);
    EXPECT_DOUBLE_EQ(copy().getPageWidth() * copy().getResolution(), 520);
    ASSERT_NE(container.PrompterTimer(), nullptr);
}

TEST_F(ActionTest, CueClickMirrorsOutsideDualScreen) {
    FLM_Preferences::SetBooleanValue(QStringLiteral("VerticalMirror"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), false);
    // The engine takes the mirror setting over on a reload. The full-screen setting changed
    // further down works without one, as the cue change itself consults it.
    container.Reload();
    ASSERT_TRUE(engine().MirrorVertical);
    // With the picture mirrored top to bottom in a window 600 high, a click on row 100 means row
    // 600 - 100 = 500. In dual-screen mode the row is taken as it is.
    container.ChangeCuePosition(100);
    EXPECT_EQ(engine().CuePosition(), 500);
    EXPECT_EQ(copy().TextStartOffset, 500);
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    container.ChangeCuePosition(100);
    EXPECT_EQ(engine().CuePosition(), 100) << "dual-screen mode";
    ASSERT_NE(container.PrompterTimer(), nullptr);
}

// Every recomposition of the copy moves its end: the clock, the progress and the stop at
// the end follow the copy's current height.
TEST_F(ActionTest, EndAndClockFollowEveryRecomposition) {
    struct Row {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Row> rows = {
        {"font scale 200 %", [] { FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterFontSize"), 200); }},
        {"font scale 50 %", [] { FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterFontSize"), 50); }},
        {"wider margins", [] { FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterMargin"), 150); }},
        {"script cut to a line", [this] {
             FTDocument& doc = *editor.getDoc();
             // The caret moves to paragraph 0, the one that is left, so it cannot point into a
             // paragraph just removed.
             doc.paragraphs.resize(1);
             doc.setInsertionPoint(0, 0, true);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from the same settings and a rebuilt script, because the row before
        // changed one of them.
        FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterFontSize"), 100);
        FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterMargin"), 30);
        editor.getDoc()->clearParagraphs();
        for (int i = 0; i < 20; ++i)
            add("Paragraph " + std::to_string(i) + " of the evening news.");
        display();
        container.PrompterResized(800, 600);
        engine().Stop();
        const double before = page().computePositions();
        // Starts partway down, so the change happens with text both above and below the cue.
        engine().setPosition(before * 0.6);
        engine().AdvancePrompter(0);

        r.change();
        if (std::string(r.name).starts_with("script")) {
            display();
        } else {
            // As a window's reload does: the preferences, then the window's layout.
            container.Reload();
            container.PrompterResized(800, 600);
        }
        // A step of no time scrolls nothing but lets the engine take in the new height before it
        // is read.
        engine().AdvancePrompter(0);
        const double end = page().computePositions();
        // A change that hardly moved the end would let a stale height pass the checks below.
        ASSERT_GT(std::abs(end - before), 100) << "the change moves the end";
        const double position = engine().Position();
        EXPECT_LE(position, end);
        EXPECT_DOUBLE_EQ(engine().ScriptPosition(), position / end);
        engine().Speed = 1;
        // At speed 1 the remaining rows are divided by 187.2 to give seconds: 1872 rows left would
        // read as 10.
        EXPECT_EQ(engine().TimeRemainingSec(), std::lround((end - position) / 187.2));

        engine().Resume();
        // Far more time than the text needs, so the engine must halt at the recomposed end, with
        // speed 0 and progress 1.
        engine().AdvancePrompter(1e6);
        EXPECT_DOUBLE_EQ(engine().Position(), end) << "the stop is the text's true end";
        EXPECT_EQ(engine().Speed, 0.0);
        EXPECT_DOUBLE_EQ(engine().ScriptPosition(), 1.0);
    }
}

TEST_F(ActionTest, FitToTimeShowsTheSpeedOnTheStrip) {
    container.setCurrentSpeed(0.5);
    const double before = engine().Speed;
    container.PromptFitToTime();
    auto* dialog = window.findChild<winTime*>();
    ASSERT_NE(dialog, nullptr);
    dialog->efMinutes->setText(QStringLiteral("2"));
    dialog->efSeconds->setText(QStringLiteral("0"));
    // The OK handler is called directly in place of a click. The 2 minutes entered must come back
    // as 120 seconds remaining.
    dialog->FLM_ccOKCancel1_OKClicked();
    ASSERT_EQ(engine().TimeRemainingSec(), 120);
    // Had the fitted speed equalled the old one, a strip that was not updated would pass the last
    // check.
    ASSERT_NE(engine().Speed, before);
    EXPECT_DOUBLE_EQ(engine().Toolbar()->CurrentSpeed(), 5 * engine().Speed);
}

TEST_F(ActionTest, CurrentSpeedInSliderUnits) {
    // Slider units are five times the engine's speed, so 2.5 sets 0.5.
    container.setCurrentSpeed(2.5);
    EXPECT_DOUBLE_EQ(engine().Speed, 0.5);
    EXPECT_DOUBLE_EQ(container.CurrentSpeed(), 2.5);
    // Changes the engine without moving the slider. Setting 2.5 again is then no change for the
    // slider, so the engine keeps 0.1 instead of returning to 0.5.
    engine().Speed = 0.1; // the slider still shows 2.5
    container.setCurrentSpeed(2.5);
    EXPECT_DOUBLE_EQ(engine().Speed, 0.1) << "the value the slider shows changes nothing";
}

TEST_F(ActionTest, FitToTimeOpensOverTheWindow) {
    engine().PromptToggle();
    // The call pauses prompting and returns with the dialog still open, which is why the test can
    // look it up as a child of the window.
    container.PromptFitToTime();
    EXPECT_FALSE(engine().IsRunning());
    auto* dialog = window.findChild<winTime*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->FLM_ccOKCancel1_CancelClicked();
}

TEST_F(ActionTest, SettingsNeedAScript) {
    // This container is open and has a window but has displayed no script, so asking for the
    // settings creates no dialog.
    ccScriptPrompter fresh;
    RecordingPrompterWindow other;
    fresh.Open();
    fresh.SetPrompterWindow(&other);
    fresh.PromptSettings();
    EXPECT_EQ(other.findChild<winPreferences*>(), nullptr);

    engine().PromptToggle();
    container.PromptSettings();
    EXPECT_FALSE(engine().IsRunning());
    auto* preferences = window.findChild<winPreferences*>();
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->isVisible());
    // The dialog holds the window it was opened from, not just a parent widget.
    EXPECT_EQ(preferences->PrompterWindow(), &window);
    preferences->reject();
}

} // namespace
