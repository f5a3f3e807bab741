/*
 * Turns written key names such as "Ctrl+Left" into key events, and answers two questions about an
 * event: which digit it is and whether it means going back. Parsing lowers the case, strips the
 * modifiers, then looks up what remains in a fixed table.
 */
#include "engine/input/KeyEvent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Talvorn::Engine {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool ConsumePrefix(std::string& name, std::string_view prefix) {
    // The name must be longer than the prefix, so "ctrl+" alone is not consumed and then matches
    // no key.
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
        name.erase(0, prefix.size());
        return true;
    }
    return false;
}

} // namespace

std::optional<KeyEvent> KeyEvent::Parse(std::string_view text) {
    // The size must equal the number of entries. Spare ones would have empty names, which an empty
    // text would match.
    static constexpr std::array<std::pair<std::string_view, Key>, 32> kNames{{
        {"return", Key::Return}, {"enter", Key::Return},  {"backspace", Key::Backspace},
        {"delete", Key::Delete}, {"left", Key::Left},     {"right", Key::Right},
        {"up", Key::Up},         {"down", Key::Down},     {"home", Key::Home},
        {"end", Key::End},       {"tab", Key::Tab},       {"escape", Key::Escape},
        {"a", Key::A},           {"c", Key::C},           {"v", Key::V},
        {"x", Key::X},           {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
        {"space", Key::Space},   {"back", Key::Back},     {"0", Key::Digit0},
        {"1", Key::Digit1},      {"2", Key::Digit2},      {"3", Key::Digit3},
        {"4", Key::Digit4},      {"5", Key::Digit5},      {"6", Key::Digit6},
        {"7", Key::Digit7},      {"8", Key::Digit8},      {"9", Key::Digit9},
        {"period", Key::Period}, {"comma", Key::Comma},
    }};
    std::string name = Lower(text);
    KeyEvent event;
    // Repeats until no prefix is left, so modifiers may come in any order: "Shift+Ctrl+Left" sets
    // shift, then ctrl, and leaves "left".
    for (bool more = true; more;) {
        more = false;
        if (ConsumePrefix(name, "ctrl+")) {
            event.ctrl = more = true;
        } else if (ConsumePrefix(name, "shift+")) {
            event.shift = more = true;
        } else if (ConsumePrefix(name, "alt+")) {
            event.alt = more = true;
        }
    }
    for (const auto& [keyName, key] : kNames) {
        if (name == keyName) {
            event.key = key;
            // A bare letter is text, not a command.
            const bool letter = key == Key::A || key == Key::C || key == Key::V || key == Key::X;
            // Only ctrl makes a letter a command, so "shift+a" and "alt+a" give nothing.
            if (letter && !event.ctrl) {
                return std::nullopt;
            }
            return event;
        }
    }
    return std::nullopt;
}

int KeyEvent::Digit() const {
    if (key >= Key::Digit0 && key <= Key::Digit9) {
        // Relies on Digit0 to Digit9 being consecutive in the enum.
        return static_cast<int>(key) - static_cast<int>(Key::Digit0);
    }
    return -1;
}

bool KeyEvent::IsBack() const {
    // Shift is ignored throughout, while Key::Back counts with any modifier.
    return key == Key::Back || (key == Key::Escape && !ctrl && !alt) || (key == Key::Left && alt && !ctrl);
}

} // namespace Talvorn::Engine
