// A file imported as the program imports it, in a process of its own so that a test can bound
// its memory and time: the bytes decoded, read as RTF or text, laid out in both views, a page
// drawn, saved as a script (streamed, within the loader's limit) and that script loaded again.
//   import_probe rtf|text FILE SCRIPT     exit 0: saved and reopened; 1: refused with a message
#include "platform/AtomicWrite.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "platform/XmlDocument.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"
#include "textengine/objects/FTUtilities.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "import_probe: %s\n", message.toUtf8().constData());
    return 1;
}

void layOut(FormattedText& control, int mode) {
    FTDocument& doc = *control.getDoc();
    control.Mode = mode;
    control.setScale(1.0, true);
    control.Width = std::max(1, int(std::ceil(doc.getPageWidthLength()))) + 2;
    control.Height = std::max(1, int(std::ceil(doc.getPageHeightLength()))) + 2;
    control.resize();
    control.updateFull();
}

int run(const QString& kind, const QString& path, const QString& script) {
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(QStringLiteral("%1: not a regular file").arg(path));
    if (info.size() > kDefaultMaxXmlSize)
        return fail(QStringLiteral("%1: larger than 256 MB").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QString text = decodeUnknownText(file.readAll());
    file.close();

    FTUtilities::initialize();
    FormattedText control;
    control.setDefaultFont(QStringLiteral("Arial"));
    control.setDefaultFontSize(12);
    control.open();
    if (kind == QLatin1String("rtf"))
        control.setRTF(text);
    else
        control.setText(text);
    layOut(control, 1);
    layOut(control, 0);
    FTDocument& doc = *control.getDoc();
    if (const std::shared_ptr<FTPage> page = doc.getPage(0)) {
        Picture picture(std::max(1, int(doc.getPageWidthLength())), std::max(1, int(doc.getPageHeightLength())));
        std::unique_ptr<Graphics> graphics = picture.graphics();
        page->drawPageViewMode(*graphics, doc, 0, 0, nullptr, false, 1.0);
    }
    try {
        writeFileAtomically(
            script, [&doc](QIODevice& device) { doc.writeXML(device); }, kDefaultMaxXmlSize);
    } catch (const FileTooLargeException& e) {
        return fail(e.message());
    }

    QFile saved(script);
    if (!saved.open(QIODevice::ReadOnly))
        return fail(saved.errorString());
    FormattedText again;
    again.open();
    // As the program opens a script: from its bytes.
    again.getDoc()->setXMLData(saved.readAll());
    std::printf("saved %lld bytes, %d paragraphs\n", static_cast<long long>(saved.size()),
                again.getDoc()->getParagraphCount());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4 || (args[1] != QLatin1String("rtf") && args[1] != QLatin1String("text")))
        return fail(QStringLiteral("usage: import_probe rtf|text FILE SCRIPT"));
    try {
        return run(args[1], args[2], args[3]);
    } catch (const RuntimeException& e) {
        return fail(e.kind() + QStringLiteral(": ") + e.message());
    }
}
