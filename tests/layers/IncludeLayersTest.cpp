// The folders below src/ are layers: a file includes only from its own layer and those below
// it, so each layer can be read and changed without the ones above. Where a lower layer needs
// a higher one it declares an interface that the application fills at start-up.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct Layer {
    const char* folder; // first path component below src/
    int level;          // includes run only to the same or a lower level
};

// Bottom to top. The engine and its RTF codec call each other, as do the windows of one level.
// clang-format off
const Layer kLayers[] = {
    {"platform", 0},
    {"textengine", 1},  {"rtf", 1},
    {"common", 2},      {"services", 2},
    {"scripts", 3},
    {"editor", 4},      {"prompter", 4},    {"preferences", 4},
    {"app", 5},
    {"main.cpp", 6},
};
// clang-format on

std::optional<int> levelOf(const QString& pathBelowSrc) {
    const QString folder = pathBelowSrc.section(QLatin1Char('/'), 0, 0);
    for (const Layer& layer : kLayers)
        if (folder == QLatin1String(layer.folder))
            return layer.level;
    return std::nullopt;
}

// The included file as a path below src/: "folder/…" as written, a bare or "../" name
// relative to the including file.
QString includedPath(const QString& includer, const QString& written) {
    if (!written.contains(QLatin1Char('/')) || written.startsWith(QLatin1String("..")))
        return QDir::cleanPath(includer.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') + written);
    return written;
}

// Empty when includer may include written; otherwise a line saying why.
QString breach(const QString& includer, const QString& written) {
    const std::optional<int> from = levelOf(includer);
    if (!from)
        return QStringLiteral("%1: its folder is in no layer").arg(includer);
    const QString included = includedPath(includer, written);
    const std::optional<int> to = levelOf(included);
    if (!to || *to <= *from)
        return QString(); // system and third-party headers, or a layer at or below
    return QStringLiteral("%1 includes \"%2\" (level %3 above %4)")
        .arg(includer, written)
        .arg(*to)
        .arg(*from);
}

struct Case {
    const char* name;
    const char* includer;
    const char* written;
    bool allowed;
};

const Case kCases[] = {
    {"down_from_scripts_to_common", "scripts/clsScript.cpp", "common/FileTypeSets.h", true},
    {"up_from_scripts_to_editor", "scripts/clsScript.h", "editor/window/winScriptEditor.h", false},
    {"up_from_common_to_app", "common/WindowMenuWindow.cpp", "app/TelvaneMenuBar.h", false},
    {"engine_and_codec_share_a_level", "rtf/RTFReader.cpp", "textengine/objects/FTUtilities.h", true},
    {"windows_share_a_level", "preferences/winPreferences.cpp", "prompter/windows/winPrompterStandby.h",
     true},
    {"same_folder_by_bare_name", "prompter/windows/winTime.cpp", "winTime.h", true},
    {"up_through_a_relative_name", "common/Foo.cpp", "../app/Telvane.h", false},
    {"main_on_top", "main.cpp", "app/Telvane.h", true},
    {"platform_to_engine", "platform/Graphics.cpp", "textengine/control/FormattedText.h", false},
    {"a_system_header", "platform/Graphics.cpp", "gtest/gtest.h", true},
};

class IncludeRule : public ::testing::TestWithParam<Case> {};

TEST_P(IncludeRule, AllowsOnlyTheSameOrALowerLayer) {
    const Case& c = GetParam();
    const QString why = breach(QString::fromLatin1(c.includer), QString::fromLatin1(c.written));
    EXPECT_EQ(why.isEmpty(), c.allowed) << qPrintable(why);
}

INSTANTIATE_TEST_SUITE_P(Rows, IncludeRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IncludeLayers, NoSourceIncludesUpward) {
    const QDir src(QStringLiteral(ORLENTA_SOURCE_DIR));
    ASSERT_TRUE(src.exists()) << ORLENTA_SOURCE_DIR;
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QStringList breaches;
    int files = 0;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString includer = src.relativeFilePath(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        ++files;
        int lineNumber = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++lineNumber;
            const QRegularExpressionMatch m = include.match(line);
            if (!m.hasMatch())
                continue;
            const QString why = breach(includer, m.captured(1));
            if (!why.isEmpty())
                breaches << QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(breaches.isEmpty()) << qPrintable(breaches.join(QLatin1Char('\n')));
}

} // namespace
