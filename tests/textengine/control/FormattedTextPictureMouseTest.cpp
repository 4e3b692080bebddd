// Pictures with the mouse in a real window: a click selects a picture for resizing, a press
// elsewhere ends it, each handle resizes its own way (Alt frees the proportions), and a
// release records one "Image Resize" step.
#include "support/ControlWindowFixture.h"

#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <QMouseEvent>

namespace {

class PictureHandlesTest : public ControlWindowFixture {
protected:
    void SetUp() override {
        ControlWindowFixture::SetUp();
        control.tickCount = [this] { return ticks += 100; };
        control.TextChanged = [this] { ++textChanges; };
        showControl();
        load();
    }
    // "ab", a 40 × 20 picture shown at 80 × 40, "cd"; no step to undo.
    void load() {
        QByteArray pixels;
        for (int i = 0; i < 40 * 20; ++i)
            pixels += QByteArray("\x20\x80\xe0", 3);
        control.setXML(QString::fromLatin1(
            "<root><Paragraphs><FTParagraph a=\"1\"><FTStyleRun f=\"Arial\" s=\"12\" t=\"ab\"/>"
            "<FTPicture w=\"40\" h=\"20\" sw=\"80\" sh=\"40\" d=\"" +
            pixels.toBase64() +
            "\"/><FTStyleRun f=\"Arial\" s=\"12\" t=\"cd\"/></FTParagraph></Paragraphs></root>"));
        control.updateFull();
        control.getUndoManager()->clear();
        textChanges = 0;
    }

    std::shared_ptr<FTPicture> picture() {
        for (const auto& item : doc().getParagraph(0)->items)
            if (auto p = std::dynamic_pointer_cast<FTPicture>(item))
                return p;
        return nullptr;
    }
    std::string size() {
        const auto p = picture();
        return std::to_string(static_cast<int>(p->getWidth(1.0, 0.0))) + "x" +
               std::to_string(static_cast<int>(p->getHeight(1.0)));
    }
    // The picture's shown rectangle, found as the mouse finds it.
    QRect shown() {
        control.updateDraw();
        QRect r;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 300; ++x) {
                std::shared_ptr<FTParagraph> paragraph;
                std::shared_ptr<FTPicture> hit;
                if (doc().isPointInPicture(x, y, control.getYDisplayPosition(), control.getDisplayHeight(), paragraph,
                                           hit) &&
                    hit)
                    r |= QRect(x, y, 1, 1);
            }
        return r;
    }
    // A press at from, moves to to in four steps with the modifiers held, a release there.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ticks += 1000;
        QTest::mousePress(canvas, Qt::LeftButton, m, from);
        for (int i = 1; i <= 4; ++i) {
            const QPoint p = from + (to - from) * i / 4;
            QMouseEvent move(QEvent::MouseMove, p, canvas->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, m);
            QApplication::sendEvent(canvas, &move);
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, m, to);
        control.updateDraw();
    }
    void click(QPoint p) {
        ticks += 1000;
        QTest::mouseClick(canvas, Qt::LeftButton, {}, p);
        control.updateDraw();
    }
    std::string selection() {
        if (!doc().isSelected(false))
            return "";
        FTInsertionOffset s, e;
        doc().getSelectionRange(s, e);
        return std::to_string(s.offset) + "-" + std::to_string(e.offset);
    }
    std::string steps() {
        std::string out;
        for (int i = 0; control.getUndoManager()->peek(i); ++i)
            out += (i ? ", " : "") + control.getUndoManager()->peek(i)->getUndoName().toStdString();
        return out;
    }

    qint64 ticks = 1000;
    int textChanges = 0;
};

TEST_F(PictureHandlesTest, ClickSelectsAndAPressElsewhereEnds) {
    const QRect r = shown();
    ASSERT_EQ(r.size(), QSize(81, 40));
    click(r.center());
    EXPECT_TRUE(doc().isInResizeMode());
    EXPECT_EQ(doc().getResizePicture(), picture());
    EXPECT_EQ(selection(), "2-3") << "the picture's one character";
    // A press and release on the body of the selected picture keeps it and records nothing.
    const std::string before = steps();
    click(r.center() + QPoint(-10, 0));
    EXPECT_TRUE(doc().isInResizeMode());
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(size(), "80x40");
    click(QPoint(r.right() + 15, r.center().y()));
    EXPECT_FALSE(doc().isInResizeMode());
    EXPECT_EQ(selection(), "");
}

// Each handle grabbed on the selected picture and dragged 20 px right and 20 px down. With
// Alt the handle's edge follows the mouse; without, the picture keeps its 2 : 1 shape.
TEST_F(PictureHandlesTest, EachHandleResizesItsWay) {
    struct Row {
        const char* name;
        int dx, dy; // the press, from the picture's top-left corner
        Qt::KeyboardModifiers modifiers;
        const char* size; // nullptr: larger, proportions kept
    };
    const Row rows[] = {
        {"corner with Alt: both, free", 80, 39, Qt::AltModifier, "100x60"},
        {"right edge with Alt: the width", 80, 20, Qt::AltModifier, "100x40"},
        {"bottom edge with Alt: the height", 40, 39, Qt::AltModifier, "80x60"},
        {"corner", 80, 39, Qt::NoModifier, nullptr},
        {"right edge", 80, 20, Qt::NoModifier, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        load();
        const QRect r = shown();
        click(r.center());
        ASSERT_TRUE(doc().isInResizeMode());
        const FTInsertionOffset caret = doc().getInsertionOffset();
        textChanges = 0;
        const QPoint from = r.topLeft() + QPoint(row.dx, row.dy);
        drag(from, from + QPoint(20, 20), row.modifiers);
        const auto p = picture();
        const int w = static_cast<int>(p->getWidth(1.0, 0.0)), h = static_cast<int>(p->getHeight(1.0));
        if (row.size) {
            EXPECT_EQ(size(), row.size);
        } else {
            EXPECT_GT(w, 80) << size();
            EXPECT_LE(std::abs(w - 2 * h), 1) << size();
        }
        EXPECT_EQ(textChanges, 1);
        EXPECT_EQ(steps(), "Image Resize") << "one step; the click's empty typing step goes";
        EXPECT_TRUE(doc().isInResizeMode()) << "still selected";
        EXPECT_EQ(doc().getInsertionOffset().operator_compare(caret), 0) << "the caret did not move";
        control.editUndoAction();
        EXPECT_EQ(size(), "80x40");
    }
}

} // namespace
