// The update checker against a local HTTPS server: feeds walked to a window, a message, or
// nothing; the version rule and the host part of an address.
#include "HttpsTestServer.h"

#include "services/UpdaterEngine.h"
#include "services/UpdaterSettings.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The language goes in as given, blanks included, so a row can test how strictly it is compared.
// Items may be an empty string, one item or several in a row.
QByteArray feed(const QByteArray& language, const QByteArray& items) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">\n"
           "<channel><title>Orlenta</title><language>" +
           language + "</language>\n" + items + "</channel></rss>\n";
}

// The length, digest and signature are fixed marks that must turn up unchanged in the window
// outcome. The installer address is never fetched, so it needs no port.
QByteArray item(const QByteArray& version) {
    return "<item><title>Orlenta " + version +
           "</title><description>https://127.0.0.1/notes.html</description>"
           "<enclosure urlWin32=\"https://127.0.0.1/install.bin\" sparkle:version=\"" +
           version + "\" lengthWin32=\"1234\" MD5Win32=\"abc\" sparkle:edSignature=\"c2ln\"/></item>\n";
}

// Records what a search leads to as text, "message: ..." or "window: ...", in the order it
// happens. The hooks are static and capture this fixture, so TearDown must put the old ones back
// before the fixture is gone.
class UpdaterEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("no_proxy", "127.0.0.1,localhost");
        HttpsTestServer::trust();
        // Saved before the next line overwrites it. The tests count 5.0.3 as the running version.
        savedVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion("5.0.3");
        savedMessage = UpdaterEngine::messageHook;
        savedShow = UpdaterEngine::showUpdateHook;
        savedLog = UpdaterEngine::logHook;
        UpdaterEngine::messageHook = [this](const QString& m) {
            outcome.push_back("message: " + m.toStdString());
        };
        UpdaterEngine::showUpdateHook = [this](const QString& version, const QString& notes,
                                               const QString& url, int length, const QString& md5,
                                               const QString& signature) {
            // The first call fills %1 to %3 and the second, for the number, the lowest one left,
            // %4. The last call fills %5 and %6.
            outcome.push_back(QString("window: %1 %2 %3 %4 %5 %6")
                                  .arg(version, notes, url)
                                  .arg(length)
                                  .arg(md5, signature)
                                  .toStdString());
        };
        UpdaterEngine::logHook = [this](const QString& line) { log.push_back(line.toStdString()); };
        // With the flag off, Init would only set it and search nothing, and each test that waits
        // for an outcome would time out.
        UpdaterSettings::setSecondLaunchFlag(true);
        // A version stored by an earlier test would keep a quiet check from announcing the same
        // one.
        UpdaterSettings::setLastUpdateVersion("");
    }
    void TearDown() override {
        QCoreApplication::setApplicationVersion(savedVersion);
        UpdaterEngine::messageHook = savedMessage;
        UpdaterEngine::showUpdateHook = savedShow;
        UpdaterEngine::logHook = savedLog;
    }
    // Waits for the search's first outcome (a message or a window), at most 20 s.
    bool waitForOutcome() {
        return testsupport::waitUntil([this] { return !outcome.empty(); });
    }
    // Compares whole lines, so the caller has to give the exact text.
    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    HttpsTestServer server;
    std::vector<std::string> outcome;
    std::vector<std::string> log;

private:
    QString savedVersion;
    std::function<void(const QString&)> savedMessage;
    std::function<void(const QString&, const QString&, const QString&, int, const QString&, const QString&)>
        savedShow;
    std::function<void(const QString&)> savedLog;
};

} // namespace

TEST_F(UpdaterEngineTest, FeedsGiveTheirOutcome) {
    // If the port could not be opened, each row would fail with a network message, so the test
    // stops here.
    ASSERT_TRUE(server.listening());
    struct Row {
        const char* name;
        QByteArray feed;
        std::string outcome;
    };
    // Measured against 5.0.3, an equal version and an older one give different messages. A
    // language of " en" with a line break does not count as "en", since the text is not trimmed.
    // An item without an enclosure is skipped and the next one is still read, and a newer item
    // after the current version opens the window without a message first.
    const std::vector<Row> rows = {
        {"newer", feed("en", item("5.1.0")),
         "window: 5.1.0 https://127.0.0.1/notes.html https://127.0.0.1/install.bin 1234 abc c2ln"},
        {"equal", feed("en", item("5.0.3")), "message: You have the current version."},
        {"older", feed("en", item("5.0.1")), "message: Failed to find an update."},
        {"other language", feed("de", item("6.0")), "message: Failed to find an update."},
        {"language with blanks", feed(" en\n", item("6.0")), "message: Failed to find an update."},
        {"missing enclosure is passed over", feed("en", "<item><title>x</title></item>" + item("5.2")),
         "window: 5.2 https://127.0.0.1/notes.html https://127.0.0.1/install.bin 1234 abc c2ln"},
        {"current version then newer: no message", feed("en", item("5.0.3") + item("5.1")),
         "window: 5.1 https://127.0.0.1/notes.html https://127.0.0.1/install.bin 1234 abc c2ln"},
        {"malformed XML", "<rss><channel><language>en</language><item>",
         "message: Failed to find an update."},
        {"no rss at all", "<feed/>", "message: Failed to find an update."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        outcome.clear();
        // Replaces the previous row's feed under the same path.
        server.put("/downloads/orlenta5/appcast.xml", row.feed);
        // The second argument says whether to run the check, the third whether the user asked for
        // it. Messages for a search that finds nothing need the third to be true.
        UpdaterEngine::Init(server.url("/downloads/orlenta5/appcast.xml"), true, true);
        ASSERT_TRUE(waitForOutcome());
        // Gives a second outcome the chance to arrive; the comparison with a one-element list
        // would then fail.
        QCoreApplication::processEvents();
        EXPECT_EQ(outcome, std::vector<std::string>{row.outcome});
        // An announced version is stored; the user's check emptied the old one first.
        const std::string shown =
            row.outcome.rfind("window: ", 0) == 0 ? row.outcome.substr(8, row.outcome.find(' ', 8) - 8) : "";
        EXPECT_EQ(UpdaterSettings::LastUpdateVersion().toStdString(), shown);
    }
}

// A quiet check announces a version once and says nothing otherwise.
TEST_F(UpdaterEngineTest, QuietCheckAnnouncesOnce) {
    server.put("/feed.xml", feed("en", item("5.1.0")));
    // Not asked for by the user, so the stored version is kept and compared. It is still empty
    // here, and 5.1.0 is announced.
    UpdaterEngine::Init(server.url("/feed.xml"), true, false);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(UpdaterSettings::LastUpdateVersion().toStdString(), "5.1.0");

    outcome.clear();
    // The first search has logged "checksum: abc" as well; left in place, it would end the next
    // wait at once.
    log.clear();
    UpdaterEngine::Init(server.url("/feed.xml"), true, false);
    // A silent check leaves no outcome to wait for, so the log shows that the feed was read.
    ASSERT_TRUE(testsupport::waitUntil([this] { return logged("checksum: abc"); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(outcome.empty());
    // The announced and the stored version are equal, which is why no window came, although 5.1.0
    // is newer than 5.0.3.
    EXPECT_TRUE(logged("New Version: 5.1.0, LastUpdateVersion: 5.1.0, My Version: 5.0.3"));
}

TEST_F(UpdaterEngineTest, NetworkFailuresSaySoWhenAsked) {
    // Not https: refused before any request.
    UpdaterEngine::Init("http://127.0.0.1/feed.xml", true, true);
    // Compared without waiting: the refusal is reported before Init returns.
    EXPECT_EQ(outcome, std::vector<std::string>{"message: Could not reach the update server."});

    // Nobody listens there.
    outcome.clear();
    UpdaterEngine::Init("https://127.0.0.1:1/feed.xml", true, true);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome, std::vector<std::string>{"message: Could not reach the update server."});

    // A host that does not resolve.
    outcome.clear();
    // The .invalid domain is reserved and never resolves. A failed host lookup is reported as a
    // missing connection, unlike the refused connection above.
    UpdaterEngine::Init("https://no-such-host.invalid/feed.xml", true, true);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome, std::vector<std::string>{"message: No Internet connection available."});
    EXPECT_EQ(server.requests, 0);
}

TEST_F(UpdaterEngineTest, FirstCheckSearchesNothing) {
    // An empty stored value reads as false, the state before the first check.
    UpdaterSettings::SavePrefValue("SecondLaunchFlag", "");
    EXPECT_FALSE(UpdaterSettings::SecondLaunchFlag());
    server.put("/feed.xml", feed("en", item("9.0")));
    // Both arguments are true and a newer version is on offer, so only the flag can hold the
    // search back. The call turns the flag on for the next one.
    UpdaterEngine::Init(server.url("/feed.xml"), true, true);
    EXPECT_TRUE(UpdaterSettings::SecondLaunchFlag());
    EXPECT_EQ(UpdaterSettings::LoadPrefValue("SecondLaunchFlag").toStdString(), "true");
    // A check that is not run leaves the flag alone.
    UpdaterSettings::setSecondLaunchFlag(false);
    UpdaterEngine::Init(server.url("/feed.xml"), false, true);
    EXPECT_FALSE(UpdaterSettings::SecondLaunchFlag());
    // Runs pending events first, so an outcome already queued would be seen.
    QTest::qWait(0);
    EXPECT_TRUE(outcome.empty());
    EXPECT_EQ(server.requests, 0);
}

TEST_F(UpdaterEngineTest, UnconfiguredFeedSaysSoWhenAsked) {
    // Needs a build without a feed address; with one, the calls below would start a real search.
    if (!UpdaterEngine::feedAddress().isEmpty())
        GTEST_SKIP() << "this build has an update feed";
    QString stored;
    // The replacement writes to a local variable by reference, so the old function is put back
    // before the test returns. No ASSERT stands between the two, as it could leave the test early.
    auto saved = UpdaterSettings::storeSoftwareUpdateLastCheck;
    UpdaterSettings::storeSoftwareUpdateLastCheck = [&](const QString& when) { stored = when; };
    // A quiet check says nothing about the missing address.
    UpdaterEngine::HandleCheckForUpdates(false);
    EXPECT_TRUE(outcome.empty());
    UpdaterEngine::HandleCheckForUpdates(true);
    UpdaterSettings::storeSoftwareUpdateLastCheck = saved;
    // One message in all, from the call made for the user.
    EXPECT_EQ(outcome.size(), 1u);
    EXPECT_NE(outcome[0].find("not configured"), std::string::npos);
    // 10 characters for the date, one blank and 8 for the time.
    EXPECT_EQ(stored.size(), 19) << stored.toStdString(); // "yyyy-MM-dd HH:mm:ss"
}

TEST(UpdaterEngineRules, VersionIsNewer) {
    struct Row {
        const char* reference;
        const char* candidate;
        bool newer;
    };
    // Parts are compared as numbers, so 5.10 is newer than 5.9, although it sorts before it as
    // text. With equal leading parts the longer version wins, even if the extra part is 0: 5.0.0
    // is newer than 5.0. An empty candidate is never newer. 4294967296 is 2 to the power of 32,
    // which would wrap to 0 in 32 bits and make 1 look newer.
    const Row rows[] = {
        {"5.0", "5.0.1", true},
        {"5.0.1", "5.0", false},
        {"5.0", "5.0.0", true},
        {"5.0.0", "5.0", false},
        {"5.9", "5.10", true},
        {"1.2b3", "1.2.3", false},
        {"", "0", true},
        {"", "", false},
        {"abc", "def", false},
        {"5.0.3", "", false},
        {"4294967296", "1", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(UpdaterEngine::VersionIsNewer(row.reference, row.candidate), row.newer)
            << row.reference << " vs " << row.candidate;
}

TEST(UpdaterEngineRules, FindDomainName) {
    EXPECT_EQ(
        UpdaterEngine::findDomainName("https://example.com/downloads/orlenta5/appcast.xml").toStdString(),
        "example.com");
    // The port stays with the host; only the path is cut off.
    EXPECT_EQ(UpdaterEngine::findDomainName("https://example.com:8443/a").toStdString(), "example.com:8443");
    EXPECT_EQ(UpdaterEngine::findDomainName("https://example.com").toStdString(), "example.com");
    // Without a scheme no host is recognised and the result is empty, not the text before the
    // slash.
    EXPECT_EQ(UpdaterEngine::findDomainName("example.com/a").toStdString(), "");
}
