// helpbook IN.md OUT.pdf: the Markdown help text laid out on Letter pages as a PDF.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first;
    // offscreen needs no display, and a non-empty value from the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program name counts as args[0], so two paths make three. Exit status 2 means bad usage,
    // 1 a file error.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: helpbook IN.md OUT.pdf\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "helpbook: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    document.setMarkdown(QString::fromUtf8(in.readAll()));

    QPdfWriter writer(args[2]);
    writer.setTitle(QStringLiteral("Orlenta Help"));
    writer.setCreator(QStringLiteral("Orlenta"));
    // Letter is 215.9 by 279.4 mm, so these margins leave a 175.9 by 239.4 mm paint area.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    document.print(&writer);
    // print() returns no status, so the outcome is judged from the file on disk.
    if (!QFile::exists(args[2]) || QFile(args[2]).size() == 0) {
        std::fprintf(stderr, "helpbook: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
