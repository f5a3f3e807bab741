#pragma once

#include <optional>
#include <string_view>

namespace Talvorn::Engine {

// The keys the toolkit reacts to (editing and navigation); letters arrive as text input instead. Digits
// and the two separators arrive both ways: as text for a focused field, as keys for a screen without one
// (a keypad, stamping by number).
enum class Key {
    Unknown,
    Return,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Tab,
    Escape,
    A, // with Ctrl: select all
    C, // with Ctrl: copy
    V, // with Ctrl: paste
    X, // with Ctrl: cut
    PageUp,
    PageDown,
    Space,
    // The navigation back button: the mouse's back button; Escape and Alt+Left act the same where a
    // screen has a back button.
    Back,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Period,
    Comma,
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    // Parses a key name as scripts write it: "Return" (or "Enter"), "Backspace", "Delete", "Left",
    // "Right", "Up", "Down", "Home", "End", "Tab", "Escape", "PageUp", "PageDown", "Space", "Back",
    // the digits "0" to "9", "Period", "Comma", and letters a, c, v, x (with Ctrl), optionally with
    // "ctrl+", "shift+" and "alt+" in front (case does not matter). Nullopt for anything else.
    static std::optional<KeyEvent> Parse(std::string_view name);

    // The digit 0 to 9 of a digit key, else -1.
    int Digit() const;
    // Alt+Left, Escape and the back button: what a phone's back gesture is on the desktop.
    bool IsBack() const;
};

} // namespace Talvorn::Engine
