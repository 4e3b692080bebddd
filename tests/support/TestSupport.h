#pragma once
// Shared test helpers.
#include <QString>
#include <string>

namespace testsupport {

// Absolute path of a fixture file in tests/data.
inline QString dataPath(const QString& name) { return QString(ORLENTA_TEST_DATA) + "/" + name; }

} // namespace testsupport
