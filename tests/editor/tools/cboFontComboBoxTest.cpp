// The font and size boxes in a real window: the rows, the recently used fonts, what the user's
// typing and picking accept, and that values set by code raise nothing.
#include "editor/tools/cboFontComboBox.h"
#include "editor/tools/cboFontSizeComboBox.h"
#include "editor/tools/clsFontMenuItem.h"

#include "common/FLM_Preferences.h"
#include "platform/MessageDialog.h"
#include "support/WindowTestSupport.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Exercises the font and size boxes in a shown window through key strokes, picked rows and focus
// changes, as a user would work them. Accepted values come back through the boxes' callbacks into
// fontEvents and sizeEvents, so a test can tell a user's choice from a value set by code or a
// refused entry. Recently used fonts are kept in five numbered settings, newest first, which the
// tests read and write directly to compare them with the rows shown. The question about an
// unavailable font is answered from the fixture, which notes how it was put.
QStringList recent() {
    QStringList names;
    for (int i = 1; i <= 5; ++i)
        names << FLM_Preferences::StringValue(QStringLiteral("FontMRU_%1").arg(i), "");
    return names;
}

// Fills the settings from number 1 upwards and leaves those past the end of names untouched. Tests
// call it before show(), so that the names are there when the box is made.
void setRecent(const QStringList& names) {
    for (int i = 0; i < names.size(); ++i)
        FLM_Preferences::SetStringValue(QStringLiteral("FontMRU_%1").arg(i + 1), names.at(i));
}

class Boxes : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        FLM_Preferences::TestSetup();
        MessageDialog::setResponderForTesting([this](const MessageDialog& d) -> std::optional<MessageDialog::Result> {
            ++questions;
            asked = d.message;
            lastDialog = {d.kind, d.actionButton.caption, d.alternateButton.caption, d.alternateButton.visible,
                          d.cancelButton.visible};
            return answer;
        });
    }
    void TearDown() override {
        // The window goes first, so that whatever the boxes do while being destroyed still meets
        // the responder and the settings.
        window.reset();
        MessageDialog::setResponderForTesting(nullptr);
        FLM_Preferences::Clear();
    }
    // A window holding a font box, a size box and a field to move the focus to, shown.
    void show() {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        font = new cboFontComboBox;
        size = new cboFontSizeComboBox;
        other = new QLineEdit;
        // The casts give the braced list a single element type, which the loop needs. Adding a
        // child to the layout makes the window its owner.
        for (QWidget* child : {static_cast<QWidget*>(font), static_cast<QWidget*>(size), static_cast<QWidget*>(other)})
            layout->addWidget(child);
        // Each callback reads the value back from the box, so the lists record what a listener
        // sees at the moment of the event.
        font->FontChanged = [this] { fontEvents << font->Font(); };
        size->FontSizeChanged = [this] { sizeEvents << size->FontSize(); };
        ASSERT_TRUE(testsupport::showActive(window.get()));
    }
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < font->count(); ++i)
            out << font->itemText(i);
        return out;
    }
    // Types text over the box's text and presses Return.
    void typeInto(QComboBox* box, const QString& text) {
        // The text is selected so that typing replaces it. Keys are sent to the box and not to its
        // line edit, which keeps the box's own key handling in the path.
        box->setFocus();
        QApplication::processEvents();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // A picked row, as the box's list reports it.
    void pick(QComboBox* box, const QString& text) {
        const int index = box->findText(text, Qt::MatchFixedString);
        ASSERT_GE(index, 0) << text.toStdString();
        // Setting the index from code doesn't make Qt emit activated, which is kept for the user's
        // choice, so it is emitted by hand.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    std::unique_ptr<QWidget> window;
    cboFontComboBox* font = nullptr;
    cboFontSizeComboBox* size = nullptr;
    QLineEdit* other = nullptr;
    QStringList fontEvents;
    QList<int> sizeEvents;
    int questions = 0;
    QString asked;
    // Action is the "No" button of the font question, so a test that sets nothing refuses an
    // unavailable font.
    std::optional<MessageDialog::Result> answer = MessageDialog::Result::Action;
    struct {
        int kind;
        QString action, alternate;
        bool alternateVisible, cancelVisible;
    }lastDialog{};
};

// With no recent fonts there is no blank dividing row either. Comparing neighbours with a strict
// "less than" shows both the order and that no name occurs twice, whatever its letter case.
TEST_F(Boxes, FreshSettingsListOnlyInstalledFonts) {
    show();
    const QStringList installed = cboFontComboBox::InstalledFonts();
    EXPECT_EQ(rows(), installed);
    ASSERT_TRUE(installed.contains("Arial")) << "fontconfig maps Arial to Liberation Sans";
    EXPECT_TRUE(installed.contains("Times New Roman"));
    for (int i = 1; i < installed.size(); ++i)
        EXPECT_LT(installed[i - 1].compare(installed[i], Qt::CaseInsensitive), 0) << installed[i].toStdString();
}

TEST_F(Boxes, RecentFontsHeadTheList) {
    setRecent({"Liberation Mono", "NoLongerInstalled"});
    show();
    const QStringList r = rows();
    ASSERT_GE(r.size(), 3);
    // Two recent names and a blank dividing row come first, so the installed fonts start at row 3.
    // They are listed in full there, including those that also head the list.
    EXPECT_EQ(r.mid(0, 3), QStringList({"Liberation Mono", "NoLongerInstalled", ""}));
    EXPECT_EQ(r.mid(3), cboFontComboBox::InstalledFonts());
    // A recent name is a row: it needs no confirmation, installed or not.
    typeInto(font, "NoLongerInstalled");
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(fontEvents, QStringList({"NoLongerInstalled"}));
}

// Each step changes the accepted font, so seven steps give seven events, the repeated "DejaVu
// Sans" included. The settings, the box's text and the top row must agree after each one.
TEST_F(Boxes, RecentListSequences) {
    show();
    const struct {
        const char* chosen;
        QStringList after;
    }steps[] = {
        {"DejaVu Sans", {"DejaVu Sans", "", "", "", ""}},
        {"DejaVu Serif", {"DejaVu Serif", "DejaVu Sans", "", "", ""}},
        {"Liberation Sans", {"Liberation Sans", "DejaVu Serif", "DejaVu Sans", "", ""}},
        // The third moves to the top; the others keep their order.
        {"DejaVu Sans", {"DejaVu Sans", "Liberation Sans", "DejaVu Serif", "", ""}},
        {"Liberation Mono", {"Liberation Mono", "DejaVu Sans", "Liberation Sans", "DejaVu Serif", ""}},
        {"Liberation Serif", {"Liberation Serif", "Liberation Mono", "DejaVu Sans", "Liberation Sans", "DejaVu Serif"}},
        // A sixth distinct font drops the oldest.
        {"DejaVu Sans Mono",
         {"DejaVu Sans Mono", "Liberation Serif", "Liberation Mono", "DejaVu Sans", "Liberation Sans"}},
    };
    for (const auto& s : steps) {
        pick(font, s.chosen);
        EXPECT_EQ(recent(), s.after) << s.chosen;
        EXPECT_EQ(font->Font(), s.chosen);
        EXPECT_EQ(font->currentText(), s.chosen);
        EXPECT_EQ(rows().at(0), s.chosen);
    }
    EXPECT_EQ(fontEvents.size(), 7);
}

// Choosing the font that already heads the recent list still raises the event, because the box's
// own value changes, but the rows are not rebuilt. The name planted in the settings therefore
// appears only once another font moves to the top.
TEST_F(Boxes, FirstRecentChosenAgainWritesNothing) {
    setRecent({"DejaVu Sans"});
    show();
    // Behind the box's back: rows built anew would show it.
    FLM_Preferences::SetStringValue("FontMRU_2", "Sneaked In");
    pick(font, "DejaVu Sans");
    EXPECT_EQ(fontEvents, QStringList({"DejaVu Sans"}));
    EXPECT_FALSE(rows().contains("Sneaked In"));
    // Letter case does not count: still the first name.
    typeInto(font, "LIBERATION MONO");
    typeInto(font, "liberation mono ");
    EXPECT_EQ(fontEvents, QStringList({"DejaVu Sans", "LIBERATION MONO"}));
    EXPECT_EQ(recent().mid(0, 3), QStringList({"LIBERATION MONO", "DejaVu Sans", "Sneaked In"}));
    EXPECT_TRUE(rows().contains("Sneaked In"));
}

TEST_F(Boxes, UnavailableFontAsksFirst) {
    show();
    // Gives the box an accepted font to fall back on when the question is answered with "No".
    typeInto(font, "Liberation Sans");
    ASSERT_EQ(font->Font(), "Liberation Sans");
    fontEvents.clear();

    answer = MessageDialog::Result::Action; // "No", the default button
    typeInto(font, "NoSuchFont");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(asked, "The font you selected is not available on your system. Would you like to use it anyway?");
    EXPECT_EQ(lastDialog.kind, MessageDialog::Question);
    EXPECT_EQ(lastDialog.action, "No");
    EXPECT_EQ(lastDialog.alternate, "Yes");
    EXPECT_TRUE(lastDialog.alternateVisible);
    EXPECT_FALSE(lastDialog.cancelVisible);
    EXPECT_EQ(font->Font(), "Liberation Sans");
    EXPECT_EQ(font->currentText(), "Liberation Sans");
    EXPECT_TRUE(fontEvents.isEmpty());
    EXPECT_EQ(recent().at(0), "Liberation Sans");

    answer = MessageDialog::Result::Alternate; // "Yes"
    typeInto(font, "NoSuchFont");
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(fontEvents, QStringList({"NoSuchFont"}));
    EXPECT_EQ(recent().mid(0, 2), QStringList({"NoSuchFont", "Liberation Sans"}));
}

TEST_F(Boxes, TypedNamesIgnoreCaseAndBlanks) {
    show();
    typeInto(font, "arial");
    EXPECT_EQ(questions, 0);
    // The name is kept as typed, not changed to the spelling of the installed font's row.
    EXPECT_EQ(font->Font(), "arial");
    EXPECT_EQ(recent().at(0), "arial");
    typeInto(font, "  DejaVu Serif  ");
    EXPECT_EQ(font->Font(), "DejaVu Serif");
    // A blank entry puts the accepted name back.
    typeInto(font, "   ");
    EXPECT_EQ(font->currentText(), "DejaVu Serif");
    EXPECT_EQ(fontEvents, QStringList({"arial", "DejaVu Serif"}));
}

TEST_F(Boxes, LeavingTheFontBoxAccepts) {
    show();
    font->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(font, "Liberation Serif");
    EXPECT_TRUE(fontEvents.isEmpty()) << "no event per keystroke";
    // Moving the focus away accepts the text just as Return does, with one event for the whole
    // name.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fontEvents, QStringList({"Liberation Serif"}));
}

TEST_F(Boxes, ValuesSetByCodeRaiseNothing) {
    show();
    font->setFont("Liberation Sans");
    size->setFontSize(16);
    EXPECT_EQ(font->currentText(), "Liberation Sans");
    EXPECT_EQ(font->currentIndex(), font->findText("Liberation Sans"));
    EXPECT_EQ(size->currentText(), "16");
    // 16 is not among the listed sizes, so the text shows it while no row is current; 24 is listed
    // and selects its row.
    EXPECT_EQ(size->currentIndex(), -1);
    size->setFontSize(24);
    EXPECT_EQ(size->currentIndex(), 5);
    EXPECT_TRUE(fontEvents.isEmpty());
    EXPECT_TRUE(sizeEvents.isEmpty());
    EXPECT_EQ(recent().at(0), "");
}

TEST_F(Boxes, SizeBoxTakesDigitsOnly) {
    show();
    EXPECT_EQ(size->count(), 9);
    EXPECT_EQ(size->itemText(0), "9");
    EXPECT_EQ(size->itemText(8), "72");
    size->setFontSize(12);
    // The letter and the dot are dropped while typing, which leaves 16, and Return accepts it with
    // a single event.
    typeInto(size, "1a.6");
    EXPECT_EQ(size->FontSize(), 16);
    EXPECT_EQ(size->currentText(), "16");
    EXPECT_EQ(size->currentIndex(), -1);
    EXPECT_EQ(sizeEvents, QList<int>({16}));
    // Return on the accepted size changes nothing.
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(sizeEvents.size(), 1);
    // The editing keys work as in any text field: select all and type over, move and delete.
    QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(size, Qt::Key_2);
    EXPECT_EQ(size->currentText(), "2");
    QTest::keyClick(size, Qt::Key_4);
    // The text is "24" and the caret now stands between the digits, so Backspace removes the 2 and
    // leaves "4".
    QTest::keyClick(size, Qt::Key_Left);
    QTest::keyClick(size, Qt::Key_Backspace);
    EXPECT_EQ(size->currentText(), "4");
}

TEST_F(Boxes, SizeBoxRefusesZeroAndHuge) {
    show();
    size->setFontSize(14);
    // Sizes run from 1 to 1000, so 0 and 1001 lie just outside. The last value doesn't even fit a
    // 32-bit int and must be refused, not wrapped round to some other size.
    for (const char* refused : {"0", "000", "1001", "99999999999"}) {
        typeInto(size, refused);
        EXPECT_EQ(size->FontSize(), 14) << refused;
        EXPECT_EQ(size->currentText(), "14") << refused;
    }
    // Cleared and left: the previous size comes back.
    size->setFocus();
    size->lineEdit()->clear();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(size->currentText(), "14");
    typeInto(size, "1000");
    pick(size, "48");
    // Neither the refused entries nor the cleared field raised an event, so the two accepted sizes
    // stand alone.
    EXPECT_EQ(sizeEvents, QList<int>({1000, 48}));
}

// Qt takes a single & in a menu text as the mark of a shortcut letter, so it is doubled for
// display while FontName() keeps the real name.
TEST(clsFontMenuItem, ShowsTheNameAsItIs) {
    clsFontMenuItem item(QStringLiteral("Fish & Chips"));
    EXPECT_EQ(item.text(), "Fish && Chips");
    EXPECT_EQ(item.FontName(), "Fish & Chips");
    EXPECT_TRUE(item.isEnabled());
    EXPECT_FALSE(item.Action()) << "reported as not handled";
}

} // namespace
