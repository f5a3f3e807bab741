#pragma once

// Where visible texts come from. The localisation manager implements ITextSource once its tables exist;
// until it is installed the current source is NullTextSource, which answers "null" to everything, as the
// localisation manager itself does before it has booted. Core code never hard-codes a visible text: it
// asks the current source.

#include "base/ServiceSlot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Talvorn::Platform {

class ITextSource {
public:
    virtual ~ITextSource() = default;

    // The text of a key in the current language, or "null" for an unknown key.
    virtual std::string GetLocalizedString(std::string_view key) const = 0;
    // A date in the device locale for a pattern name: "d", "EEEE", "MMMd", "MMMMd", "MMMdEEE", "yyyyMMM",
    // "MMMdEEEE", "yyyyMMMd" or "yyyyMMddEEE"; "null" for any other name.
    virtual std::string GetDateString(int year, int month, int day, std::string_view format) const = 0;
    // Weekday name, 0 = Sunday ... 6 = Saturday, in the device locale.
    virtual std::string GetLocalizedDayOfWeekString(int weekday, bool isShort) const = 0;
    // Month name, 1 = January ... 12 = December, in the device locale.
    virtual std::string GetLocalizedMonthSymbol(int month) const = 0;
};

class NullTextSource final : public ITextSource {
public:
    static constexpr std::string_view Null = "null";

    std::string GetLocalizedString(std::string_view) const override { return std::string(Null); }
    std::string GetDateString(int, int, int, std::string_view) const override { return std::string(Null); }
    std::string GetLocalizedDayOfWeekString(int, bool) const override { return std::string(Null); }
    std::string GetLocalizedMonthSymbol(int) const override { return std::string(Null); }
};

namespace TextSource {
// Never null. Safe to call from any thread.
std::shared_ptr<const ITextSource> Current();
// nullptr restores NullTextSource.
void SetCurrent(std::shared_ptr<const ITextSource> source);
// Changes whenever another source is installed (a language change does that): cheap enough for every frame.
std::uint64_t Generation();

// Shorthands for the current source.
std::string GetLocalizedString(std::string_view key);
std::string GetDateString(int year, int month, int day, std::string_view format);
} // namespace TextSource

// Installs a text source for the lifetime of the object and puts the previous one back afterwards.
class ScopedTextSourceOverride : public Base::ServiceSlot<const ITextSource>::ScopedOverride {
public:
    explicit ScopedTextSourceOverride(std::shared_ptr<const ITextSource> source);
};

} // namespace Talvorn::Platform
