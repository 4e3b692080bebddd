// The bug reporter: the error dialog's texts, the report window driven by the keyboard and
// mouse, and the mailto: address it hands to the mail program.
#include "platform/RuntimeException.h"
#include "platform/StackTrace.h"
#include "services/FLM_clsBugReporter.h"
#include "services/FLM_winBugReporter.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Runs `act` on the report window once it is shown modally.
void whenWindowShows(std::function<void(FLM_winBugReporter&)> act) {
    // Must be called before Report, which does not return while its modal window is open. The zero
    // timer waits in the event queue and fires once that window runs its own event loop. `act` is
    // copied, since this function has returned by then, and it has to end the window, or Report
    // never comes back.
    QTimer::singleShot(0, [act] {
        auto* window = qobject_cast<FLM_winBugReporter*>(QApplication::activeModalWidget());
        if (!window) {
            ADD_FAILURE() << "no report window";
            return;
        }
        act(*window);
    });
}

class FLM_BugReporterTest : public ::testing::Test {
protected:
    // The hooks and the application's name and version are shared by the whole process, so the old
    // values are kept here and put back in TearDown. With the hooks replaced, no real dialog
    // appears and no mail program starts.
    void SetUp() override {
        savedError = FLM_clsBugReporter::errorMessageHook;
        savedOpen = FLM_clsBugReporter::openUrlHook;
        savedAlert = FLM_winBugReporter::noDescriptionHook;
        savedName = QCoreApplication::applicationName();
        savedVersion = QCoreApplication::applicationVersion();
        // Fixed values, so that the expected subject does not depend on how the test program was
        // built.
        QCoreApplication::setApplicationName("Orlenta");
        QCoreApplication::setApplicationVersion("5.0.3");
        FLM_clsBugReporter::errorMessageHook = [this](const QString& m, const QString& e) {
            dialogs.push_back(m.toStdString() + " / " + e.toStdString());
            return choice;
        };
        FLM_clsBugReporter::openUrlHook = [this](const QUrl& url) {
            opened.push_back(url);
            // Tells the reporter that the address was accepted.
            return true;
        };
        FLM_winBugReporter::noDescriptionHook = [this] {
            ++alerts;
            return alertAnswer;
        };
        reporter.sCompanyName = "Brennick Quillworks, Inc.";
        reporter.sProductName = "Orlenta 5.0.3";
        reporter.sEmailAddress = "support@example.com";
    }
    void TearDown() override {
        FLM_clsBugReporter::errorMessageHook = savedError;
        FLM_clsBugReporter::openUrlHook = savedOpen;
        FLM_winBugReporter::noDescriptionHook = savedAlert;
        QCoreApplication::setApplicationName(savedName);
        QCoreApplication::setApplicationVersion(savedVersion);
    }

    FLM_clsBugReporter reporter;
    // 3 goes on to the report window, which the mailto test relies on; 1 stands for "OK" and ends
    // there.
    int choice = 3;
    // 2 sends without a description, 1 goes back to the window.
    int alertAnswer = 2;
    int alerts = 0;
    std::vector<std::string> dialogs;
    std::vector<QUrl> opened;

private:
    std::function<int(const QString&, const QString&)> savedError;
    std::function<bool(const QUrl&)> savedOpen;
    std::function<int()> savedAlert;
    QString savedName, savedVersion;
};

} // namespace

TEST_F(FLM_BugReporterTest, ErrorDialogNamesTheExceptionAndPlace) {
    choice = 1; // "OK": nothing more
    reporter.Report(NilObjectException("nil control"), "UnhandledException", "", {});
    reporter.Report(OutOfBoundsException("x"), "BeginPrompting", "while starting", {});
    reporter.Report(std::logic_error("plain C++"), "UnhandledException", "", {});
    // The extra text follows after a full stop and two blanks, and only when there is one: the
    // first and third reports pass an empty text and end with the place. The project's exceptions
    // appear by bare class name, the standard one with its std:: prefix.
    EXPECT_EQ(
        dialogs,
        (std::vector<std::string>{
            "An Unknown Error Occurred / NilObjectException occurred in UnhandledException",
            "An Unknown Error Occurred / OutOfBoundsException occurred in BeginPrompting.  while starting",
            "An Unknown Error Occurred / std::logic_error occurred in UnhandledException"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(FLM_BugReporterTest, DetailsPutTheFirstStackLineAfterTheMessage) {
    // The layout is number, colon, message, then each frame with a line end after it. Nothing
    // separates the message from the first frame, so "boom" and "A" run together as "boomA".
    EXPECT_EQ(FLM_clsBugReporter::Details(5, "boom", {"A", "B"}).toStdString(), "5: boomA\nB\n");
    // Frames in the symbol form go through the stack cleaner; start-up frames drop out.
    EXPECT_EQ(
        FLM_clsBugReporter::Details(0, "m", {"Runtime._RuntimeRun%%", "X.Y%%o<X>", "FTDocument::getRTF()"})
            .toStdString(),
        "0: mSub X.Y()\nFTDocument::getRTF()\n");
    // Without frames there is no line end either.
    EXPECT_EQ(FLM_clsBugReporter::Details(0, "m", {}).toStdString(), "0: m");
}

// The whole road: the window is filled in by typing, the button clicked, and the mail
// program receives an address whose parts decode to the report.
TEST_F(FLM_BugReporterTest, MailtoCarriesSubjectAndBody) {
    // Copied out by the callback because the window no longer exists when Report returns.
    QString message;
    whenWindowShows([&](FLM_winBugReporter& w) {
        message = w.stMessage->text();
        // The typed text holds "&", "?" and blanks on purpose: left raw, they would split the
        // address or cut the description short.
        QTest::keyClicks(w.userDescription, "I pressed Play & it crashed?");
        QTest::mouseClick(w.ok, Qt::LeftButton);
    });
    reporter.Report(TypeMismatchException("bad type"), "UnhandledException", "",
                    {"A.b%%o<A>", "libfoo.so+0x10"});
    EXPECT_EQ(message.toStdString(),
              "Orlenta 5.0.3 has encountered a serious error.  Please e-mail Brennick Quillworks, Inc. with "
              "details "
              "of how and where this problem occurred, so that it can be fixed in a future release.");
    ASSERT_EQ(opened.size(), 1u);
    const QUrl& url = opened[0];
    EXPECT_EQ(url.scheme().toStdString(), "mailto");
    EXPECT_EQ(url.path().toStdString(), "support@example.com");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded).toStdString(), "Orlenta:v5.0.3Bug_Report");
    // GetSystemInformation is called a second time here, so the comparison holds only if it gives
    // the same text on each call.
    const QString expected = "RuntimeException: TypeMismatchException\nLocation: UnhandledException\n\n" +
                             FLM_winBugReporter::GetSystemInformation() +
                             "\n\nUser description: I pressed Play & it crashed?\n\nStack: \n"
                             "0: bad typeSub A.b()\nlibfoo.so+0x10\n\n\n\nOther Messages: ";
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded).toStdString(), expected.toStdString());
    // Every part stays one component: no raw blank, "&", "?" or line end leaks out of it.
    const QString encoded = QString::fromLatin1(url.toEncoded());
    // The one "&" stands between subject and body, and the one "?" begins the query. Those typed
    // by the user must be in the address as %26 and %3F.
    EXPECT_EQ(encoded.count('&'), 1) << encoded.toStdString();
    EXPECT_EQ(encoded.count('?'), 1) << encoded.toStdString();
    EXPECT_FALSE(encoded.contains(' ') || encoded.contains('\n'));
}

TEST_F(FLM_BugReporterTest, EmptyDescriptionAsksOnceAndSubmitSends) {
    // "Cancel" in the alert: back to the window, which the user then leaves with Escape.
    alertAnswer = 1;
    whenWindowShows([&](FLM_winBugReporter& w) {
        // A description made only of blanks counts as empty and raises the alert.
        QTest::keyClicks(w.userDescription, "   ");
        QTest::mouseClick(w.ok, Qt::LeftButton);
        // The alert hook runs inside the click, so its answer has already been acted on at this
        // point.
        EXPECT_TRUE(w.isVisible()) << "the window stays after Cancel in the alert";
        // Ends the modal window; without it Report would wait for ever.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    reporter.Report("Title", "Where", "Stack");
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(opened.empty());

    // "Submit": the three blanks go out as typed.
    alertAnswer = 2;
    whenWindowShows([&](FLM_winBugReporter& w) {
        QTest::keyClicks(w.userDescription, "   ");
        QTest::mouseClick(w.ok, Qt::LeftButton);
    });
    reporter.Report("Title", "Where", "Stack");
    // The counter runs over both halves: one alert from the cancelled try and one from this one.
    EXPECT_EQ(alerts, 2);
    ASSERT_EQ(opened.size(), 1u);
    const QString body = QUrlQuery(opened[0]).queryItemValue("body", QUrl::FullyDecoded);
    EXPECT_TRUE(body.startsWith("Title\nLocation: Where\n\n")) << body.toStdString();
    // There are four blanks after the colon: one from the layout and the three that were typed, so
    // the description is not trimmed.
    EXPECT_TRUE(body.contains("\n\nUser description:    \n\nStack: \nStack\n\n\nOther Messages: "))
        << body.toStdString();
}

// Leaving by the button, with text already typed, and closing the window directly both drop the
// report. The alert about a missing description belongs to sending, so it must not appear here.
TEST_F(FLM_BugReporterTest, CancelAndCloseSendNothing) {
    whenWindowShows([](FLM_winBugReporter& w) {
        QTest::keyClicks(w.userDescription, "text");
        QTest::mouseClick(w.cancel, Qt::LeftButton);
    });
    reporter.Report("T", "E", "D");
    whenWindowShows([](FLM_winBugReporter& w) { w.close(); });
    reporter.Report("T", "E", "D");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(alerts, 0);
}

// Report is called where an error is already being handled, so an exception of its own would put a
// second failure on top of the first. The hook throws to play a dialog that cannot be shown. No
// window is scripted, so the throw has to end the report before a modal one opens.
TEST_F(FLM_BugReporterTest, ReportNeverThrows) {
    FLM_clsBugReporter::errorMessageHook = [](const QString&, const QString&) -> int {
        throw RuntimeException("dialog failed");
    };
    EXPECT_NO_THROW(reporter.Report(RuntimeException("x"), "UnhandledException", ""));
    EXPECT_NO_THROW(reporter.Report("T", "E", "D"));
}

TEST_F(FLM_BugReporterTest, SubjectAndEncoding) {
    // Blanks are taken out of the product name, and the three numbers are joined with dots.
    EXPECT_EQ(FLM_winBugReporter::subject("Orlenta Pro X", 5, 0, 3).toStdString(),
              "OrlentaProX:v5.0.3Bug_Report");
    EXPECT_EQ(FLM_winBugReporter::EncodeURL("").toStdString(), "");
    // Characters outside the plain set are written as % and two hex digits for each UTF-8 byte, so
    // the last letter, stored as c3 a9, takes two groups. The "%" itself becomes %25, or decoding
    // would misread it.
    EXPECT_EQ(FLM_winBugReporter::EncodeURL("a b&c?d=e#f%\n\xc3\xa9").toStdString(),
              "a%20b%26c%3Fd%3De%23f%25%0A%C3%A9");
    EXPECT_EQ(FLM_winBugReporter::typeOfCPU(268).toStdString(), "G4");
    // A code that is not known gives a fixed word, so the report always has something to show for
    // the processor.
    EXPECT_EQ(FLM_winBugReporter::typeOfCPU(999).toStdString(), "unknown");
    // The values differ from machine to machine, so only the layout is checked.
    const QString info = FLM_winBugReporter::GetSystemInformation();
    EXPECT_TRUE(info.startsWith("OS version: ")) << info.toStdString();
    EXPECT_TRUE(info.contains("\n\nCPU type: ")) << info.toStdString();
    // The report's body adds its own blank line after this text, so a line end here would widen
    // the gap.
    EXPECT_FALSE(info.endsWith('\n'));
}

// The stack of a report is the caller's, demangled C++ names.
TEST(StackTraceTest, FramesAreDemangled) {
    const QStringList frames = captureStack();
    ASSERT_FALSE(frames.isEmpty());
    // GoogleTest turns each test into a class named suite_test_Test whose TestBody holds the code,
    // so this very function must be in the stack under its readable name.
    EXPECT_TRUE(frames.join('\n').contains("StackTraceTest_FramesAreDemangled_Test::TestBody()"))
        << frames.join('\n').toStdString();
    EXPECT_EQ(demangle("_ZN3Foo3barEv").toStdString(), "Foo::bar()");
    // A name that is not a mangled one comes back unchanged, so plain C functions keep their
    // names.
    EXPECT_EQ(demangle("plain").toStdString(), "plain");
}
