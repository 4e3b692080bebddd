/*
 * Takes the extension from a name: "a.b.RTF" gives "RTF", without its dot.
 */
#include "scripts/mScriptUtil.h"

namespace mScriptUtil {
QString GetFileTypeExtension(const FileReference& file) {
    const QString name = file.name();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}
} // namespace mScriptUtil
