// A second process for clipboard tests: prints the system clipboard's entry for each MIME type
// named on the command line as "type: bytes" (bytes as they are, CR and LF escaped), or
// "type: -" when the clipboard offers no such type.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QTextStream out(stdout);
    for (int i = 1; i < argc; ++i) {
        const QString type = QString::fromLocal8Bit(argv[i]);
        if (!data || !data->hasFormat(type)) {
            out << type << ": -\n";
            continue;
        }
        QString bytes = QString::fromUtf8(data->data(type));
        bytes.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        bytes.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        out << type << ": " << bytes << "\n";
    }
    return 0;
}
