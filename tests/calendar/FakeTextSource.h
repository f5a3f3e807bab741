/*
 * Serves Talvorn's text interface from an in-memory map, so tests get predictable strings without
 * a real language table. MakeEnglishTexts fills one with fixed English labels and hands it out as
 * a shared_ptr; a default-constructed one has an empty map and answers "null" for any key.
 */
#pragma once

// A small text table for tests: known keys answer their text, others "null"; dates come back as
// "<format>:<y>-<m>-<d>" so that a test sees which pattern was asked for.

#include "platform/TextSource.h"

#include <fmt/format.h>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace TalvornTest {

class FakeTextSource final : public Talvorn::Platform::ITextSource {
public:
    FakeTextSource() = default;
    explicit FakeTextSource(std::map<std::string, std::string, std::less<>> texts)
        : m_Texts(std::move(texts)) {}

    std::string GetLocalizedString(std::string_view key) const override {
        // The transparent std::less<> lets find take the string_view directly, without building a
        // std::string first.
        const auto found = m_Texts.find(key);
        return found != m_Texts.end() ? found->second : "null";
    }
    std::string GetDateString(int year, int month, int day, std::string_view format) const override {
        // Numbers are not zero-padded: format "x" with 2024, 6, 1 gives "x:2024-6-1".
        return fmt::format("{}:{}-{}-{}", format, year, month, day);
    }
    std::string GetLocalizedDayOfWeekString(int weekday, bool isShort) const override {
        // Weekday 3 gives "dow3", or "dow3s" when the short form is asked for.
        return fmt::format("dow{}{}", weekday, isShort ? "s" : "");
    }
    std::string GetLocalizedMonthSymbol(int month) const override { return fmt::format("month{}", month); }

private:
    std::map<std::string, std::string, std::less<>> m_Texts;
};

inline std::shared_ptr<FakeTextSource> MakeEnglishTexts() {
    return std::make_shared<FakeTextSource>(std::map<std::string, std::string, std::less<>>{
        {"END_OF_MONTH", "End of month"},
        {"CURRENT_MONTH", "This month"},
        {"NEXT_MONTH", "Next month"},
        {"2ND_FOLLOWING_MONTH", "Month after next"},
        {"LAST_MONTH", "Last month"},
        {"MONTH_BEFORE_LAST", "Month before last"},
        {"WHOLEDAY", "All day"},
        {"ALL_PERIOD", "All periods"},
        {"BREAK_TIME", "Break"},
    });
}

} // namespace TalvornTest
