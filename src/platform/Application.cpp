/*
 * Connects the Qt event loop to the registered application object. Exceptions from event handlers
 * and from guarded steps meet in RouteCurrentException, which offers them to that object and logs
 * what it does not handle. A signal travels as one byte through a socket pair to a notifier in the
 * loop, which then quits as ordinary code. Register must come before anything that relies on the
 * current application; until then errors go to the log and a session end simply quits.
 */
#include "platform/Application.h"

#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QtDebug>
#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

Application* g_current = nullptr;
bool g_askNothing = false;
// Index 0 is the end the loop reads, index 1 the end the signal handler writes; -1 means not yet
// made.
int g_signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the loop reads the byte.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

ApplicationHost::ApplicationHost(int& argc, char** argv) : QApplication(argc, argv) {}

void ApplicationHost::QuitOnSignalsAndSessionEnd() {
    connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        const bool mayAsk = manager.allowsInteraction();
        // Stays true if SessionEnding throws, since Guard swallows the exception: an error does
        // not cancel the logout.
        bool end = true;
        Application::Guard([&] {
            if (Application* app = Application::Current())
                end = app->SessionEnding(mayAsk);
            else
                Application::Quit(true);
        });
        if (!end)
            manager.cancel();
        // Interaction that was granted has to be given back, or the session manager keeps other
        // programs waiting.
        if (mayAsk)
            manager.release();
    });
    // A second call keeps the existing pair. If no pair can be made, the signals keep the handling
    // they had.
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char byte;
        [[maybe_unused]] const auto got = ::read(g_signalPipe[0], &byte, 1);
        Application::Quit(true);
    });
    // Installed last, so that a signal finds the pair and its notifier ready.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void Application::Quit(bool askNothing) {
    // Set but never cleared here: a later Quit(false) does not bring the questions back.
    if (askNothing)
        g_askNothing = true;
    // exit, not quit: the windows are closed by the program after the loop, once.
    QCoreApplication::exit(0);
}

bool Application::QuittingWithoutQuestions() { return g_askNothing; }

void Application::setQuittingWithoutQuestionsForTesting(bool on) { g_askNothing = on; }

bool ApplicationHost::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Application::RouteCurrentException();
        return false;
    }
}

Application::Application() = default;

bool Application::SessionEnding(bool) {
    Quit(true);
    return true;
}

Application::~Application() {
    // Another object registered since then stays current.
    if (g_current == this)
        g_current = nullptr;
}

Application* Application::Current() { return g_current; }

void Application::Register(bool scheduleOpen) {
    g_current = this;
    if (scheduleOpen)
        QTimer::singleShot(0, [] {
            // Looked up when the timer fires, because the object may be gone by then.
            if (g_current)
                Guard([] { g_current->Open(); });
        });
}

bool Application::Guard(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        RouteCurrentException();
        return false;
    }
}

void Application::RouteCurrentException() {
    try {
        // Rethrows the active exception to learn its type; with none active, the program would
        // terminate.
        throw;
    } catch (const std::exception& error) {
        bool handled = false;
        try {
            handled = g_current && g_current->UnhandledException(error);
        } catch (...) {
            // The handler itself failed; nothing more can be reported.
        }
        // Also reached when the handler threw, so the original error is still logged.
        if (!handled)
            qWarning().noquote() << "Unhandled exception:" << error.what();
    } catch (...) {
        // Not one of the program's exceptions: report it under a general kind.
        const std::runtime_error error("unknown exception");
        bool handled = false;
        try {
            handled = g_current && g_current->UnhandledException(error);
        } catch (...) {
        }
        if (!handled)
            qWarning() << "Unhandled exception of an unknown type";
    }
}
