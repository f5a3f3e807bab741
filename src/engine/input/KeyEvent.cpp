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
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool ConsumePrefix(std::string& name, std::string_view prefix) {
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
        name.erase(0, prefix.size());
        return true;
    }
    return false;
}

} // namespace

std::optional<KeyEvent> KeyEvent::Parse(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, Key>, 16> kNames{{
        {"return", Key::Return},
        {"enter", Key::Return},
        {"backspace", Key::Backspace},
        {"delete", Key::Delete},
        {"left", Key::Left},
        {"right", Key::Right},
        {"up", Key::Up},
        {"down", Key::Down},
        {"home", Key::Home},
        {"end", Key::End},
        {"tab", Key::Tab},
        {"escape", Key::Escape},
        {"a", Key::A},
        {"c", Key::C},
        {"v", Key::V},
        {"x", Key::X},
    }};
    std::string name = Lower(text);
    KeyEvent event;
    for (bool more = true; more;) {
        more = false;
        if (ConsumePrefix(name, "ctrl+")) {
            event.ctrl = more = true;
        } else if (ConsumePrefix(name, "shift+")) {
            event.shift = more = true;
        }
    }
    for (const auto& [keyName, key] : kNames) {
        if (name == keyName) {
            event.key = key;
            // A bare letter is text, not a command.
            const bool letter = key == Key::A || key == Key::C || key == Key::V || key == Key::X;
            if (letter && !event.ctrl) {
                return std::nullopt;
            }
            return event;
        }
    }
    return std::nullopt;
}

} // namespace Talvorn::Engine
