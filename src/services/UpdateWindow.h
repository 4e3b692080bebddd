#pragma once
// The window that presents an update the checker found: the offered version, its release
// notes, Install and Cancel. Install downloads the installer into memory, checks its size,
// its MD5 digest (when the feed gives one) and its publisher's Ed25519 signature, and only
// then writes it into a private temporary folder and opens it with the system's handler.
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class HttpClient;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;

class UpdateWindow : public QWidget {
    Q_OBJECT
public:
    // The largest installer accepted, whatever the feed announces.
    static constexpr qint64 kMaxDownload = qint64(1) << 30;

    // The open window, or a new hidden one.
    static UpdateWindow* instance();
    ~UpdateWindow() override;

    QString DownloadVersion; // the feed entry's version, which the signature covers
    QString DownloadURL;
    qint32 DownloadLength = 0;
    QString DownloadCheckSum;
    QString DownloadSignature; // Base64 of the detached Ed25519 signature

    QLabel* StaticText1 = nullptr;
    QTextBrowser* web = nullptr;
    QProgressBar* bar = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* InstallButton = nullptr;

    // Fills the window for an offered version and shows it; the buttons and bar keep their state.
    void Init(const QString& version, const QString& notesAddress, const QString& installerAddress,
              int length, const QString& md5, const QString& signature);
    void InstallButton_Action();
    void CancelButton_Action();
    void sock_ReceiveProgress(qint64 received, qint64 total);
    void SockPageReceived(const QByteArray& content);
    void SockError(int code);

    // Seams for tests: the message box, where private folders are made, the key installers
    // are verified with, the system's opener (false: it failed) and quitting.
    static std::function<void(UpdateWindow& window, const QString& message)> messageHook;
    static QString temporaryBase; // empty: the system's temporary folder
    static QByteArray publicKey;  // empty: the publisher's key of the build
    static std::function<bool(const QString& path)> openHook;
    static std::function<void()> quitHook;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit UpdateWindow(QWidget* parent = nullptr);
    void message(const QString& text);
    // A new file named after the installer's address in a new private folder; empty when it
    // cannot be made.
    QString writeInstaller(const QByteArray& content);
    // The installer's file name: the address's own last segment when it is a plain file name.
    static QString installerName(const QString& address);

    std::unique_ptr<HttpClient> sock;
    std::unique_ptr<HttpClient> notes;
    bool closed = false;
};
