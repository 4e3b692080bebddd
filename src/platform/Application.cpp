#include "platform/Application.h"

#include <QTimer>
#include <QtDebug>
#include <stdexcept>

namespace {
Application* g_current = nullptr;
} // namespace

ApplicationHost::ApplicationHost(int& argc, char** argv) : QApplication(argc, argv) {}

bool ApplicationHost::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Application::RouteCurrentException();
        return false;
    }
}

Application::Application() = default;

Application::~Application() {
    if (g_current == this)
        g_current = nullptr;
}

Application* Application::Current() { return g_current; }

void Application::Register(bool scheduleOpen) {
    g_current = this;
    if (scheduleOpen)
        QTimer::singleShot(0, [] {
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
        throw;
    } catch (const std::exception& error) {
        bool handled = false;
        try {
            handled = g_current && g_current->UnhandledException(error);
        } catch (...) {
            // The handler itself failed; nothing more can be reported.
        }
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
