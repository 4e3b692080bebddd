#pragma once
// Loads a fixture of tests/data as the preferences file, as start-up would, and removes the
// file again so that nothing writes over the fixture's copy.
#include "common/FLM_Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace testsupport {

inline void loadPreferencesFile(const QString& dataName) {
    const QString path = FLM_Preferences::FilePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORLENTA_TEST_DATA "/") + dataName, path)) << dataName.toStdString();
    FLM_Preferences::Load();
    QFile::remove(path);
}

} // namespace testsupport
