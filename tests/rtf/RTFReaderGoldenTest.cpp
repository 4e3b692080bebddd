// The reader's events for small RTF files, against golden traces: each tests/data/rtf/reader
// file NAME.rtf has its expected trace in NAME.trace. ORLENTA_UPDATE_GOLDEN=1 rewrites them.
#include "RTFReaderTrace.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString folder() { return testsupport::dataPath(QStringLiteral("rtf/reader")); }

// Called when the suite is instantiated, before the tests run. Sorting by name keeps their order
// stable.
std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    const QStringList files = QDir(folder()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        names.push_back(f.chopped(4).toStdString());
    return names;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // An unreadable file gives the same empty result as an empty one; the test below rejects an
    // empty trace.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RTFReaderGolden : public testing::TestWithParam<std::string> {};

TEST_P(RTFReaderGolden, MatchesTrace) {
    const QString base = folder() + QLatin1Char('/') + QString::fromStdString(GetParam());
    const QString actual = rtftrace::traceOf(readAll(base + QStringLiteral(".rtf")));
    const QString tracePath = base + QStringLiteral(".trace");
    // Any value counts, even 0, because only the variable's presence is tested. The file object
    // closes at the end of the block, so the comparison below reads back the finished trace.
    if (qEnvironmentVariableIsSet("ORLENTA_UPDATE_GOLDEN")) {
        QFile out(tracePath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
    }
    const QString expected = QString::fromUtf8(readAll(tracePath));
    ASSERT_FALSE(expected.isEmpty()) << "no golden trace " << tracePath.toStdString();
    // On a difference, the first differing line of each side and its number.
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < std::max(want.size(), got.size()); ++k) {
        const QString w = want.value(k, QStringLiteral("<none>"));
        const QString g = got.value(k, QStringLiteral("<none>"));
        if (w != g) {
            ADD_FAILURE() << "line " << k + 1 << "\n  expected: " << w.toStdString() << "\n  actual:   " << g.toStdString();
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RTFReaderGolden, testing::ValuesIn(fixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names: a-b becomes a_b. Fixture names must therefore differ in more
                             // than that.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
