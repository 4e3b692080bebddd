#pragma once
// Live keyboard state: which keys are down now, kept by an event filter on the application
// (every key press and release of every window passes it), and the modifiers of the current
// event. Keys are named by the old framework's Mac virtual key codes.
#include <QObject>

#include <set>

class KeyState : public QObject {
    Q_OBJECT
public:
    // The application's one key state; installs its filter on the application the first time.
    static KeyState& instance();

    // True while the key with that Mac virtual key code is held down.
    bool isKeyDown(int macKeyCode) const;
    // Modifiers of the current (latest) input event: Shift, Option (Alt), Command (Ctrl),
    // Control (Meta).
    bool shiftKey() const;
    bool optionKey() const;
    bool commandKey() const;
    bool controlKey() const;

    // The Mac virtual key code of a Qt key; -1 when it has none.
    static int macKeyCode(int qtKey);

    // Tests and synthetic input: mark a Qt key down or up as a real press would.
    void setKeyDown(int qtKey, bool down);
    // Forgets every held key (the application lost the keyboard).
    void clear() { down_.clear(); }
    // Tests and synthetic input: the modifiers of the current event.
    void setModifiers(Qt::KeyboardModifiers m) { modifiers_ = m; }
    Qt::KeyboardModifiers modifiers() const { return modifiers_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyState() = default;
    std::set<int> down_; // Qt keys
    Qt::KeyboardModifiers modifiers_;
};
