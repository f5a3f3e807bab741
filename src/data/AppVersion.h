#pragma once

// The version text of the running app ("4.2", "4.2.1") and the comparison of version texts.
//
// Versions are compared number by number ("4.10" is newer than "4.9", "4.2.1" newer than "4.2"), not as
// one decimal fraction, and always with "." as the separator whatever the device's number format: the texts
// are written by the build, not typed by the user.

#include "base/ServiceSlot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class AppVersion {
public:
    // The build's version text unless a test has installed another one.
    static std::string Current();

    // The numbers of a version text: one or more non-negative integers separated by ".". nullopt for
    // anything else (empty, "DefaultVersion", "4.x", "4..2", a sign, blanks).
    static std::optional<std::vector<long long>> Parse(std::string_view text);
    // Negative, zero or positive; missing trailing numbers count as 0 ("4.2" equals "4.2.0").
    static int Compare(const std::vector<long long>& a, const std::vector<long long>& b);
    // The text as a decimal number ("3.5" is 3.5), invariant format; nullopt when it is not one.
    static std::optional<float> ParseDecimal(std::string_view text);
};

// Makes AppVersion::Current() answer `version` for the lifetime of the object.
class ScopedAppVersionOverride : public Talvorn::Base::ServiceSlot<const std::string>::ScopedOverride {
public:
    explicit ScopedAppVersionOverride(std::string version);
};

} // namespace Marrowgate::Data
