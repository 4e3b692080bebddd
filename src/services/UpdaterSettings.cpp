/*
 * Keeps the checker's values as text in an INI file; the named accessors go through LoadPrefValue
 * and SavePrefValue, which both get the open file from store().
 */
#include "services/UpdaterSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace UpdaterSettings {

namespace {

QSettings& store() {
    // Looked up on each use: tests point XDG_CONFIG_HOME elsewhere.
    static QString path;
    static std::unique_ptr<QSettings> settings;
    const QString wanted = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                               .filePath(QStringLiteral("com.brennick.orlenta.updater.ini"));
    // Path and object change together. Replacing the object destroys the former one, so a
    // reference from store() must not be held across a change of folder.
    if (!settings || path != wanted) {
        path = wanted;
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return *settings;
}

} // namespace

QString LoadPrefValue(const QString& key) {
    // An INI entry holding an unquoted comma is read as a string list, not a string, and so counts
    // as absent.
    const QVariant value = store().value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void SavePrefValue(const QString& key, const QString& value) {
    QSettings& s = store();
    s.setValue(key, value);
    s.sync();
}

QString LastUpdateVersion() {
    return LoadPrefValue(QStringLiteral("LastUpdateVersion"));
}

void setLastUpdateVersion(const QString& version) {
    SavePrefValue(QStringLiteral("LastUpdateVersion"), version);
}

bool SecondLaunchFlag() {
    // An absent flag reads as false, which is how a first check is recognised.
    return LoadPrefValue(QStringLiteral("SecondLaunchFlag")) == QLatin1String("true");
}

void setSecondLaunchFlag(bool value) {
    SavePrefValue(QStringLiteral("SecondLaunchFlag"),
                  value ? QStringLiteral("true") : QStringLiteral("false"));
}

// Until the application wires its preferences store: checks at start-up, and the time of
// the last check is not kept.
std::function<bool()> checkUpdatesAtStartup = [] { return true; };
std::function<void(const QString&)> storeSoftwareUpdateLastCheck = [](const QString&) {};

} // namespace UpdaterSettings
