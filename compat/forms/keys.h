#pragma once
// The keys of the forms layer: what an accelerator is made of and what the
// view's key hook is given. The keypad's keys are the keys they stand for
// (with NumLock off its arrows are arrows), as the form's controls take them.

#include <cstdint>

class QKeyEvent;
class QKeyCombination;

namespace compat::forms {

// clang-format off
enum class Key {
    NONE,  // a key the layer has no name for
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    DIGIT_0, DIGIT_1, DIGIT_2, DIGIT_3, DIGIT_4, DIGIT_5, DIGIT_6, DIGIT_7, DIGIT_8, DIGIT_9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    UP, DOWN, LEFT, RIGHT, HOME, END, PAGE_UP, PAGE_DOWN,
    INSERT, DELETE, BACKSPACE, TAB, RETURN, ESCAPE, SPACE,
    SHIFT, CONTROL, ALT,
};
// clang-format on

// The modifier keys held with a key, as bits.
enum class Modifier : std::uint8_t { NONE = 0, SHIFT = 1, CONTROL = 2, ALT = 4 };

constexpr Modifier operator|(Modifier a, Modifier b) {
    return static_cast<Modifier>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Holds(Modifier held, Modifier wanted) {
    return (static_cast<std::uint8_t>(held) & static_cast<std::uint8_t>(wanted)) != 0;
}

// A key with the modifiers held: an accelerator's keys.
struct KeyStroke {
    Key key = Key::NONE;
    Modifier modifiers = Modifier::NONE;
    bool operator==(const KeyStroke&) const = default;
};

namespace detail {

// The layer's key for Qt's; Qt's keypad flag and Meta are not part of it.
Key KeyOf(int qtKey);
KeyStroke KeyStrokeOf(QKeyCombination keys);
KeyStroke KeyStrokeOf(const QKeyEvent& event);

}  // namespace detail
}  // namespace compat::forms
