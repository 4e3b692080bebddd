#pragma once
// The program's version texts: the short one is compared with the update feed, the long one
// is shown (About's title, the bug report).
#include <QString>

namespace AppVersion {
inline QString ShortVersion() { return QStringLiteral("5.0.3"); }
inline QString LongVersion() { return QStringLiteral("Orlenta 5.0.3"); }
} // namespace AppVersion
