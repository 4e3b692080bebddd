#pragma once
// The one table from Qt keys to the old framework's key codes and key strings. Every user of
// keys (the text control, key bindings, key capture, the prompter) goes through it, so a key
// means the same everywhere.
#include <QString>
#include <Qt>

#include <optional>

namespace KeyCodes {

constexpr int Home = 1;
constexpr int Enter = 3; // keypad Enter
constexpr int End = 4;
constexpr int Help = 5;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int PageUp = 11;
constexpr int PageDown = 12;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Left = 28;
constexpr int Right = 29;
constexpr int Up = 30;
constexpr int Down = 31;
constexpr int Space = 32;
constexpr int Delete = 127; // forward delete
// F1 is 128, F2 129, and so on up to F35.
constexpr int FunctionKeyBase = 128;

// A key press in the old terms: its code (the first character's code) and its key string.
struct OldKey {
    int code = 0;
    QString key;
};

// True for a key that only modifies others (Shift, Ctrl, Alt, Meta, Caps Lock, AltGr, ...).
bool isModifierKey(int qtKey);

// The old code and key string of a Qt key press; text is what the press typed (QKeyEvent's
// text). With Ctrl or Alt the key string is the key's own character (lower case unless Shift),
// not the control character Qt types. Nothing for a modifier alone or a key without a code.
std::optional<OldKey> fromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// The Qt key of an old code for the named keys above (Home, arrows, F-keys, ...); 0 for a
// code that is a plain character.
int toQtKey(int code);

} // namespace KeyCodes
