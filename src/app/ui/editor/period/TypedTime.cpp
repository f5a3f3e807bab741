/*
 * Builds a time from single key presses. OnKey tries each new character on a copy of the text and
 * keeps it only if Read can make a time of the result.
 */
#include "app/ui/editor/period/TypedTime.h"

namespace Marrowgate::EventEditor {

namespace {

// Expects digits only, since std::stoi throws on other text; an empty part, as in "7:", is 0.
int Number(const std::string& digits) {
    return digits.empty() ? 0 : std::stoi(digits);
}

} // namespace

std::optional<TypedTime::Time> TypedTime::Read(const std::string& text) {
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    Time time;
    const auto colon = text.find(':');
    if (colon != std::string::npos) {
        const std::string hour = text.substr(0, colon);
        const std::string minutes = text.substr(colon + 1);
        if (hour.size() > 2 || minutes.size() > 2 || minutes.find(':') != std::string::npos) {
            return std::nullopt;
        }
        time = {Number(hour), Number(minutes)};
    } else if (text.size() == 1 || (text.size() == 2 && Number(text) <= 23)) {
        time = {Number(text), 0};
    } else if (text.size() == 2) {
        // "93" is on its way to 9:30.
        time = {Number(text.substr(0, 1)), Number(text.substr(1))};
    } else if (text.size() <= 4) {
        // The last two digits are the minutes: "730" is 7:30 and "2207" is 22:07.
        const std::size_t hourDigits = text.size() - 2;
        time = {Number(text.substr(0, hourDigits)), Number(text.substr(hourDigits))};
    } else {
        return std::nullopt;
    }
    if (time.hour > 23 || time.minutes > 59) {
        return std::nullopt;
    }
    return time;
}

bool TypedTime::OnKey(const Talvorn::Engine::KeyEvent& key) {
    using Talvorn::Engine::Key;
    if (key.ctrl || key.alt) {
        return false;
    }
    if (key.key == Key::Backspace) {
        if (!m_Text.empty()) {
            m_Text.pop_back();
        }
        return true;
    }
    std::string next = m_Text;
    if (const int digit = key.Digit(); digit >= 0) {
        next += static_cast<char>('0' + digit);
    } else if (key.key == Key::Period || key.key == Key::Comma) {
        next += ':';
    } else {
        return false;
    }
    // A refused character leaves the text as it was but is still used up: after "27" (2:07), a 5
    // would make 2:75.
    if (Read(next)) {
        m_Text = std::move(next);
    }
    return true;
}

} // namespace Marrowgate::EventEditor
