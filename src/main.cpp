// The program's entry: the application framework, the file types, the one application object
// with its menu bar and handlers, then the event loop until the program quits.
#include "common/FileTypeSets.h"
#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "app/WindowMenuManager.h"
#include "platform/InstanceServer.h"
#include "platform/OpenGLSupport.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSurfaceFormat>
#include <QTimer>

#include <cstring>

namespace {

void _InitFileTypes() {
    ImportFileTypes::_Initialize();
    TelvaneFileTypes::_Initialize();
    OrlentaFileTypes::_Initialize();
    ImageFileTypes::_Initialize();
}

} // namespace

int main(int argc, char** argv) {
    // No QT_MAX_CACHED_GLYPH_SIZE: above 64 Qt 6.4's raster engine draws no glyph taller than
    // 64 px, and prompter text is 100 px. The prompter windows place themselves by global
    // position, which only X11 allows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    QSurfaceFormat::setDefaultFormat(format);

    // Started by the program itself to learn the OpenGL renderer's name.
    if (argc == 2 && std::strcmp(argv[1], OpenGLSupport::kRendererProbeArgument) == 0) {
        QGuiApplication probe(argc, argv);
        return OpenGLSupport::answerRendererProbe();
    }

    ApplicationHost host(argc, argv);
    OpenGLSupport::setProbeCommand(QCoreApplication::applicationFilePath(),
                                   {OpenGLSupport::kRendererProbeArgument});
    QCoreApplication::setOrganizationName(QStringLiteral("Brennick Quillworks"));
    QCoreApplication::setApplicationName(QStringLiteral("Orlenta"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0.3"));
    // The installed desktop entry: the desktop finds the program's icon and name by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brennick.orlenta"));

    QStringList paths;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        paths << QFileInfo(argument).absoluteFilePath();
    // A program already running takes the documents; this start ends.
    if (InstanceServer::SendToRunning(paths))
        return 0;

    _InitFileTypes();
    Telvane app;
    TelvaneMenuBar::Instance().Quit = [] { Application::Quit(false); };
    app.Register(false);
    app.AddMenuHandlers();

    // Before the instance socket is announced: a signal that follows it must find its handler.
    host.QuitOnSignalsAndSessionEnd();
    InstanceServer server;
    // A start without documents means the user wants the program: show it.
    server.NothingReceived = [] { Application::Guard([] { WindowMenuManager::BringFrontWindowForward(); }); };
    server.Listen([&app](const QString& path) {
        Application::Guard([&app, path] { app.OpenDocument(FileReference(path)); });
    });

    // The program quits when its last editor or prompter window closes after start-up (the
    // application object watches that), not when the splash closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, [&app, paths] { app.OpenWith(paths); });

    const int status = QApplication::exec();
    // Whatever is still open closes first; after a signal nothing asks to save.
    QApplication::closeAllWindows();
    app.Close();
    return status;
}
