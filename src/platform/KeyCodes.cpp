/*
 * Translates key presses from Qt to the old codes and back. fromQt tries the named keys, the
 * function keys, the typed text and at last the key's own character, and the first match wins, so
 * the order of these steps decides the code. toQtKey reads the same table the other way.
 */
#include "platform/KeyCodes.h"

#include <QList>

namespace KeyCodes {

namespace {

// One pair, searched in both directions. Tab stands in two entries, so Key_Tab and Key_Backtab
// both give 9, while toQtKey(9) gives Key_Tab because that entry comes first.
struct Named {
    int qtKey;
    int code;
};

// Keys whose code is not the character they type.
constexpr Named kNamed[] = {
    {Qt::Key_Home, Home},           {Qt::Key_Enter, Enter},       {Qt::Key_End, End},
    {Qt::Key_Help, Help},           {Qt::Key_Backspace, Backspace}, {Qt::Key_Tab, Tab},
    {Qt::Key_Backtab, Tab},         {Qt::Key_PageUp, PageUp},     {Qt::Key_PageDown, PageDown},
    {Qt::Key_Return, Return},       {Qt::Key_Escape, Escape},     {Qt::Key_Left, Left},
    {Qt::Key_Right, Right},         {Qt::Key_Up, Up},             {Qt::Key_Down, Down},
    {Qt::Key_Delete, Delete},
};

} // namespace

bool isModifierKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_Dead_Grave: // dead keys type nothing on their own; the composed text follows
    case Qt::Key_Dead_Acute:
    case Qt::Key_Dead_Circumflex:
    case Qt::Key_Dead_Tilde:
    case Qt::Key_Dead_Diaeresis:
        return true;
    default:
        return false;
    }
}

std::optional<OldKey> fromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (isModifierKey(qtKey))
        return std::nullopt;
    // Searched before the text is looked at: Return and keypad Enter can type the same character,
    // and only the Qt key tells 13 from 3. The key string is the code as a single character.
    for (const Named& n : kNamed) {
        if (n.qtKey == qtKey)
            return OldKey{n.code, QString(QChar(n.code))};
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35) {
        // F5 gives 128 + 4 = 132, and F35 gives 162.
        const int code = FunctionKeyBase + (qtKey - Qt::Key_F1);
        return OldKey{code, QString(QChar(code))};
    }
    const bool chord = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Typed text (compose and dead keys included) is the key, unless a chord made it a control
    // character.
    if (!text.isEmpty() && !(chord && text.at(0).unicode() < 32)) {
        // A character beyond U+FFFF takes two QChars; joining them gives U+1F600 the code 0x1F600
        // instead of that of its first half. The key string keeps the whole text.
        const char32_t first = text.at(0).isHighSurrogate() && text.size() > 1
                                   ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                   : text.at(0).unicode();
        // Control characters and 127 fall through to the key's own character.
        if (first >= 32 && first != 127)
            return OldKey{static_cast<int>(first), text};
    }
    // Chords and keys without text: the key's own character.
    if (qtKey >= 0x20 && qtKey < 0x110000 && qtKey != 127 && !(qtKey >= 0xD800 && qtKey <= 0xDFFF)) {
        // Qt names letter keys by their capitals: Ctrl+A arrives as 0x41 and becomes "a" with code
        // 97, while Ctrl+Shift+A stays "A" with code 65. The code is therefore read back from the
        // string after the case change.
        QString key = QString::fromUcs4(reinterpret_cast<const char32_t*>(&qtKey), 1);
        if (!(modifiers & Qt::ShiftModifier))
            key = key.toLower();
        const char32_t code = key.toUcs4().value(0, static_cast<char32_t>(qtKey));
        return OldKey{static_cast<int>(code), key};
    }
    // Keys such as Pause end here: Qt numbers them from 0x01000000 up, above the character range
    // tested before.
    return std::nullopt;
}

int toQtKey(int code) {
    for (const Named& n : kNamed) {
        if (n.code == code)
            return n.qtKey;
    }
    // The reverse of the sum in fromQt: 132 gives F5, and 163 is already past F35.
    if (code >= FunctionKeyBase && code < FunctionKeyBase + 35)
        return Qt::Key_F1 + (code - FunctionKeyBase);
    return 0;
}

} // namespace KeyCodes
