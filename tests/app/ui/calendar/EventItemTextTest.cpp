/*
 * Checks, over a table of location and memo pairs, the one-line subtitle built from them.
 */
#include "app/ui/calendar/EventItemText.h"

#include <gtest/gtest.h>

namespace Marrowgate::MonthCalendar {
namespace {

TEST(EventItemTextTest, SubtitleShowsThePlaceInBracketsAndTheMemoOnOneLine) {
    struct Case {
        const char* location;
        const char* memo;
        const char* expected;
    };
    // The text after the location's first semicolon is dropped, so ";BT=30;" leaves empty
    // brackets, while a wholly empty location gives none.
    const Case cases[] = {
        {"Depot;BT=60;", "Bring keys\r\nand badge", "[Depot] Bring keysand badge"},
        {"Town hall", "", "[Town hall] "},
        {"", "line\none", "lineone"},
        {"", "", ""},
        {";BT=30;", "", "[] "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventItemText::Subtitle(c.location, c.memo), c.expected) << c.location << "|" << c.memo;
    }
}

} // namespace
} // namespace Marrowgate::MonthCalendar
