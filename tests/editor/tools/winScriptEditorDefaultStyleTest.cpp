// New text takes the style settings, and the settings' broadcast reaches open editor windows:
// an empty script takes the whole new style, a script with text only a changed line spacing.
#include "editor/tools/TextCommandFixture.h"

#include "common/mPreferences.h"
#include "editor/tools/ftcScriptEditor.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/undo/FTCUndoManager.h"

namespace {

class DefaultStyle : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        standBy = winScriptEditor::showStandBy;
        winScriptEditor::showStandBy = [this](QWidget* window) { standByCalls.push_back(window); };
    }
    void TearDown() override {
        winScriptEditor::showStandBy = standBy;
        EditorWindowTest::TearDown();
    }
    static void type(winScriptEditor* editor, const QString& text) {
        editor->ftcScriptCanvas->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(editor->ftcScriptCanvas, text);
    }
    // "font size b i st u ls", every attribute defined or "undefined".
    static std::string describe(const FTParagraphStyle& s) {
        const bool defined = s.isFontNameDefined() && s.isFontSizeDefined() && s.isBoldDefined() &&
                             s.isItalicDefined() && s.isStrikeThroughDefined() && s.isUnderlineDefined() &&
                             s.isLineSpacingDefined();
        return QStringLiteral("%1 %2 %3%4%5%6 %7%8")
            .arg(s.getFontName())
            .arg(s.getFontSize())
            .arg(s.getBold())
            .arg(s.getItalic())
            .arg(s.getStrikeThrough())
            .arg(s.getUnderline())
            .arg(s.getLineSpacing())
            .arg(defined ? "" : " undefined")
            .toStdString();
    }
    std::function<void(QWidget*)> standBy;
    std::vector<QWidget*> standByCalls;
};

void styleSettings(const QString& font, int size, bool bold, bool italic, double spacing) {
    FLM_Preferences::SetStringValue("StyleFont", font);
    FLM_Preferences::SetIntegerValue("StyleTextSize", size);
    FLM_Preferences::SetBooleanValue("StyleBold", bold);
    FLM_Preferences::SetBooleanValue("StyleItalic", italic);
    FLM_Preferences::SetDoubleValue("LineSpacing", spacing);
}

TEST_F(DefaultStyle, NewScriptTakesTheSettingsDefaults) {
    const std::shared_ptr<FTParagraphStyle> style = doc().getDefaultParagraphStyle();
    ASSERT_TRUE(style);
    EXPECT_EQ(describe(*style), "Times New Roman 12 0000 1");
    EXPECT_EQ(style->getStyleName(), "");
    EXPECT_EQ(style->getId(), 0);
    EXPECT_EQ(doc().getParagraphStyle(-1), style);
    type(w, "Hello");
    EXPECT_EQ(saved(), "[ls=1] Hello{}");
}

TEST_F(DefaultStyle, NewTextTakesChangedSettings) {
    styleSettings("DejaVu Sans", 20, true, false, 2);
    FLM_Preferences::SetBooleanValue("StyleUnderline", true);
    winScriptEditor* second = openEditor();
    ASSERT_TRUE(testsupport::showActive(second));
    EXPECT_EQ(describe(*second->getDoc()->getDefaultParagraphStyle()), "DejaVu Sans 20 1001 2");
    type(second, "Hi");
    EXPECT_EQ(dump(second->getXML()), "[ls=2] Hi{b u f=DejaVu Sans s=20}");
}

TEST_F(DefaultStyle, OutOfRangeSettingsTakeTheirDefaults) {
    const struct {
        int size;
        double spacing;
        const char* style;
    }cases[] = {{0, 0, "Times New Roman 12 0000 1"},
                 {1001, 10.5, "Times New Roman 12 0000 1"},
                 {-4, -1, "Times New Roman 12 0000 1"},
                 {1000, 10, "Times New Roman 1000 0000 10"},
                 {1, 0.25, "Times New Roman 1 0000 0.25"}};
    for (const auto& c : cases) {
        FLM_Preferences::SetIntegerValue("StyleTextSize", c.size);
        FLM_Preferences::SetDoubleValue("LineSpacing", c.spacing);
        EXPECT_EQ(describe(*w->ftcScript_DefaultParagraphStyle()), c.style) << c.size << " " << c.spacing;
    }
}

TEST_F(DefaultStyle, BroadcastReachesEmptyAndFullScripts) {
    winScriptEditor* full = openEditor();
    ASSERT_TRUE(testsupport::showActive(full));
    full->setText("kept\rtext");
    full->getDoc()->selectSegment(0, 0, 0, 4);
    full->btnBold_Action();
    full->Script()->setModified(false);
    const int undoSteps = full->ftcScript()->getUndoManager()->getStackSize();

    styleSettings("DejaVu Serif", 18, false, true, 1.5);
    mPreferences::Update();

    EXPECT_FALSE(w->ftcScript()->isUndoActionAvailable());
    EXPECT_EQ(describe(*doc().getDefaultParagraphStyle()), "DejaVu Serif 18 0100 1.5");
    EXPECT_EQ(doc().getParagraphCount(), 1);
    type(w, "New");
    EXPECT_EQ(saved(), "[ls=1.5] New{i f=DejaVu Serif s=18}");

    EXPECT_EQ(dump(full->getXML()), "[ls=1.5] kept{b}|[ls=1.5] text{}");
    EXPECT_EQ(describe(*full->getDoc()->getDefaultParagraphStyle()), "Times New Roman 12 0000 1");
    EXPECT_FALSE(full->Script()->Modified());
    // The new spacing is a step of the full script's own; the empty one had nothing to undo.
    EXPECT_EQ(full->ftcScript()->getUndoManager()->getStackSize(), undoSteps + 1);
    EXPECT_EQ(full->ftcScript()->undoMenuText(), "&Undo Line Spacing");
    EXPECT_EQ(standByCalls.size(), 2u);
}

// One character is text: the broadcast keeps it and its style and sets only the spacing;
// taken for an empty script it would be wiped with no step to undo.
TEST_F(DefaultStyle, BroadcastKeepsAOneCharacterScript) {
    type(w, "x");
    doc().selectSegment(0, 0, 0, 1);
    w->btnBold_Action();
    w->Script()->setModified(false);
    const int undoSteps = w->ftcScript()->getUndoManager()->getStackSize();
    styleSettings("DejaVu Serif", 18, false, true, 1.5);
    mPreferences::Update();
    EXPECT_EQ(saved(), "[ls=1.5] x{b}");
    EXPECT_EQ(describe(*doc().getDefaultParagraphStyle()), "Times New Roman 12 0000 1");
    EXPECT_FALSE(w->Script()->Modified());
    EXPECT_EQ(w->ftcScript()->getUndoManager()->getStackSize(), undoSteps + 1);
}

TEST_F(DefaultStyle, BroadcastKeepsTheUsersSpacing) {
    load("one\rtwo");
    w->_LineSpacing_3_Action();
    w->Script()->setModified(false);
    // A setting other than the line spacing changed.
    FLM_Preferences::SetBooleanValue("HorizontalMirror", false);
    mPreferences::Update();
    EXPECT_EQ(saved(), "[ls=3] one{}|[ls=3] two{}");
    FLM_Preferences::SetDoubleValue("LineSpacing", 2);
    mPreferences::Update();
    EXPECT_EQ(saved(), "[ls=2] one{}|[ls=2] two{}");
    EXPECT_FALSE(w->Script()->Modified());
    EXPECT_EQ(standByCalls, std::vector<QWidget*>({w.data(), w.data()}));
}

// The spacing the settings give an open script is one step, named as the command's: Undo gives
// back every paragraph's own spacing and the steps before it undo onto the spacing they knew.
TEST_F(DefaultStyle, BroadcastSpacingIsAStep) {
    load("one two\rthree");
    doc().getParagraph(1)->setLineSpacing(1.5);
    w->ftcScript()->updateFull();
    const QString start = w->getXML();
    w->ftcScript()->setInsertionPoint(0, 3, true);
    type(w, "xy");
    const QString typed = w->getXML();
    FLM_Preferences::SetDoubleValue("LineSpacing", 2);
    mPreferences::Update();
    const QString spaced = w->getXML();
    ASSERT_EQ(saved(), "[ls=2] onexy two{}|[ls=2] three{}");
    EXPECT_EQ(w->ftcScript()->undoMenuText(), "&Undo Line Spacing");
    w->ftcScript()->editUndoAction();
    EXPECT_EQ(w->getXML(), typed);
    w->ftcScript()->editUndoAction();
    EXPECT_EQ(w->getXML(), start);
    w->ftcScript()->editRedoAction();
    w->ftcScript()->editRedoAction();
    EXPECT_EQ(w->getXML(), spaced);
    EXPECT_FALSE(w->ftcScript()->isRedoActionAvailable());
    // A setting every paragraph has already records nothing.
    w->_LineSpacing_3_Action();
    FLM_Preferences::SetDoubleValue("LineSpacing", 3);
    mPreferences::Update();
    w->ftcScript()->editUndoAction();
    EXPECT_EQ(w->getXML(), spaced);
}

} // namespace
