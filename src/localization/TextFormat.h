#pragma once

// Fills the placeholders of a table text: "{0}", "{1}", ... by index, "{0:00}" with the number padded
// with zeros to the pattern's width; "{{" and "}}" stand for braces. A placeholder without an argument is
// left as it stands, so that a faulty translation shows its gap instead of crashing.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Marrowgate::Localization {

class TextFormat {
public:
    static std::string Format(std::string_view format, std::initializer_list<std::string_view> args);
};

} // namespace Marrowgate::Localization
