#pragma once

// Where a localising component puts its text. The screen code that builds a template binds it to the
// label the component fills (rich or plain); the localisation layer itself draws nothing.

#include <functional>
#include <string_view>

namespace Marrowgate::Localization {

using TextSink = std::function<void(std::string_view)>;

} // namespace Marrowgate::Localization
