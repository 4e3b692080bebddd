// The update window's download: only an installer of the announced size, digest and a valid
// publisher signature is written (into a private folder) and handed to the system's opener.
#include "HttpsTestServer.h"

#include "services/InstallerVerifier.h"
#include "services/UpdateWindow.h"
#include "services/UpdaterSettings.h"
#include "support/Waiting.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An Ed25519 key pair made for the test run.
struct TestKey {
    // Holds both halves of the pair; the deleter frees the key with the test object.
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key{EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                       EVP_PKEY_free};

    QByteArray publicKey() const {
        QByteArray raw(32, '\0');
        // The size goes in as the room in the buffer and comes back as the bytes written. A raw
        // Ed25519 public key is 32 bytes long.
        size_t size = 32;
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()), &size);
        return raw;
    }
    QString sign(const QByteArray& content) const {
        std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // The digest stays null because Ed25519 does its own hashing. For the same reason the
        // content is signed in one call and not fed in pieces.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
        QByteArray signature(64, '\0');
        size_t size = 64;
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(content.constData()),
                       static_cast<size_t>(content.size()));
        // Base64, the text form in which the window takes the signature.
        return QString::fromLatin1(signature.toBase64());
    }
};

// Looks into subfolders and at hidden files too, so a partial download left in a private folder
// would be found.
QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Runs the real window against the local server, with its message, open and quit steps replaced by
// hooks that record the call. A test reads the result from messages, opened and quits.
class UpdateWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps a proxy named in the environment from taking the requests to the local server.
        qputenv("no_proxy", "127.0.0.1,localhost");
        HttpsTestServer::trust();
        // Downloads land below a temporary folder of this fixture, where a test can list them and
        // which is removed with it.
        UpdateWindow::temporaryBase = base.path();
        // The window now accepts signatures made with key; one made with another TestKey has to
        // fail.
        UpdateWindow::publicKey = key.publicKey();
        UpdateWindow::messageHook = [this](UpdateWindow&, const QString& m) { messages << m; };
        UpdateWindow::openHook = [this](const QString& path) {
            opened << path;
            // The window takes this as the opener's answer, so a test can play a failed launch by
            // setting openResult to false.
            return openResult;
        };
        UpdateWindow::quitHook = [this] { ++quits; };
        // 200 times 27 bytes, 5400 in all, so rows can announce one byte more or less.
        installer = QByteArray("#!/bin/sh\necho new Orlenta\n").repeated(200);
        server.put("/install.bin", installer);
        // The version the announced one is measured against: 5.1.0 is newer, 5.0.1 is not.
        QCoreApplication::setApplicationVersion("5.0.3");
    }
    void TearDown() override {
        QCoreApplication::setApplicationVersion(savedVersion);
        // The pointer is null when no window was made or it is already gone.
        if (window)
            window->close();
        // Handles what closing has posted while the fixture's members, which the hooks use, still
        // exist.
        QCoreApplication::processEvents();
    }
    // Shows the window for the installer as announced and clicks Install; waits for the end.
    void install(int length, const QString& md5, const QString& signature,
                 const QString& path = "/install.bin", const QString& version = "5.1.0") {
        window = UpdateWindow::instance();
        window->Init(version, server.url("/notes.html"), server.url(path), length, md5, signature);
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(testsupport::waitExposed(window));
        QTest::mouseClick(window->InstallButton, Qt::LeftButton);
        // A failure ends in a message and a success in an opened path, so either one ends the
        // wait. Both lists must be empty before the call, or it returns at once.
        ASSERT_TRUE(testsupport::waitUntil([this] { return !messages.isEmpty() || !opened.isEmpty(); }));
    }
    // The publisher's signature of a feed entry's version and its installer.
    static QString signedBy(const TestKey& signer, const QByteArray& bytes, const QString& version = "5.1.0") {
        // The signature covers the version together with the bytes, so a signed installer cannot
        // be announced under another version.
        return signer.sign(InstallerVerifier::signedText(version, bytes));
    }
    QString md5(const QByteArray& bytes) const {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }

    // Read when the fixture is built, before SetUp changes the version.
    const QString savedVersion = QCoreApplication::applicationVersion();
    TestKey key;
    QTemporaryDir base;
    HttpsTestServer server;
    QByteArray installer;
    // Becomes null by itself when the window is deleted.
    QPointer<UpdateWindow> window;
    QStringList messages;
    QStringList opened;
    bool openResult = true;
    int quits = 0;
};

} // namespace

TEST_F(UpdateWindowTest, GoodInstallerReachesTheOpener) {
    server.put("/pool/orlenta_5.1.0_amd64.deb", installer);
    // The digest is given in upper case while md5() makes lower case, so this passes only if the
    // comparison ignores case.
    install(installer.size(), md5(installer).toUpper(), signedBy(key, installer), "/pool/orlenta_5.1.0_amd64.deb");
    // Checked first, so that a refused download shows its reason and not just an empty list.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).fileName().toStdString(), "orlenta_5.1.0_amd64.deb") << "its own name";
    QFile written(opened[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), installer);
    // Written into a folder of its own, readable by the user alone.
    const QFileInfo folder(QFileInfo(opened[0]).path());
    // The file lies exactly one level down, as base/folder/orlenta_5.1.0_amd64.deb.
    EXPECT_EQ(folder.dir().path(), QDir(base.path()).path());
    EXPECT_EQ(folder.permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              0);
    EXPECT_EQ(quits, 1);
    // After a successful launch the window asks to quit and does not go back to its idle state.
    EXPECT_FALSE(window->InstallButton->isEnabled());
    EXPECT_EQ(window->InstallButton->text().toStdString(), "Downloading...");
    EXPECT_TRUE(window->bar->isVisible());
}

TEST_F(UpdateWindowTest, BadDownloadsAreNeverWritten) {
    TestKey other;
    QByteArray tampered = installer;
    // Replaces the "e" of the first "echo". The length stays 5400, so the size check passes and
    // the content check has to catch it.
    tampered[10] = 'X';
    server.put("/tampered.bin", tampered);
    struct Row {
        const char* name;
        qint64 length;
        QString md5;
        QString signature;
        QString path;
        std::string message;
        QString version = "5.1.0"; // the feed entry's
    };
    const std::string size = "Failed to download file. We got less bytes than we should.";
    // A bad signature or a version that is not newer gives this text too, not only a wrong digest.
    const std::string checksum = "Failed to download file. The file does not match the checksum.";
    // An empty digest skips the MD5 comparison but not the signature check. An announced length of
    // 0 is refused, not taken as unknown, and 203 is Qt's code for content not found. The last two
    // rows carry a signature that fits their version, and are refused because 5.0.1 and 5.0.3 are
    // not newer than the running 5.0.3.
    const std::vector<Row> rows = {
        {"tampered, no digest", tampered.size(), "", signedBy(key, installer), "/tampered.bin", checksum},
        {"wrong signer", installer.size(), md5(installer), signedBy(other, installer), "/install.bin", checksum},
        {"no signature", installer.size(), "", "", "/install.bin", checksum},
        {"signature not Base64", installer.size(), "", "!!!", "/install.bin", checksum},
        {"wrong digest", installer.size(), md5(tampered), signedBy(key, installer), "/install.bin", checksum},
        {"one byte more than announced", installer.size() - 1, "", signedBy(key, installer), "/install.bin", size},
        {"one byte less than announced", installer.size() + 1, "", signedBy(key, installer), "/install.bin", size},
        {"no length in the feed", 0, "", signedBy(key, installer), "/install.bin", size},
        {"not found", installer.size(), "", signedBy(key, installer), "/missing.bin",
         "Download failed with a network error: 203"},
        {"signed for another version", installer.size(), "", signedBy(key, installer, "5.0.1"), "/install.bin",
         checksum},
        {"bytes alone signed", installer.size(), "", key.sign(installer), "/install.bin", checksum},
        {"older installer replayed", installer.size(), "", signedBy(key, installer, "5.0.1"), "/install.bin",
         checksum, "5.0.1"},
        {"the running version again", installer.size(), "", signedBy(key, installer, "5.0.3"), "/install.bin",
         checksum, "5.0.3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the previous row's message would end the wait in install() at once.
        messages.clear();
        install(static_cast<int>(row.length), row.md5, row.signature, row.path, row.version);
        // Joined, so a second message in the same row would fail the comparison too.
        EXPECT_EQ(messages.join('|').toStdString(), row.message);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(filesBelow(base.path()).isEmpty()) << filesBelow(base.path()).join(' ').toStdString();
        // An open window would be returned again by instance(), so this one is closed before the
        // next row asks.
        window->close();
        QCoreApplication::processEvents();
    }
    // Checked once for the whole table, as the count is not reset between rows.
    EXPECT_EQ(quits, 0);
}

TEST_F(UpdateWindowTest, OnlyHttpsIsFetched) {
    // Plays a version that was already announced, which a quiet check would pass over. The failed
    // download has to empty it.
    UpdaterSettings::setLastUpdateVersion("5.1.0");
    window = UpdateWindow::instance();
    window->Init("5.1.0", "", "http://127.0.0.1/install.bin", installer.size(), "", signedBy(key, installer));
    QTest::mouseClick(window->InstallButton, Qt::LeftButton);
    // The refusal comes during the click, so there is nothing to wait for. 301 is Qt's code for an
    // unknown protocol.
    EXPECT_EQ(messages.join('|').toStdString(), "Download failed with a network error: 301");
    EXPECT_EQ(server.requests, 0);
    EXPECT_EQ(UpdaterSettings::LastUpdateVersion().toStdString(), "") << "a network error announces again";
}

TEST_F(UpdateWindowTest, FailedLaunchSaysSo) {
    // The download passes its checks and only the opener fails, so the application must stay open.
    openResult = false;
    install(installer.size(), "", signedBy(key, installer));
    EXPECT_EQ(messages.join('|').toStdString(), "Failed to launch the updater. Error 1");
    EXPECT_EQ(quits, 0);
}

TEST_F(UpdateWindowTest, LabelProgressAndSecondAnnouncement) {
    window = UpdateWindow::instance();
    // Nothing is downloaded here: the test calls the progress handler itself, so the address is
    // never used.
    window->Init("5.1.0", "", "https://127.0.0.1/x", 10, "", "");
    EXPECT_EQ(window->StaticText1->text().toStdString(), "An Update was found: 5.1.0");
    EXPECT_EQ(window->windowTitle().toStdString(), "Update found");
    // The window has not been shown, so isVisible() would be false in any case. isVisibleTo() asks
    // whether the bar would show along with its window.
    EXPECT_FALSE(window->bar->isVisibleTo(window));
    window->sock_ReceiveProgress(512, 2048);
    // 512 of 2048 bytes is 25 percent.
    EXPECT_EQ(window->bar->value(), 25);
    window->sock_ReceiveProgress(512, 0);
    EXPECT_EQ(window->bar->maximum(), 0) << "an unknown total shows a busy bar";
    // Puts the button in the state of a running download. A second announcement must change the
    // text and the length but not enable the button, or a second download could be started.
    window->InstallButton->setEnabled(false);
    EXPECT_EQ(UpdateWindow::instance(), window.data()) << "one window at a time";
    window->Init("5.2.0", "", "https://127.0.0.1/y", 20, "", "");
    EXPECT_EQ(window->StaticText1->text().toStdString(), "An Update was found: 5.2.0");
    EXPECT_FALSE(window->InstallButton->isEnabled());
    EXPECT_EQ(window->DownloadLength, 20);
}

TEST(InstallerVerifierTest, RejectsMalformedInput) {
    TestKey key;
    const QByteArray content = "payload";
    EXPECT_TRUE(InstallerVerifier::verify(content, key.sign(content), key.publicKey()));
    EXPECT_FALSE(InstallerVerifier::verify(content + "x", key.sign(content), key.publicKey()));
    // 31 bytes, one short of an Ed25519 public key.
    EXPECT_FALSE(InstallerVerifier::verify(content, key.sign(content), key.publicKey().left(31)));
    // 20 Base64 characters decode to 15 bytes, where a signature has 64.
    EXPECT_FALSE(InstallerVerifier::verify(content, key.sign(content).left(20), key.publicKey()));
    // Without a key nothing verifies, even content with a good signature.
    EXPECT_FALSE(InstallerVerifier::verify(content, key.sign(content), QByteArray()));
}
