#pragma once
// Every value the update checker keeps. Its own two, "LastUpdateVersion" and
// "SecondLaunchFlag", live in a small INI file of their own in the user's config folder,
// apart from the preferences file. The two that belong to the application's preferences,
// "CheckUpdatesAtStartup" and "SoftwareUpdateLastCheck", are reached only through the two
// hooks below, which the application points at its preferences store.
#include <QString>

#include <functional>

namespace UpdaterSettings {

// The stored text of a key of the checker's own file; "" when absent or not text.
QString LoadPrefValue(const QString& key);
// Stores value (an empty text stays stored, not removed) and writes the file at once.
void SavePrefValue(const QString& key, const QString& value);

QString LastUpdateVersion();
void setLastUpdateVersion(const QString& version);
// True only when the stored text is "true".
bool SecondLaunchFlag();
void setSecondLaunchFlag(bool value);

// The application's "CheckUpdatesAtStartup" (default true).
extern std::function<bool()> checkUpdatesAtStartup;
// Stores "SoftwareUpdateLastCheck" (the check's start, SQL date-time form) in the
// application's preferences.
extern std::function<void(const QString& when)> storeSoftwareUpdateLastCheck;

} // namespace UpdaterSettings
