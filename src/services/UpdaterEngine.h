#pragma once
// Finds out whether a newer Orlenta is offered: resolves the feed's host, fetches the feed
// (an RSS appcast) over HTTPS, walks it and opens the update window for a newer version.
// There is no loadable update framework on Linux, so the own search always runs (from the
// second check of an installation on). A check the user asked for ends with a message when
// no update is shown; a check at start-up is silent.
//
// Everything runs on the main thread; the host lookup and the feed arrive on the event loop.
#include <QString>

#include <functional>
#include <memory>

class HttpClient;
class XmlElement;

namespace UpdaterEngine {

// The feed address of this build (https; empty when updates are not configured).
QString feedAddress();

// The application's "Check For Updates" (userAsked true) and its start-up check (false):
// runs Init with the feed address and stores "SoftwareUpdateLastCheck" (the check's start).
void HandleCheckForUpdates(bool userAsked);

// Stores the address, its host and verbose; runs a check when check holds.
void Init(const QString& address, bool check, bool verbose);
// Hands the check to the loadable update framework, which never loads here.
void CheckUpdateMac();
// Starts the own search: host lookup, then the feed request.
void SearchUpdate(bool manual);
// Gives an HTTP client the system's proxy (the client follows the system configuration).
void SetSocketProxy(HttpClient& socket);
// The host part of an address: what follows the first "//" up to the next "/" (a port
// stays part of it); "" without "//".
QString findDomainName(const QString& address);
// Walks a received feed and reports the outcome.
void GotXML(const QString& page);
bool WalkXML(XmlElement* root);
bool WalkRSS(XmlElement* rss);
bool WalkChannel(XmlElement* channel);
bool WalkItem(XmlElement* item);
// The first direct child whose local name is name; nullptr when none.
XmlElement* FindChild(XmlElement* node, const QString& name);
// The element's text; "" for none.
QString GetTextChild(XmlElement* node);
// Whether candidate counts as newer than reference (numbers of digit runs compared).
bool VersionIsNewer(const QString& reference, const QString& candidate);

// The running version, compared with the feed's ("5.0.3").
QString runningVersion();

// Messages of the module, in English.
extern const char* const kFailedToFindUpdate;
extern const char* const kLanguage;
extern const char* const kNoInternetConnection;
extern const char* const kYouhavethecurrentversion;
extern const char* const kCouldNotReachServer;
extern const char* const kNotConfigured;

// Seams: the message box, the update window, and the debug log.
extern std::function<void(const QString& message)> messageHook;
extern std::function<void(const QString& version, const QString& notes, const QString& installer, int length,
                          const QString& md5, const QString& signature)>
    showUpdateHook;
extern std::function<void(const QString& line)> logHook;

} // namespace UpdaterEngine
