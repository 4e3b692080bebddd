// A second process for clipboard tests: prints the system clipboard's entry for each MIME type
// named on the command line as "type: bytes" (bytes as they are, CR and LF escaped), or
// "type: -" when the clipboard offers no such type. With "--own TEXT" it puts TEXT on the
// clipboard instead, prints "owned" and keeps serving it until its input closes.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--own") {
        QGuiApplication::clipboard()->setText(QString::fromLocal8Bit(argv[2]));
        QTimer::singleShot(0, [] {
            std::fputs("owned\n", stdout);
            std::fflush(stdout);
        });
        QSocketNotifier input(0, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
            char c;
            if (std::fread(&c, 1, 1, stdin) != 1)
                QGuiApplication::quit();
        });
        return QGuiApplication::exec();
    }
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
