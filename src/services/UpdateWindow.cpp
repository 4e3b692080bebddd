/*
 * Offers an update, downloads it and starts its installer. Init stores the feed entry's data and
 * shows the window, and the Install button fetches the file into memory. SockPageReceived then
 * checks length, checksum, signature and version in turn, and what passes is written to a new
 * folder, handed to the system's opener, and followed by quitting. A failed step shows a message
 * and stops there. One window exists at a time, and it deletes itself when closed, so callers get
 * it from instance().
 */
#include "services/UpdateWindow.h"

#include "platform/HttpClient.h"
#include "services/InstallerVerifier.h"
#include "services/UpdaterEngine.h"
#include "services/UpdaterSettings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Translates at the time of the call, so the constants below stay plain source texts and follow
// the translator then installed.
QString tr_(const char* text) {
    return QCoreApplication::translate("UpdateWindow", text);
}

const char* const kUpdateWindowTitle = "Update found";
// The "%" in these texts is a place marker filled by a plain replace, so a translation must keep
// it.
const char* const kNewUpdateFound = "An Update was found: %";
const char* const kInstall = "Install";
const char* const kCancel = "Cancel";
const char* const kDownloadingDots = "Downloading...";
const char* const kFailedToDownloadFile = "Failed to download file. We got less bytes than we should.";
const char* const kFailedToDownloadFile2 = "Failed to download file. The file does not match the checksum.";
const char* const kFailedToWriteUpdater = "Failed to write the updater to disc. No update was installed. ";
const char* const kFailedToLaunchUpdater = "Failed to launch the updater. Error %";
const char* const kNetworkError = "Download failed with a network error: %";

bool isHttps(const QString& address) {
    // Strict parsing rejects malformed addresses instead of repairing them. QUrl lowers the
    // scheme, so "HTTPS" passes too.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// Release notes are shown as they are: no scripts (QTextBrowser runs none) and nothing
// fetched from elsewhere.
class NotesBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // The browser asks here for images and style sheets that the notes name; each request gets an
    // empty answer.
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

// The guarded pointer turns null when the window is destroyed, which is how instance() knows to
// build a new one after a close.
QPointer<UpdateWindow>& current() {
    static QPointer<UpdateWindow> window;
    return window;
}

} // namespace

std::function<void(UpdateWindow&, const QString&)> UpdateWindow::messageHook = [](UpdateWindow& w,
                                                                                  const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, &w);
    box.setTextFormat(Qt::PlainText);
    box.exec();
};
QString UpdateWindow::temporaryBase;
QByteArray UpdateWindow::publicKey;
std::function<bool(const QString&)> UpdateWindow::openHook = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
};
std::function<void()> UpdateWindow::quitHook = [] { QCoreApplication::exit(0); };

UpdateWindow* UpdateWindow::instance() {
    // The window owns itself, so callers should ask again rather than keep the pointer past a
    // close.
    if (!current())
        current() = new UpdateWindow();
    return current();
}

UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      sock(std::make_unique<HttpClient>()), notes(std::make_unique<HttpClient>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr_(kUpdateWindowTitle));
    resize(600, 400);
    setMinimumSize(64, 64);

    StaticText1 = new QLabel(tr_(kNewUpdateFound), this);
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setGeometry(20, 14, 560, 20);
    web = new NotesBrowser(this);
    // A click on a link does not navigate away from the notes.
    web->setOpenLinks(false);
    web->setGeometry(20, 46, 560, 302);
    bar = new QProgressBar(this);
    bar->setGeometry(20, 360, 186, 20);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->hide();
    CancelButton = new QPushButton(tr_(kCancel), this);
    CancelButton->setGeometry(360, 360, 104, 20);
    InstallButton = new QPushButton(tr_(kInstall), this);
    InstallButton->setGeometry(476, 360, 104, 20);
    InstallButton->setDefault(true);
    setTabOrder(InstallButton, CancelButton);

    connect(InstallButton, &QPushButton::clicked, this, [this] { InstallButton_Action(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    sock->ReceiveProgress = [this](qint64 received, qint64 total) { sock_ReceiveProgress(received, total); };
    sock->PageReceived = [this](const QByteArray& content, int) { SockPageReceived(content); };
    // A reply over the limit passed to get() is reported as a wrong length, not as a network error
    // with a number.
    sock->Error = [this](int code) {
        if (code == HttpClient::kTooLarge)
            message(tr_(kFailedToDownloadFile));
        else
            SockError(code);
    };
    notes->PageReceived = [this](const QByteArray& content, int) {
        web->setHtml(QString::fromUtf8(content));
    };
}

// Defined where HttpClient is a complete type, which deleting the two clients requires.
UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::Init(const QString& version, const QString& notesAddress, const QString& installerAddress,
                        int length, const QString& md5, const QString& signature) {
    setWindowTitle(tr_(kUpdateWindowTitle));
    // Stored before the window is shown, because the Install button and the later checks read
    // these fields and take no arguments.
    DownloadVersion = version;
    DownloadURL = installerAddress;
    DownloadLength = length;
    DownloadCheckSum = md5;
    DownloadSignature = signature;
    StaticText1->setText(tr_(kNewUpdateFound).replace(QLatin1Char('%'), version));
    // Removes notes from an earlier call, which would otherwise remain when the new address is not
    // fetched. The request below is capped at 4 MiB.
    web->clear();
    if (isHttps(notesAddress))
        notes->get(QUrl(notesAddress), 4 * 1024 * 1024);
    show();
}

void UpdateWindow::InstallButton_Action() {
    // Disabled first, so a second click cannot start another download while one is running.
    InstallButton->setEnabled(false);
    InstallButton->setText(tr_(kDownloadingDots));
    bar->show();
    // Must come before get(), so that the request uses the proxy.
    UpdaterEngine::SetSocketProxy(*sock);
    if (!isHttps(DownloadURL)) {
        SockError(301); // QNetworkReply::ProtocolUnknownError: only https is fetched
        return;
    }
    // Never more than announced, and never more than the cap.
    const qint64 limit = DownloadLength > 0 ? std::min<qint64>(DownloadLength, kMaxDownload) : 1;
    sock->get(QUrl(DownloadURL), limit);
}

void UpdateWindow::CancelButton_Action() {
    sock->close();
    close();
}

void UpdateWindow::sock_ReceiveProgress(qint64 received, qint64 total) {
    if (closed)
        return;
    if (total <= 0) {
        // Equal limits make the bar run without a percentage; the range is set back to 0 to 100
        // below once a total is known.
        bar->setRange(0, 0); // unknown total: a busy bar
        return;
    }
    bar->setRange(0, 100);
    // Multiplying by 100.0 moves the sum to floating point, which avoids integer overflow and
    // truncation: 512 of 2048 gives 25. The clamp covers a server that sends more than it
    // announced.
    bar->setValue(static_cast<int>(std::clamp(received * 100.0 / total, 0.0, 100.0)));
}

void UpdateWindow::SockPageReceived(const QByteArray& content) {
    // The checks work on the bytes in memory, so this window writes nothing to disk before all of
    // them have passed.
    if (content.size() != DownloadLength) {
        message(tr_(kFailedToDownloadFile));
        return;
    }
    // The MD5 is optional and detects a damaged transfer; whether the file is accepted as the
    // publisher's rests on the signature below, which is required.
    if (!DownloadCheckSum.isEmpty()) {
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
        if (digest.compare(DownloadCheckSum.trimmed(), Qt::CaseInsensitive) != 0) {
            message(tr_(kFailedToDownloadFile2));
            return;
        }
    }
    // A key set in the static field takes the place of the built-in one.
    const QByteArray key = publicKey.isEmpty() ? InstallerVerifier::publisherKey() : publicKey;
    // The version from Init is part of the signed text, so a file signed for another version fails
    // here. That is also why the version comparison comes after: by then the number is covered by
    // the signature.
    if (!InstallerVerifier::verify(InstallerVerifier::signedText(DownloadVersion, content), DownloadSignature, key)) {
        message(tr_(kFailedToDownloadFile2));
        return;
    }
    // A signed installer of this version or an older one is never run again.
    if (!UpdaterEngine::VersionIsNewer(UpdaterEngine::runningVersion(), DownloadVersion)) {
        message(tr_(kFailedToDownloadFile2));
        return;
    }
    const QString path = writeInstaller(content);
    if (path.isEmpty()) {
        UpdaterSettings::setLastUpdateVersion(QString());
        message(tr_(kFailedToWriteUpdater));
        return;
    }
    // The program quits after the opener has accepted the file; on refusal it keeps running and
    // the written file stays.
    if (!openHook || !openHook(path)) {
        message(tr_(kFailedToLaunchUpdater).replace(QLatin1Char('%'), QString::number(1)));
        return;
    }
    if (quitHook)
        quitHook();
}

void UpdateWindow::SockError(int code) {
    // An error that arrives after closing is ignored, so no message appears for a window the user
    // has dismissed.
    if (closed)
        return;
    UpdaterSettings::setLastUpdateVersion(QString());
    message(tr_(kNetworkError).replace(QLatin1Char('%'), QString::number(code)));
}

QString UpdateWindow::installerName(const QString& address) {
    // Only the last segment of the path, and only characters safe in a file name; anything
    // else (an empty segment, a leading dot) gives a plain name.
    const QString segment = QUrl(address).fileName();
    // At most 200 characters, the first not a dot. "orlenta_5.1.deb" is kept, while
    // "my%20file.deb" decodes to a name with a blank and becomes "orlenta-update".
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_+-][A-Za-z0-9._+-]{0,199}$"));
    return safe.match(segment).hasMatch() ? segment : QStringLiteral("orlenta-update");
}

QString UpdateWindow::writeInstaller(const QByteArray& content) {
    const QString base = temporaryBase.isEmpty() ? QDir::tempPath() : temporaryBase;
    // A folder of our own (mode 0700), kept: the installer runs after the program quits.
    QTemporaryDir folder(QDir(base).filePath(QStringLiteral("orlenta-update-XXXXXX")));
    // An empty path is this method's failure result, which the caller turns into a message.
    if (!folder.isValid())
        return QString();
    // Without this, the folder and the installer in it would be deleted as soon as this method
    // returns.
    folder.setAutoRemove(false);
    const QDir dir(folder.path());
    // The system's opener goes by the file name (.deb, .AppImage): the download keeps its own.
    const QString name = installerName(DownloadURL);
    QFile file(dir.filePath(name));
    // NewOnly refuses a file that already exists. The flush brings buffered data out now, so a
    // full disk shows up here as a failure and not after the installer has been started.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(content) != content.size() ||
        !file.flush()) {
        // The file goes first, since rmdir removes empty folders only.
        file.remove();
        QDir().rmdir(folder.path());
        return QString();
    }
    // Closed before anyone runs it, because Linux refuses to execute a file that is still open for
    // writing. The owner's execute bit lets an AppImage start directly.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return file.fileName();
}

void UpdateWindow::message(const QString& text) {
    if (messageHook)
        messageHook(*this, text);
}

void UpdateWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The notes grow with the window; the buttons keep their distance to the bottom right.
    const int w = width(), h = height();
    // At 600 by 400 this gives the constructor's layout: notes 560 by 302, buttons at x 360 and
    // 476, y 360. The lower bound of 0 matters near the minimum height, where 64 - 98 would be
    // negative.
    web->setGeometry(20, 46, std::max(0, w - 40), std::max(0, h - 98));
    CancelButton->move(w - 240, h - 40);
    InstallButton->move(w - 124, h - 40);
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
    // Set before the clients are closed, so a progress or error callback raised by closing them
    // already finds it. Both requests are ended here because their callbacks use this window,
    // which is deleted after the close.
    closed = true;
    sock->close();
    notes->close();
    QWidget::closeEvent(event);
}
