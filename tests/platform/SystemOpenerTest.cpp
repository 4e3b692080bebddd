// The desktop's opener: a file handed to it, and its failures.
#include "platform/SystemOpener.h"
#include "support/FakeDesktopOpener.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each body is the shell code run as the opener. A non-zero exit status or death by a signal
// counts as failure, reported once.
TEST(SystemOpener, FailureIsTheOpenersEnd) {
    const struct {
        const char* name;
        const char* body;
        bool fails;
    } openers[] = {
        {"handed to a viewer", "exit 0", false},
        {"no method available", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", true},
        {"error status", "exit 4", true},
        {"killed", "kill -9 $$", true},
    };
    for (const auto& opener : openers) {
        FakeDesktopOpener fake(opener.body);
        int failures = 0;
        SystemOpener::open("/tmp/some file.pdf", [&] { ++failures; });
        // open returns without waiting, so the opener still counts as running here.
        EXPECT_EQ(SystemOpener::running(), 1) << opener.name;
        ASSERT_TRUE(testsupport::waitUntil([] { return SystemOpener::running() == 0; })) << opener.name;
        // Delivers callbacks still queued after the process has ended, so a late or repeated
        // report is counted.
        QApplication::processEvents();
        EXPECT_EQ(failures, opener.fails ? 1 : 0) << opener.name;
        // The space in the name must not split it into two arguments.
        EXPECT_EQ(fake.files(), QStringList{"/tmp/some file.pdf"}) << opener.name;
    }
}

TEST(SystemOpener, NoOpenerIsAFailure) {
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    // With an empty directory as the whole PATH, no opener can be found. It is put back before the
    // checks.
    qputenv("PATH", empty.path().toLocal8Bit());
    int failures = 0;
    SystemOpener::open("/tmp/help.pdf", [&] { ++failures; });
    qputenv("PATH", path);
    EXPECT_EQ(failures, 0) << "reported on the event loop, not within the call";
    QApplication::processEvents();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(SystemOpener::running(), 0);
}
