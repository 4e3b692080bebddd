/*
 * Checks the pictures of the editor window against the resources folder: that the listed paths
 * load, that an opened window's controls hold the right ones, that a pressed button draws its
 * pressed look, and that a missing file leaves the other controls as they were. The icon table
 * drives most of the checks, comparing a button found by name with the picture loaded from its
 * path. The resources root is shared by the whole process, so a test that needs another folder
 * sets it before opening its window, and TearDown puts it back.
 */
#include "editor/window/winScriptEditor.h"

#include "common/FLM_Resources.h"
#include "common/PictureIcons.h"
#include "editor/window/cCustomTabs.h"
#include "editor/window/ccScriptFileMenu.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/ButtonMBS.h"
#include "platform/Picture.h"
#include "support/WindowTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The Home page's icon buttons and their pictures, in the order they are given them.
struct HomeIcon {
    // The name the window's Control() finds the button by; the two paths below are relative to the
    // resources root.
    const char* button;
    const char* normal;
    const char* pressed;
};
// The order matters: AMissingPictureCostsOnlyItsControl checks Bold and Italic by hand and loops
// over the rest from index 2.
const HomeIcon kHomeIcons[] = {
    {"btnBold", "StylePalette/HOME_Bold.png", "StylePalette/HOME_Bold_g.png"},
    {"btnItalic", "StylePalette/HOME_Italic.png", "StylePalette/HOME_Italic_g.png"},
    {"btnChangeCase", "StylePalette/HOME_ChangeCase.png", "StylePalette/HOME_ChangeCase_g.png"},
    {"btnChangeCaseArrow", "MiniPrompter/PROMPTER_DropDownArrow02.png", "MiniPrompter/PROMPTER_DropDownArrow02_g.png"},
    {"btnUnderline", "StylePalette/HOME_Underline.png", "StylePalette/HOME_Underline_g.png"},
    {"btnAlignLeft", "StylePalette/HOME_LeftJustified.png", "StylePalette/HOME_LeftJustified_g.png"},
    {"btnAlignCenter", "StylePalette/HOME_Centered.png", "StylePalette/HOME_Centered_g.png"},
    {"btnAlignRight", "StylePalette/HOME_RightJustified.png", "StylePalette/HOME_RightJustified_g.png"},
    {"btnIndent", "StylePalette/HOME_ParagraphSpacing.png", "StylePalette/HOME_ParagraghSpacing_g.png"},
    {"btnCuePoint", "StylePalette/HOME_Bookmark.png", "StylePalette/HOME_Bookmark_g.png"},
    {"btnCopy", "StylePalette/HOME_Copy.png", "StylePalette/HOME_Copy_g.png"},
    {"btnCut", "StylePalette/HOME_Cut.png", "StylePalette/HOME_Cut_g.png"},
    {"btnPaste", "StylePalette/HOME_Paste.png", "StylePalette/HOME_Paste_g.png"},
    {"btnUndo", "StylePalette/HOME_Undo.png", "StylePalette/HOME_Undo_g.png"},
    {"btnRedo", "StylePalette/HOME_Redo.png", "StylePalette/HOME_Redo_g.png"},
    {"btnFind", "StylePalette/HOME_Find.png", "StylePalette/HOME_Find_g.png"},
    {"btnReplace", "StylePalette/HOME_Replace.png", "StylePalette/HOME_Replace_g.png"},
};

// The other pictures of the editor window and its file panel.
const char* const kOtherPaths[] = {
    "StylePalette/HOME_ColorsArrow.png",
    "EditorIcons/TLIcon_Telvane.png",
    "EditorIcons/FILE_Help.png",
    "EditorIcons/FILE_Help_g.png",
    "EditorIcons/FILE_Info.png",
    "EditorIcons/FILE_Info_g.png",
    "EditorIcons/TLIcon_ScriptListTab.png",
    "TabControl/File_Green.png",
    "TabControl/File_Green_MASK.png",
    "TabControl/File.png",
    "TabControl/File_MASK.png",
    "TabControl/Home_Green.png",
    "TabControl/Home_Green_Mask.png",
    "TabControl/Home.png",
    "TabControl/Home_mask.png",
    "TabControl/Prompter_Green.png",
    "TabControl/Prompter_Green_MASK.png",
    "TabControl/Prompter.png",
    "TabControl/Prompter_MASK.png",
    "EditorIcons/FILE_Save.png",
    "EditorIcons/FILE_Save_g.png",
    "EditorIcons/FILE_SaveAs.png",
    "EditorIcons/FILE_SaveAs_g.png",
    "EditorIcons/FILE_Open.png",
    "EditorIcons/FILE_Open_g.png",
    "EditorIcons/FILE_Close.png",
    "EditorIcons/FILE_Close_g.png",
};

// Both images are brought to one format first, because images of different formats can compare
// unequal although they look alike. A null picture gives false, so a check that two pictures
// differ means something only once both are known to exist.
bool samePixels(const Picture* a, const Picture* b) {
    return a && b && a->maskedImage().convertToFormat(QImage::Format_ARGB32) ==
                         b->maskedImage().convertToFormat(QImage::Format_ARGB32);
}

class EditorIcons : public ::testing::Test {
protected:
    // The window goes first, while the root it was opened with is still set. A test that closed
    // its window leaves w null here, and nothing is closed twice.
    void TearDown() override {
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FLM_Resources::SetRootForTesting(QString());
    }
    // A copy of the shipped resources without the files named, as the resources folder.
    void resourcesWithout(std::initializer_list<const char*> missing) {
        // Read before the root is switched below, since the copy is taken from the folder in use
        // now.
        const QString root = FLM_Resources::Root();
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            // The names to leave out are compared with this relative path, so they need their
            // subfolder, as in "EditorIcons/FILE_Help.png".
            const QString relative = QDir(root).relativeFilePath(from);
            if (std::find(missing.begin(), missing.end(), relative) != missing.end())
                continue;
            const QString to = dir.path() + "/" + relative;
            // QFile::copy creates no folders, so the subfolder has to exist first.
            QDir().mkpath(QFileInfo(to).path());
            // A failed copy ends this helper before the root is switched.
            ASSERT_TRUE(QFile::copy(from, to)) << relative.toStdString();
        }
        FLM_Resources::SetRootForTesting(dir.path());
    }
    // Overwrites w, so a test that opens several windows closes each before the next; TearDown
    // knows only the last. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    winScriptEditor* open() {
        w = winScriptEditor::Create();
        EXPECT_TRUE(testsupport::showActive(w));
        return w;
    }
    // Null when no control has the name or when it is of another class.
    clsEditorPictureButton* button(const char* name) {
        return dynamic_cast<clsEditorPictureButton*>(w->Control(QString::fromLatin1(name)));
    }

    // Turns null by itself when the window is deleted.
    QPointer<winScriptEditor> w;
    QTemporaryDir dir;
};

TEST_F(EditorIcons, EveryPathShipsAsAReadablePNG) {
    // Joins both tables: 27 single paths and two for each of the 17 buttons give 61 pictures to
    // load.
    std::vector<const char*> paths(std::begin(kOtherPaths), std::end(kOtherPaths));
    for (const HomeIcon& i : kHomeIcons) {
        paths.push_back(i.normal);
        paths.push_back(i.pressed);
    }
    for (const char* path : paths) {
        auto picture = FLM_Resources::GetPNG(QString::fromLatin1(path));
        ASSERT_TRUE(picture) << path;
        EXPECT_GT(picture->width(), 0) << path;
    }
    // The tab pictures and their masks pair up in size.
    for (const char* tab : {"File", "Home", "Prompter"}) {
        auto shown = FLM_Resources::GetPNG(QStringLiteral("TabControl/%1.png").arg(tab));
        auto green = FLM_Resources::GetPNG(QStringLiteral("TabControl/%1_Green.png").arg(tab));
        EXPECT_EQ(shown->height(), 32) << tab;
        // PicturesAfterOpening works out the tab positions from the green pictures; equal widths
        // make them hold for the plain ones too.
        EXPECT_EQ(shown->width(), green->width()) << tab;
    }
}

TEST_F(EditorIcons, PicturesAfterOpening) {
    open();
    for (const HomeIcon& i : kHomeIcons) {
        clsEditorPictureButton* b = button(i.button);
        ASSERT_TRUE(b) << i.button;
        EXPECT_FALSE(b->HasBorder) << i.button;
        ASSERT_TRUE(b->Icon()) << i.button;
        EXPECT_TRUE(samePixels(b->Icon().get(), FLM_Resources::GetPNG(i.normal).get())) << i.button;
        // The pressed look is its own picture, not the darkened normal one.
        EXPECT_TRUE(samePixels(b->PressedIcon().get(), FLM_Resources::GetPNG(i.pressed).get())) << i.button;
        EXPECT_FALSE(samePixels(b->PressedIcon().get(), PictureIcons::MakePressedIcon(b->Icon().get()).get()))
            << i.button;
    }
    EXPECT_FALSE(w->btnScriptList->HasBorder);
    ASSERT_TRUE(w->btnScriptList->Icon());
    // This button is not in the table because its pressed look has no file: it must equal the copy
    // made from its normal icon.
    EXPECT_TRUE(samePixels(w->btnScriptList->PressedIcon().get(),
                           PictureIcons::MakePressedIcon(w->btnScriptList->Icon().get()).get()));
    ASSERT_TRUE(w->btnColorArrow->ImageNormal);
    EXPECT_EQ(w->btnColorArrow->ImageNormal->width(), 97);
    EXPECT_FALSE(w->btnColorArrow->ImagePressed);
    EXPECT_TRUE(w->m_picIcon);
    for (ButtonMBS* b : {w->btnHelp, w->btnInfo}) {
        EXPECT_TRUE(b->ImageNormal);
        EXPECT_TRUE(b->ImagePressed);
    }
    EXPECT_EQ(w->ccTabMain->TabCount(), 3);
    // Index 1 is Home in the order checked below, so the window starts on the Home page.
    EXPECT_EQ(w->ccTabMain->Value(), 1);
    // The tabs lie in the order File, Home, Prompter, each as wide as its picture.
    const int fileWidth = FLM_Resources::GetPNG("TabControl/File_Green.png")->width();
    const int homeWidth = FLM_Resources::GetPNG("TabControl/Home_Green.png")->width();
    EXPECT_EQ(w->ccTabMain->TabAt(cCustomTabs::kFirstTab), 0);
    // kFirstTab is the first pixel of File, so adding File's width gives the first pixel after it,
    // which must already belong to Home. Adding Home's width as well reaches Prompter.
    EXPECT_EQ(w->ccTabMain->TabAt(cCustomTabs::kFirstTab + fileWidth), 1);
    EXPECT_EQ(w->ccTabMain->TabAt(cCustomTabs::kFirstTab + fileWidth + homeWidth), 2);
}

TEST_F(EditorIcons, PressedButtonsShowTheirPressedPictures) {
    open();
    // Reads the pixel while the mouse button is still down, the only time the pressed picture
    // shows. The release lands at (-50, -50), outside the button, so the press does not end as a
    // click on it.
    auto pressedPixel = [](clsPictureButton* b, QPoint at) {
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(12, 12));
        const QColor c = testsupport::pixelOf(b, at.x(), at.y());
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-50, -50));
        return c;
    };
    // A pixel where the green pressed picture is opaque.
    auto pressed = FLM_Resources::GetPNG("StylePalette/HOME_Bold_g.png");
    QPoint at;
    // Only a fully opaque pixel will do, since a translucent one would be mixed with the
    // background and could not be compared with the file. QPoint(0, 0) counts as null, so the
    // search goes on until it finds another point, and a null point afterwards means that none was
    // found.
    for (int y = 0; y < pressed->height() && at.isNull(); ++y)
        for (int x = 0; x < pressed->width(); ++x)
            if (qAlpha(pressed->maskedImage().pixel(x, y)) == 255) {
                at = QPoint(x, y);
                break;
            }
    ASSERT_FALSE(at.isNull());
    const QColor green = pressedPixel(w->btnBold, at);
    const QColor drawn(pressed->maskedImage().pixel(at));
    EXPECT_NEAR(green.red(), drawn.red(), 2);
    EXPECT_NEAR(green.green(), drawn.green(), 2);
    EXPECT_NEAR(green.blue(), drawn.blue(), 2);
    // A grey has equal channels, so a lead of more than 40 for green over red cannot come from a
    // darkened grey icon.
    EXPECT_GT(green.green(), green.red() + 40) << "the green picture, not a darker grey";
    // The script-list tab has no pressed picture: its darkened copy shows.
    clsEditorPictureButton* tab = w->btnScriptList;
    auto darker = PictureIcons::MakePressedIcon(tab->Icon().get());
    const QPoint inside(5, 5);
    const QColor shown = pressedPixel(tab, inside);
    const QColor expected(darker->maskedImage().pixel(inside));
    // value() is the largest of the three channels, which is enough to compare brightness. The
    // next check makes sure that the expected pixel really is darker than the normal one.
    EXPECT_NEAR(shown.value(), expected.value(), 2);
    EXPECT_LT(shown.value(), QColor(tab->Icon()->maskedImage().pixel(inside)).value());
}

TEST_F(EditorIcons, ColourArrowKeepsItsShape) {
    struct Row {
        int w, h, shownW, shownH;
    };
    // The 8x4 arrow keeps its size. The other two grow by 4 on both sides, 4x8 to 16x32 and 6x6 to
    // 24x24, so width and height stay in proportion.
    const Row rows[] = {{8, 4, 8, 4}, {4, 8, 16, 32}, {6, 6, 24, 24}};
    for (const Row& r : rows) {
        QTemporaryDir only;
        // QImage::save creates no folders. The arrow is the only picture under this root, so the
        // other controls find none.
        QDir(only.path()).mkpath("StylePalette");
        QImage arrow(r.w, r.h, QImage::Format_ARGB32);
        arrow.fill(Qt::white);
        ASSERT_TRUE(arrow.save(only.path() + "/StylePalette/HOME_ColorsArrow.png"));
        FLM_Resources::SetRootForTesting(only.path());
        open();
        ASSERT_TRUE(w->btnColorArrow->ImageNormal) << r.w << "x" << r.h;
        EXPECT_EQ(w->btnColorArrow->ImageNormal->width(), r.shownW) << r.w << "x" << r.h;
        EXPECT_EQ(w->btnColorArrow->ImageNormal->height(), r.shownH) << r.w << "x" << r.h;
        // Every other picture is missing: the window opens all the same.
        EXPECT_FALSE(w->btnBold->Icon());
        EXPECT_EQ(w->ccTabMain->TabCount(), 3);
        // The window must be gone before the next turn: open() overwrites w, and the temporary
        // folder is deleted when this turn ends.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EditorIcons, AMissingPictureCostsOnlyItsControl) {
    resourcesWithout({"StylePalette/HOME_Italic.png", "EditorIcons/FILE_Help.png"});
    open();
    EXPECT_TRUE(w->btnBold->Icon());
    EXPECT_TRUE(w->btnBold->PressedIcon());
    EXPECT_FALSE(w->btnItalic->HasBorder);
    EXPECT_FALSE(w->btnItalic->Icon());
    // The file of Italic's pressed picture is still there, but without the normal picture the
    // button takes neither.
    EXPECT_FALSE(w->btnItalic->PressedIcon());
    for (size_t i = 2; i < std::size(kHomeIcons); ++i) {
        EXPECT_TRUE(button(kHomeIcons[i].button)->Icon()) << kHomeIcons[i].button;
        EXPECT_FALSE(button(kHomeIcons[i].button)->HasBorder) << kHomeIcons[i].button;
    }
    EXPECT_FALSE(w->btnHelp->ImageNormal);
    // Unlike Italic, this button keeps its pressed picture when the normal one is missing.
    EXPECT_TRUE(w->btnHelp->ImagePressed);
    EXPECT_TRUE(w->btnInfo->ImageNormal);
    EXPECT_TRUE(w->btnScriptList->Icon());
    EXPECT_TRUE(w->m_picIcon);
    EXPECT_EQ(w->ccTabMain->TabCount(), 3);
    EXPECT_TRUE(w->oFileMenu->btnSave->Icon());
}

} // namespace
