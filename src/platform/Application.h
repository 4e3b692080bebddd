#pragma once
// The application object over QApplication: the hooks the event loop calls (Open once the
// loop runs, OpenDocument, Close at quit, UnhandledException for an exception that escapes
// any handler), and the running instance.
#include "platform/FileReference.h"

#include <QApplication>
#include <exception>
#include <functional>

class Application;

// The QApplication of the program: every event handler runs inside notify's guard, so no
// exception crosses the event loop.
class ApplicationHost : public QApplication {
public:
    ApplicationHost(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // SIGTERM and SIGINT quit the program without questions; the session's end asks the
    // running application (SessionEnding) and cancels the logout when it says no.
    void QuitOnSignalsAndSessionEnd();
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application object; nullptr before Register.
    static Application* Current();
    // Becomes the running application; Open runs from a zero timer once the loop runs.
    void Register(bool scheduleOpen = true);

    virtual void Open() {}
    virtual void OpenDocument(const FileReference& /*file*/) {}
    virtual void Close() {}
    // The desktop session is ending: true lets it end, false cancels it. mayAsk: the session
    // lets the program ask the user. By default the program quits without questions.
    virtual bool SessionEnding(bool mayAsk);
    // True when the error was handled; the loop goes on either way.
    virtual bool UnhandledException(const std::exception& /*error*/) { return false; }

    // Runs step; an exception it throws goes to UnhandledException of the running
    // application (or is written to the log without one). False when step threw.
    static bool Guard(const std::function<void()>& step);
    // The exception being handled (inside a catch) goes to UnhandledException.
    static void RouteCurrentException();

    // Ends the event loop so that the program quits; askNothing: the windows then close
    // without asking anything (a signal, the session's end).
    static void Quit(bool askNothing);
    // True once a quit without questions has begun: a window's close confirmation then
    // closes without asking.
    static bool QuittingWithoutQuestions();
    // Tests only: starts or ends a quit without questions without touching the event loop.
    static void setQuittingWithoutQuestionsForTesting(bool on);
};
