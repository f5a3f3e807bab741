#pragma once

#include <optional>
#include <string_view>

namespace Talvorn::Engine {

// The keys the toolkit reacts to (editing and navigation); letters arrive as text input instead.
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
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool shift = false;
    bool ctrl = false;

    // Parses a key name as scripts write it: "Return" (or "Enter"), "Backspace", "Delete", "Left",
    // "Right", "Up", "Down", "Home", "End", "Tab", "Escape", and letters a, c, v, x, optionally with
    // "ctrl+" and "shift+" in front (case does not matter). Nullopt for anything else.
    static std::optional<KeyEvent> Parse(std::string_view name);
};

} // namespace Talvorn::Engine
