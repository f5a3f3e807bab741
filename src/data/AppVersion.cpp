/*
 * Supplies the app version and parses and compares dotted version numbers. Current reads a slot
 * that defaults to GlobalConstant::APP_VERSION, and ScopedAppVersionOverride acts on that same
 * slot. Parse turns text into the number lists that Compare ranks, while ParseDecimal stands apart
 * and reads a single decimal number.
 */
#include "data/AppVersion.h"

#include "base/NumberText.h"
#include "data/GlobalConstant.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace Marrowgate::Data {

namespace {

Talvorn::Base::ServiceSlot<const std::string>& CurrentVersion() {
    static Talvorn::Base::ServiceSlot<const std::string> slot(
        [] { return std::make_shared<const std::string>(GlobalConstant::APP_VERSION); });
    return slot;
}

} // namespace

std::string AppVersion::Current() {
    return *CurrentVersion().Current();
}

std::optional<std::vector<long long>> AppVersion::Parse(std::string_view text) {
    std::vector<long long> numbers;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // Requiring a leading digit refuses signs, spaces and empty parts, so "1..2", "1." and ""
        // all give nullopt.
        if (part.empty() || part.front() < '0' || part.front() > '9') {
            return std::nullopt;
        }
        long long value = 0;
        if (!Talvorn::Base::NumberText::ParseInt(part, value)) {
            return std::nullopt;
        }
        numbers.push_back(value);
        if (dot == std::string_view::npos) {
            return numbers;
        }
        text.remove_prefix(dot + 1);
    }
}

int AppVersion::Compare(const std::vector<long long>& a, const std::vector<long long>& b) {
    const std::size_t count = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Missing parts count as 0: {1, 2} equals {1, 2, 0} and comes before {1, 2, 1}.
        const long long x = i < a.size() ? a[i] : 0;
        const long long y = i < b.size() ? b[i] : 0;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

std::optional<float> AppVersion::ParseDecimal(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }
    float value = 0.0f;
    // The fixed format takes no exponent: "1e5" stops at the e, and the end check below refuses
    // it. Text such as "inf" does parse, which is why isfinite is needed.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

ScopedAppVersionOverride::ScopedAppVersionOverride(std::string version)
    : ScopedOverride(CurrentVersion(), std::make_shared<const std::string>(std::move(version))) {}

} // namespace Marrowgate::Data
