#pragma once

#include "engine/input/KeyEvent.h"

#include <optional>
#include <string>

namespace Marrowgate::EventEditor {

// A time typed on the keyboard, key by key: digits, and "." or "," for the ":" that a keyboard without
// a colon key cannot send. "7" reads 7:00, "93" 9:03 and "930" 9:30, "2207" 22:07, "9.5" 9:05. A key that
// would make no time of the day (25, 9:75) is refused; Backspace takes the last key back.
class TypedTime {
public:
    struct Time {
        int hour = 0;
        int minutes = 0;
    };

    // Takes the key when it is one of the keys above and keeps the text a time; true when it did.
    bool OnKey(const Talvorn::Engine::KeyEvent& key);
    void Clear() { m_Text.clear(); }
    bool IsEmpty() const { return m_Text.empty(); }
    const std::string& Text() const { return m_Text; }
    // The time the text reads; nullopt while it is empty.
    std::optional<Time> Value() const { return Read(m_Text); }

    static std::optional<Time> Read(const std::string& text);

private:
    std::string m_Text;
};

} // namespace Marrowgate::EventEditor
