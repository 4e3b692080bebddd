/*
 * Finds items below one root folder and loads PNG pictures from there. GetPNG() resolves its path
 * through GetResource(), which starts at Root(), so a root set for a test applies to both.
 * Failures come back as an empty path or a null picture, never as a message.
 */
#include "common/FLM_Resources.h"

#include "common/FLM_Debug.h"
#include "platform/Picture.h"
#include "platform/PictureEffects.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kCompiledRoot = QStringLiteral(":/orlenta");
QString& rootOverride() {
    static QString root;
    return root;
}
// Larger files are no artwork of ours; the picture limits refuse them anyway.
constexpr qint64 kMaxPNGBytes = 64 * 1024 * 1024;
} // namespace

namespace FLM_Resources {

QString Root() { return rootOverride().isEmpty() ? kCompiledRoot : rootOverride(); }

void SetRootForTesting(const QString& folder) { rootOverride() = folder; }

QString GetResource(const QString& path) {
    QString current = Root();
    if (current.isEmpty() || !QFileInfo(current).isDir()) {
        FLM_Debug::Assert(false);
        return {};
    }
    // "Images/a.png" is checked as ":/orlenta/Images", then as ":/orlenta/Images/a.png". An empty
    // path splits into one empty component and so yields "".
    for (const QString& component : path.split(QLatin1Char('/'))) {
        // Only a real child counts: "", "." and ".." name none.
        if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
            return {};
        const QFileInfo parent(current);
        if (!parent.isDir())
            return {};
        current += QLatin1Char('/') + component;
        if (!QFileInfo::exists(current))
            return {};
    }
    return current;
}

std::shared_ptr<Picture> GetPNG(const QString& path) {
    const QString file = GetResource(path);
    if (file.isEmpty())
        return nullptr;
    QFile f(file);
    // The size is tested before readAll(), so an oversized file is not brought into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxPNGBytes) {
        FLM_Debug::Assert(false, QStringLiteral("invalid picture"));
        return nullptr;
    }
    std::shared_ptr<Picture> picture = Picture::fromPNG(f.readAll());
    if (!picture || picture->isNull()) {
        FLM_Debug::Assert(false, QStringLiteral("invalid picture"));
        return nullptr;
    }
    // Changes the picture in place, so it must follow the null check.
    PictureEffects::alphaToMask(*picture);
    return picture;
}

} // namespace FLM_Resources
