/*
 * Carries a check from the request to a window or a message through a chain of callbacks.
 * HandleCheckForUpdates calls Init, Init may call SearchUpdate, and a successful host lookup leads
 * to fetchFeed, whose reply goes to GotXML. GotXML parses the page and walks it down to WalkItem,
 * which compares versions and hands a newer one to showUpdateHook. The steps share the variables
 * below rather than passing a context along, so a new search first outdates the older lookup and
 * drops the older client.
 */
#include "services/UpdaterEngine.h"

#include "platform/HttpClient.h"
#include "platform/MessageDialog.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "services/UpdateWindow.h"
#include "services/UpdaterSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QHostInfo>
#include <QUrl>

#ifndef ORLENTA_UPDATE_FEED_URL
#define ORLENTA_UPDATE_FEED_URL ""
#endif

namespace UpdaterEngine {

// These texts are also the lookup keys for translation: text() translates them when they are used,
// so rewording one detaches it from its existing translations.
const char* const kFailedToFindUpdate = "Failed to find an update.";
// The feed language the program's own (English) texts accept.
const char* const kLanguage = "en";
const char* const kNoInternetConnection = "No Internet connection available.";
const char* const kYouhavethecurrentversion = "You have the current version.";
const char* const kCouldNotReachServer = "Could not reach the update server.";
const char* const kNotConfigured = "Updates are not configured for this build of Orlenta.";

namespace {

QString URL;
QString domainName;
bool bVerbose = false;
// Set by SearchUpdate and read by GotXML once the feed has arrived, to decide whether the outcome
// is reported.
bool Manually = false;
// Both result flags describe one feed: GotXML clears them before the walk and WalkItem sets them.
bool FoundUpdate = false;
bool FoundCurrentVersion = false;
std::unique_ptr<HttpClient> updatesocket;
// Counts searches, so that a host lookup of an older search is ignored.
int searchGeneration = 0;
// A feed is small; anything much larger is no feed.
constexpr qint64 kMaxFeedBytes = 4 * 1024 * 1024;

QString text(const char* message) {
    return QCoreApplication::translate("UpdaterEngine", message);
}

void log(const QString& line) {
    if (logHook)
        logHook(line);
}

void message(const char* text_) {
    if (messageHook)
        messageHook(text(text_));
}

// Drops a namespace prefix, so "a:item" and "item" both give "item". Attributes do not pass
// through here and are asked for with their prefix.
QString localName(const QString& name) {
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// QUrl lowercases the scheme while parsing, so "HTTPS" passes too. Strict mode refuses malformed
// addresses instead of repairing them.
bool isHttps(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// The previous search's client may be the one whose event is running: it goes later.
void dropSocket() {
    // release() empties updatesocket before the client is closed, so the pointer cannot delete an
    // object that deleteLater() will delete again.
    if (HttpClient* old = updatesocket.release()) {
        old->close();
        old->deleteLater();
    }
}

void fetchFeed() {
    dropSocket();
    updatesocket = std::make_unique<HttpClient>();
    SetSocketProxy(*updatesocket);
    // Copied into the error handler, so a failure is reported according to the search that made
    // this request.
    const bool manual = Manually;
    updatesocket->PageReceived = [](const QByteArray& content, int) { GotXML(QString::fromUtf8(content)); };
    updatesocket->Error = [manual](int code) {
        log(QStringLiteral("UpdaterEngine: network error %1").arg(code));
        if (manual)
            message(kCouldNotReachServer);
    };
    updatesocket->get(QUrl(URL), kMaxFeedBytes);
}

void showMessageBox(const QString& text_) {
    // A dialog needs a QApplication; under a plain QCoreApplication the message is dropped.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    MessageDialog box;
    box.kind = MessageDialog::Note;
    box.message = text_;
    box.showModal();
}

void openWindow(const QString& version, const QString& notes, const QString& installer, int length,
                const QString& md5, const QString& signature) {
    UpdateWindow::instance()->Init(version, notes, installer, length, md5, signature);
}

} // namespace

std::function<void(const QString&)> messageHook = showMessageBox;
std::function<void(const QString&, const QString&, const QString&, int, const QString&, const QString&)>
    showUpdateHook = openWindow;
std::function<void(const QString&)> logHook = [](const QString& line) { qDebug("%s", qPrintable(line)); };

QString feedAddress() {
    return QStringLiteral(ORLENTA_UPDATE_FEED_URL);
}

QString runningVersion() {
    return QCoreApplication::applicationVersion();
}

void HandleCheckForUpdates(bool userAsked) {
    // The time the check started, taken before it runs.
    const QString started = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString address = feedAddress();
    // The wait cursor while the check starts, restored on every way out.
    struct WaitCursor {
        // Initialised before the constructor body and kept for the destructor, so an override
        // cursor is restored exactly when one was set.
        bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        WaitCursor() {
            if (gui)
                QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~WaitCursor() {
            if (gui)
                QApplication::restoreOverrideCursor();
        }
    } waitCursor;
    if (address.isEmpty()) {
        if (userAsked)
            message(kNotConfigured);
    } else if (userAsked) {
        Init(address, true, true);
    } else {
        // With start-up checks switched off, Init still stores the address but returns before
        // searching.
        Init(address, UpdaterSettings::checkUpdatesAtStartup(), false);
    }
    UpdaterSettings::storeSoftwareUpdateLastCheck(started);
}

void Init(const QString& address, bool check, bool verbose) {
    URL = address;
    domainName = findDomainName(address);
    bVerbose = verbose;
    if (!check)
        return;
    CheckUpdateMac();
    // The flag is read before it is set below. Swapping the two steps would make the very first
    // check search as well.
    if (UpdaterSettings::SecondLaunchFlag())
        SearchUpdate(bVerbose);
    UpdaterSettings::setSecondLaunchFlag(true);
}

void CheckUpdateMac() {}

void SearchUpdate(bool manual) {
    Manually = manual;
    // Forgets the version offered last, so a check the user asks for can offer it again. An empty
    // text yields no numbers, and VersionIsNewer then ranks any version containing a digit above
    // it.
    if (manual)
        UpdaterSettings::setLastUpdateVersion(QString());
    // Raised before the address is checked, so even a refused search outdates a lookup still under
    // way.
    const int generation = ++searchGeneration;
    dropSocket();
    // Only https: the feed names the installer to run.
    if (!isHttps(URL)) {
        log(QStringLiteral("UpdaterEngine: refused feed address ") + URL);
        if (manual)
            message(kCouldNotReachServer);
        return;
    }
    // The lookup takes the host without its port and never blocks the event loop.
    const QString host = QUrl(URL).host();
    // The application object is the context: the callback runs in its thread and is not called
    // once it is gone.
    QHostInfo::lookupHost(host, QCoreApplication::instance(), [generation, manual](const QHostInfo& info) {
        // With two quick searches numbered 1 and 2, the reply to 1 finds searchGeneration at 2 and
        // stops, so only the second fetches the feed.
        if (generation != searchGeneration)
            return;
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            if (manual)
                message(kNoInternetConnection);
            return;
        }
        fetchFeed();
    });
}

void SetSocketProxy(HttpClient&) {
    // HttpClient follows the system's proxy configuration (QNetworkProxyFactory) itself.
}

// For "//host:8443/feed", from is 2 and the next slash is at 11, so nine characters, "host:8443",
// are returned.
QString findDomainName(const QString& address) {
    const qsizetype start = address.indexOf(QLatin1String("//"));
    if (start < 0)
        return QString();
    const qsizetype from = start + 2;
    const qsizetype slash = address.indexOf(QLatin1Char('/'), from);
    return slash < 0 ? address.mid(from) : address.mid(from, slash - from);
}

void GotXML(const QString& page) {
    if (page.isEmpty())
        return;
    FoundUpdate = false;
    FoundCurrentVersion = false;
    bool shown = false;
    try {
        // root holds the tree while the walk passes plain pointers into it. A parse that throws
        // leaves shown false, so a manual check still gets its message below.
        const std::shared_ptr<XmlElement> root = parseXml(page, kMaxFeedBytes);
        shown = WalkXML(root.get());
    } catch (const RuntimeException& e) {
        log(QStringLiteral("UpdaterEngine: Exception ") + e.message());
    }
    if (shown) {
        log(QStringLiteral("UpdaterEngine: Return"));
        return;
    }
    if (Manually && !FoundUpdate)
        message(FoundCurrentVersion ? kYouhavethecurrentversion : kFailedToFindUpdate);
}

bool WalkXML(XmlElement* root) {
    // The parsed tree's root is the document's one child.
    return root && localName(root->name()) == QLatin1String("rss") && WalkRSS(root);
}

// True means an update was handed over, and it ends the loops on every level. The first suitable
// item therefore wins, not the highest: running 5.0.3, a feed listing 5.1 before 5.2 offers 5.1.
bool WalkRSS(XmlElement* rss) {
    for (XmlElement* child = rss->firstChild(); child; child = child->nextSibling()) {
        if (localName(child->name()) == QLatin1String("channel") && WalkChannel(child))
            return true;
    }
    return false;
}

bool WalkChannel(XmlElement* channel) {
    const QString language = GetTextChild(FindChild(channel, QStringLiteral("language")));
    log(QStringLiteral("Language: ") + language);
    // The match is exact: "en-us" or a missing language element skips the whole channel. The
    // expected code passes through text(), so a translation can select another feed language.
    if (language != text(kLanguage))
        return false;
    for (XmlElement* child = channel->firstChild(); child; child = child->nextSibling()) {
        if (localName(child->name()) == QLatin1String("item") && WalkItem(child))
            return true;
    }
    return false;
}

bool WalkItem(XmlElement* item) {
    try {
        XmlElement* enclosure = FindChild(item, QStringLiteral("enclosure"));
        const QString description = GetTextChild(FindChild(item, QStringLiteral("description")));
        if (!enclosure)
            return false;
        const QString installer = enclosure->attribute(QStringLiteral("urlWin32"));
        const QString version = enclosure->attribute(QStringLiteral("sparkle:version"));
        const QString lengthText = enclosure->attribute(QStringLiteral("lengthWin32"));
        const QString md5 = enclosure->attribute(QStringLiteral("MD5Win32"));
        const QString signature = enclosure->attribute(QStringLiteral("sparkle:edSignature"));
        const QString running = runningVersion();
        const QString last = UpdaterSettings::LastUpdateVersion();
        log(QStringLiteral("New Version: ") + version + QStringLiteral(", LastUpdateVersion: ") + last +
            QStringLiteral(", My Version: ") + running);
        log(QStringLiteral("URL: ") + installer);
        log(QStringLiteral("length: ") + lengthText);
        log(QStringLiteral("checksum: ") + md5);
        // Compared as text, and only this match sets FoundCurrentVersion. The walk goes on, since
        // a later item may still be newer.
        if (version == running) {
            FoundCurrentVersion = true;
            log(QStringLiteral("Versions are the same."));
            return false;
        }
        // The version must beat both the running one and the one offered last. After 5.1 has been
        // offered, a start-up check stays quiet about 5.1 but still shows 5.2.
        if (!VersionIsNewer(running, version) || !VersionIsNewer(last, version))
            return false;
        log(QStringLiteral("Newer Version Available - showing updater."));
        FoundUpdate = true;
        UpdaterSettings::setLastUpdateVersion(version);
        bool ok = false;
        // A length that is missing, not a number or beyond the int range is passed on as 0.
        const int length = lengthText.trimmed().toInt(&ok);
        if (showUpdateHook)
            showUpdateHook(version, description, installer, ok ? length : 0, md5, signature);
        return true;
    } catch (const NilObjectException&) {
        return false;
    }
}

XmlElement* FindChild(XmlElement* node, const QString& name) {
    if (!node)
        return nullptr;
    for (XmlElement* child = node->firstChild(); child; child = child->nextSibling()) {
        if (localName(child->name()) == name)
            return child;
    }
    return nullptr;
}

QString GetTextChild(XmlElement* node) {
    return node ? node->text() : QString();
}

namespace {
// Characters other than ASCII digits only separate runs: "5.0.3b12" gives 5, 0, 3, 12. Capping
// after each digit also keeps the 64-bit product from overflowing on long runs.
QList<qint64> versionNumbers(const QString& text_) {
    QList<qint64> numbers;
    bool inRun = false;
    for (const QChar c : text_) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (!inRun)
                numbers << 0;
            inRun = true;
            // Digit runs beyond the 32-bit range saturate.
            numbers.last() = std::min<qint64>(numbers.last() * 10 + (c.unicode() - '0'), 2147483647);
        } else {
            inRun = false;
        }
    }
    return numbers;
}
} // namespace

// Numbers are compared from the left, so 5.0.10 is newer than 5.0.3 because 10 exceeds 3, although
// it sorts lower as text.
bool VersionIsNewer(const QString& reference, const QString& candidate) {
    QList<qint64> a = versionNumbers(reference);
    QList<qint64> b = versionNumbers(candidate);
    // Counts are taken before padding because they break ties: "5.0" and "5.0.0" become equal once
    // padded, and 2 < 3 makes the longer one newer.
    const qsizetype countA = a.size();
    const qsizetype countB = b.size();
    while (a.size() < b.size())
        a << 0;
    while (b.size() < a.size())
        b << 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return a[i] < b[i];
    }
    return countA < countB;
}

} // namespace UpdaterEngine
