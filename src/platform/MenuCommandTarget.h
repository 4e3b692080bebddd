#pragma once
// Menu command handlers of one window, control or the application, by menu item name
// (compared without regard to case). A handler returns true when it handled the command.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class MenuHandlerRegistry {
public:
    using Handler = std::function<bool()>;

    // Registers (or replaces) the handler of the item name.
    void Register(const QString& name, Handler handler) { handlers_.insert(name.toLower(), std::move(handler)); }
    void Unregister(const QString& name) { handlers_.remove(name.toLower()); }
    bool Has(const QString& name) const { return handlers_.contains(name.toLower()); }
    // Runs the handler of name; false when there is none or it did not handle the command.
    bool Handle(const QString& name) const {
        auto it = handlers_.constFind(name.toLower());
        return it != handlers_.constEnd() && it.value() && it.value()();
    }
    // The registered names, lower case.
    QStringList Names() const { return handlers_.keys(); }

private:
    QHash<QString, Handler> handlers_;
};

// A window or control that takes part in menu commands: its handlers, and its enabling step
// in each menu update (it enables items and sets check marks).
class IMenuCommandTarget {
public:
    virtual ~IMenuCommandTarget() = default;
    virtual MenuHandlerRegistry& menuHandlers() = 0;
    virtual void menuEnabling() {}
};

class QWidget;

// A window without menus of its own that works for another window: while it is in front, the
// menu commands and shortcuts it does not take itself go to that window and its focus
// control (nullptr: to none but the application).
class IMenuCommandStandIn {
public:
    virtual ~IMenuCommandStandIn() = default;
    virtual QWidget* menuCommandWindow() = 0;
};
