// The program's entry: the application framework, the file types, the one application object
// with its menu bar and handlers, then the event loop until the program quits.
#include "app/FileTypeSets.h"
#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "platform/InstanceServer.h"

#include <QSocketNotifier>
#include <QSurfaceFormat>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the program as Quit does, without asking anything.
void InstallSignalHandlers() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        [[maybe_unused]] const auto got = ::read(g_signalPipe[0], &byte, 1);
        QApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void _InitFileTypes() {
    ImportFileTypes::_Initialize();
    TelvaneFileTypes::_Initialize();
    OrlentaFileTypes::_Initialize();
    ImageFileTypes::_Initialize();
}

} // namespace

int main(int argc, char** argv) {
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    QSurfaceFormat::setDefaultFormat(format);

    ApplicationHost host(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brennick Quillworks"));
    QCoreApplication::setApplicationName(QStringLiteral("Orlenta"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0.3"));

    QStringList paths = QCoreApplication::arguments().mid(1);
    // A program already running takes the documents; this start ends.
    if (InstanceServer::SendToRunning(paths))
        return 0;

    _InitFileTypes();
    Telvane app;
    TelvaneMenuBar::Instance();
    app.AddMenuHandlers();
    app.Register(false);

    InstanceServer server;
    server.Listen([&app](const QString& path) {
        Application::Guard([&app, path] { app.OpenDocument(FileReference(path)); });
    });
    for (const QString& path : paths)
        app.OpenDocument(FileReference(path));

    InstallSignalHandlers();
    // Start-up shows its splash before the first script: the program ends only once the
    // last window closes after start-up.
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, [&app] {
        Application::Guard([&app] { app.Open(); });
        QApplication::setQuitOnLastWindowClosed(true);
    });

    const int status = QApplication::exec();
    QApplication::closeAllWindows();
    app.Close();
    return status;
}
