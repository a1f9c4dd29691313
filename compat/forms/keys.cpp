/*
 * Turns Qt key events into the layer's KeyStroke values, so that accelerators and key hooks can
 * compare keys without knowing Qt's codes. An event is cut down to its key combination, whose
 * modifiers are copied bit by bit and whose key goes through KeyOf. Nothing is stored between
 * calls.
 */
#include "compat/forms/keys.h"

#include <QKeyEvent>
#include <utility>

namespace compat::forms::detail {

namespace {

// Relies on the letters, the digits and the function keys each standing in an unbroken run in Key:
// Qt::Key_C is Key_A + 2 and so gives Key::A + 2, which is Key::C.
Key Offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

}  // namespace

Key KeyOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return Offset(Key::A, qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return Offset(Key::DIGIT_0, qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return Offset(Key::F1, qtKey - Qt::Key_F1);
    // Qt reports Shift+Tab as Key_Backtab; it maps to TAB as well, and the SHIFT bit tells the two
    // apart.
    static constexpr std::pair<int, Key> OTHERS[] = {
        {Qt::Key_Up, Key::UP},
        {Qt::Key_Down, Key::DOWN},
        {Qt::Key_Left, Key::LEFT},
        {Qt::Key_Right, Key::RIGHT},
        {Qt::Key_Home, Key::HOME},
        {Qt::Key_End, Key::END},
        {Qt::Key_PageUp, Key::PAGE_UP},
        {Qt::Key_PageDown, Key::PAGE_DOWN},
        {Qt::Key_Insert, Key::INSERT},
        {Qt::Key_Delete, Key::DELETE},
        {Qt::Key_Backspace, Key::BACKSPACE},
        {Qt::Key_Tab, Key::TAB},
        {Qt::Key_Backtab, Key::TAB},
        {Qt::Key_Return, Key::RETURN},
        {Qt::Key_Enter, Key::RETURN},
        {Qt::Key_Escape, Key::ESCAPE},
        {Qt::Key_Space, Key::SPACE},
        {Qt::Key_Shift, Key::SHIFT},
        {Qt::Key_Control, Key::CONTROL},
        {Qt::Key_Alt, Key::ALT},
    };
    for (const auto& [qt, key] : OTHERS) {
        if (qt == qtKey) return key;
    }
    return Key::NONE;
}

KeyStroke KeyStrokeOf(QKeyCombination keys) {
    const Qt::KeyboardModifiers held = keys.keyboardModifiers();
    Modifier modifiers = Modifier::NONE;
    if (held & Qt::ShiftModifier) modifiers = modifiers | Modifier::SHIFT;
    if (held & Qt::ControlModifier) modifiers = modifiers | Modifier::CONTROL;
    if (held & Qt::AltModifier) modifiers = modifiers | Modifier::ALT;
    return {KeyOf(keys.key()), modifiers};
}

KeyStroke KeyStrokeOf(const QKeyEvent& event) {
    return KeyStrokeOf(event.keyCombination());
}

}  // namespace compat::forms::detail
