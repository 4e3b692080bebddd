#pragma once
// Hands a file to the desktop's opener ("xdg-open", looked up in PATH) and watches it. The
// opener ends at once once a viewer has the file, keeps running while it shows the file
// itself, and ends with an error status when nothing opens the file ("no method available"):
// only that end, or an opener that cannot start, counts as a failure.
#include <QString>
#include <functional>

class SystemOpener {
public:
    // Starts the opener on file (an absolute path) and returns without waiting. failed runs
    // later on the event loop, once, when the opener could not be started, was killed or
    // ended with a status other than 0.
    static void open(const QString& file, std::function<void()> failed);
    // The openers started and not yet ended.
    static int running();

    // While set, handler takes every file in place of the opener; its false counts as a
    // failure. Pass nullptr to remove it.
    static void setHandlerForTesting(std::function<bool(const QString& file)> handler);
};
