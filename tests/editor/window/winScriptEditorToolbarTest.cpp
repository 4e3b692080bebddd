#include "EditorWindowFixture.h"

#include "common/SystemFonts.h"
#include "app/Telvane.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/tools/winScriptSearch.h"
#include "editor/window/cCustomTabs.h"
#include "platform/ButtonMBS.h"
#include "editor/window/clsEditorPictureButton.h"
#include "editor/window/clsScriptEditorToolbar.h"
#include "platform/Canvas.h"
#include "platform/PagePanel.h"
#include "platform/Picture.h"
#include "platform/WindowToolbarButton.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "platform/RuntimeException.h"
#include "platform/Text.h"
#include "textengine/document/FTDocument.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <map>

namespace {

using Item = clsToolbarItem;

class EditorToolbar : public EditorWindowFixture {
protected:
    void SetUp() override {
        EditorWindowFixture::SetUp();
        // Print takes the application's page setup.
        app = std::make_unique<Telvane>();
        app->Register(false);
    }
    void TearDown() override {
        EditorWindowFixture::TearDown();
        app.reset();
    }
    std::map<QString, QRect> places(winScriptEditor* w) {
        std::map<QString, QRect> all;
        for (const auto& [name, control] : w->Controls())
            all[name] = w->PlaceOf(control);
        return all;
    }
    std::unique_ptr<Telvane> app;
    int barHeight() const { return static_cast<int>(QFontMetricsF(SystemFonts::SmallSystem()).height()) + 49; }
};

TEST_F(EditorToolbar, TheEighteenItems) {
    winScriptEditor* w = open(false);
    clsScriptEditorToolbar* bar = w->tbr;
    struct Row {
        const char* caption;
        Item::enToolbarItemType kind;
        int left;
        std::shared_ptr<Item> property;
    };
    // Buttons are 40 wide, spacers 6; at SmallSystem "Prompt" needs 42 and "Save As" 46.
    const Row rows[] = {
        {"Prompt", Item::SingleButton, 3, bar->tiPrompt}, {"", Item::Spacer, 45, nullptr},
        {"New", Item::LeftButton, 51, bar->tiNew},        {"Open", Item::CenterButton, 91, bar->tiOpen},
        {"Save", Item::CenterButton, 131, bar->tiSave},   {"Save As", Item::CenterButton, 171, bar->tiSaveAs},
        {"Revert", Item::CenterButton, 217, bar->tiRevert}, {"Print", Item::RightButton, 257, bar->tiPrint},
        {"", Item::Spacer, 297, nullptr},                 {"Search", Item::SingleButton, 303, bar->tiFind},
        {"", Item::Spacer, 343, nullptr},                 {"Undo", Item::LeftButton, 349, bar->tiUndo},
        {"Redo", Item::RightButton, 389, bar->tiRedo},    {"", Item::Spacer, 429, nullptr},
        {"Copy", Item::LeftButton, 435, bar->tiCopy},     {"Paste", Item::CenterButton, 475, bar->tiPaste},
        {"Cut", Item::CenterButton, 515, bar->tiCut},     {"Delete", Item::RightButton, 555, bar->tiDelete},
    };
    ASSERT_EQ(bar->Count(), 18);
    for (int i = 0; i < 18; ++i) {
        const Row& r = rows[i];
        const auto item = bar->Item(i);
        EXPECT_EQ(item->sCaption, r.caption) << i;
        EXPECT_EQ(item->eType, r.kind) << i;
        EXPECT_EQ(item->iLeft, r.left) << i;
        if (r.property) {
            EXPECT_EQ(item, r.property) << i;
            EXPECT_TRUE(item->pictIcon && item->pictIconDisabled) << i << ": both pictures ship";
        } else {
            EXPECT_FALSE(item->pictIcon || item->pictIconDisabled) << i;
        }
    }
    EXPECT_EQ(bar->Item(17)->iLeft + bar->Item(17)->iWidth, 595);
    for (const auto& picture : {bar->pictSingleButton, bar->pictLeftButton, bar->pictCenterButton,
                                bar->pictRightButton, bar->pictLogoRightSide})
        EXPECT_TRUE(picture);
    EXPECT_EQ(bar->height(), barHeight());
    EXPECT_EQ(bar->BackColor, Color(0xB7, 0xB8, 0xBA));
}

TEST_F(EditorToolbar, ActionRunsTheItemsCommand) {
    QTemporaryDir dir;
    winScriptEditor* w = open();
    std::shared_ptr<clsScript> script = w->Script();
    FTDocument* doc = w->getDoc();
    auto text = [&] { return toQString(doc->getText()).trimmed(); };
    auto selectAll = [&] { w->ftcScript()->_EditSelectAll_Action(); };
    w->setText("alpha");
    QGuiApplication::clipboard()->clear();

    // Spacers first: nothing at all happens.
    for (int spacer : {1, 8, 10, 13}) {
        w->tbr_Action(spacer);
        EXPECT_EQ(text(), "alpha");
    }
    EXPECT_EQ(manager.newCalls + manager.openCalls + chooserCalls + printDialogs, 0);

    w->tbr_Action(2);
    EXPECT_EQ(manager.newCalls, 1) << "New";
    w->tbr_Action(3);
    EXPECT_EQ(manager.openCalls, 1) << "Open";
    w->tbr_Action(7);
    EXPECT_EQ(printDialogs, 1) << "Print";

    chosen = FileReference(dir.path() + "/first.ol5s");
    w->tbr_Action(4);
    EXPECT_EQ(chooserCalls, 1) << "Save of a new script asks for a file";
    EXPECT_TRUE(script->IsSaved());
    w->ftcScript()->insertText(QStringLiteral("x"));
    w->tbr_Action(4);
    EXPECT_EQ(chooserCalls, 1) << "Save writes to the file";
    EXPECT_FALSE(script->Modified());
    chosen = FileReference(dir.path() + "/second.ol5s");
    w->tbr_Action(5);
    EXPECT_EQ(chooserCalls, 2) << "Save As";
    EXPECT_EQ(script->Title(), "second.ol5s");
    script->setModified(true);
    w->tbr_Action(6);
    ASSERT_EQ(sheets.size(), 1u) << "Revert asks";
    EXPECT_TRUE(sheets[0].message.startsWith("Do you want to revert"));

    w->tbr_Action(9);
    winScriptSearch* search = winScriptSearch::Instance();
    EXPECT_TRUE(search->isVisible()) << "Search";
    EXPECT_TRUE(search->efReplaceWith->isVisibleTo(search)) << "with its replace controls";
    search->close();
    ASSERT_TRUE(testsupport::showActive(w));

    w->setText("alpha");
    selectAll();
    w->tbr_Action(14);
    EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), "alpha") << "Copy";
    w->tbr_Action(16);
    EXPECT_EQ(text(), "") << "Cut";
    w->tbr_Action(15);
    EXPECT_EQ(text(), "alpha") << "Paste";
    w->tbr_Action(11);
    EXPECT_EQ(text(), "") << "Undo";
    w->tbr_Action(12);
    EXPECT_EQ(text(), "alpha") << "Redo";
    selectAll();
    w->tbr_Action(17);
    EXPECT_EQ(text(), "") << "Delete";
    w->tbr_Action(0); // Prompt: nothing to prompt into yet, and no failure
    EXPECT_THROW(w->tbr_Action(18), OutOfBoundsException);
}

TEST_F(EditorToolbar, ToggleTwiceRestoresThePlaces) {
    winScriptEditor* w = open();
    const int H = barHeight();
    const auto before = places(w);
    w->ToggleToolbar();
    EXPECT_TRUE(w->tbr->isVisible());
    EXPECT_EQ(w->PlaceOf(w->tbr), QRect(0, 0, 1091, H));
    const auto shown = places(w);
    for (const char* name : {"ccTabMain", "cvLogo", "ppMain", "btnScriptList", "oScriptList", "btnCopy", "btnHelp",
                             "ccMiniSlider1", "oFileMenu"})
        EXPECT_EQ(shown.at(name), before.at(name).translated(0, H)) << name << ": down by the bar's height";
    EXPECT_EQ(shown.at("ppMain").bottom(), 525 + H) << "the page panel reaches below the window";
    const QRect text = shown.at("ftcScript");
    EXPECT_EQ(text.top(), 150 + H);
    EXPECT_EQ(text.top() + text.height(), 547 - 20);
    EXPECT_EQ(w->PlaceOf(w->toolbarButton), QRect(1057, 12, 24, 16)) << "the toggle stays above the bar";

    w->ToggleToolbar();
    EXPECT_FALSE(w->tbr->isVisible());
    const auto after = places(w);
    for (const auto& [name, place] : before) {
        if (name == "ftcScript" || name == "tbr")
            continue;
        EXPECT_EQ(after.at(name), place) << name.toStdString();
    }
    EXPECT_EQ(after.at("ftcScript"), QRect(20, 150, 1025, 547 - 150 - 20)) << "ends 20 pixels above the bottom";
    EXPECT_EQ(w->ftcScriptCanvas->height(), 377);
}

TEST_F(EditorToolbar, ShownBarKeepsPlacesOverResizes) {
    winScriptEditor* w = open();
    const int H = barHeight();
    w->ToggleToolbar();
    const auto shown = places(w);
    resizeContent(w, 1091 + 100, 547 + 40);
    EXPECT_EQ(w->PlaceOf(w->tbr).width(), 1191);
    EXPECT_EQ(w->PlaceOf(w->btnCopy), shown.at("btnCopy")) << "a page control stays with its page";
    EXPECT_EQ(w->PlaceOf(w->btnHelp), shown.at("btnHelp").translated(100, 0));
    EXPECT_EQ(w->PlaceOf(w->ftcScriptCanvas), shown.at("ftcScript").adjusted(0, 0, 100, 40));
    resizeContent(w, 1091, 547);
    EXPECT_EQ(places(w), shown);
    EXPECT_EQ(w->PlaceOf(w->ppMain).top(), 73 + H);
}

TEST_F(EditorToolbar, EachWindowTogglesItsOwnBar) {
    winScriptEditor* a = open();
    winScriptEditor* b = open();
    ASSERT_TRUE(testsupport::showActive(a));
    QTest::mouseClick(a->toolbarButton, Qt::LeftButton);
    EXPECT_TRUE(a->tbr->isVisible());
    EXPECT_FALSE(b->tbr->isVisible());
    EXPECT_EQ(b->PlaceOf(b->ppMain).top(), 73);
    QTest::mouseClick(a->toolbarButton, Qt::LeftButton);
    EXPECT_FALSE(a->tbr->isVisible());
    EXPECT_EQ(a->PlaceOf(a->ppMain).top(), 73);
}

TEST_F(EditorToolbar, ClickOnAnItemReachesTheWindow) {
    winScriptEditor* w = open();
    w->ToggleToolbar();
    QApplication::processEvents();
    // Print, centred on its button.
    const auto print = w->tbr->tiPrint;
    QTest::mouseClick(w->tbr, Qt::LeftButton, {}, QPoint(print->iLeft + print->iWidth / 2, 25));
    EXPECT_EQ(printDialogs, 1);
    QTest::mouseClick(w->tbr, Qt::LeftButton, {}, QPoint(w->tbr->Item(8)->iLeft + 3, 25));
    EXPECT_EQ(printDialogs, 1) << "a spacer";
}

} // namespace
