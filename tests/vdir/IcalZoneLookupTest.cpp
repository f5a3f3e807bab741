// Which zone names and VTIMEZONEs from calendar files libical may be given: names only as zone
// identifiers naming regular files, zones only when their rules expand to a bounded number of changes.

#include "desktop/vdir/IcalZoneLookup.h"

#include "desktop/vdir/VdirIcal.h"
#include "support/TemporaryDirectory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Talvorn::Testing::Vdir {
namespace {

using Platform::Desktop::IcalZoneLookup;
using Platform::Desktop::VdirIcal;

TEST(IcalZoneLookup, OnlyZoneIdentifiersAreNames) {
    // Accepted names are parts joined by single slashes, as in the first five. Refused are empty,
    // "." and ".." parts, a leading or trailing slash, backslashes, spaces and a leading digit.
    // The length of 15 given for the Berlin name is needed to keep the NUL and the x after it,
    // since a plain literal would end at the NUL and look valid. The last case is a single part of
    // 65 letters, refused for its length alone.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Europe/Berlin", true},
        {"America/Argentina/Buenos_Aires", true},
        {"Etc/GMT+5", true},
        {"Etc/GMT-14", true},
        {"UTC", true},
        {"../../../../../../etc/passwd", false},
        {"/etc/passwd", false},
        {"Europe/../../etc/passwd", false},
        {"Europe/./Berlin", false},
        {"Europe//Berlin", false},
        {"Europe/Berlin/", false},
        {"Europe\\Berlin", false},
        {"Europe/Ber lin", false},
        {"W. Europe Standard Time", false},
        {"1Europe", false},
        {"", false},
        {std::string("Europe/Berlin\0x", 15), false},
        {std::string(65, 'A'), false},
    };
    for (const auto& [name, valid] : cases) {
        EXPECT_EQ(IcalZoneLookup::IsZoneIdentifier(name), valid) << name;
    }
}

TEST(IcalZoneLookup, ZoneFilesAreRegularFilesFoundWithoutOpeningThem) {
    TemporaryDirectory zones("talvorn-zones");
    const std::filesystem::path dir = zones.path();
    std::filesystem::create_directories(dir / "Test" / "Folder");
    std::ofstream(dir / "Test" / "Zone") << "TZif";
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. A check that opened the file to look at it would hang on this entry.
    ASSERT_EQ(::mkfifo((dir / "Test" / "Fifo").c_str(), 0600), 0);
    // Links are judged by what they lead to: the one to the regular file counts as a zone file,
    // the one to the FIFO does not.
    std::filesystem::create_symlink(dir / "Test" / "Fifo", dir / "Test" / "LinkToFifo");
    std::filesystem::create_symlink(dir / "Test" / "Zone", dir / "Test" / "LinkToZone");
    // This file really exists next to the zone directory, so the refusal of the name that climbs
    // out to it cannot be put down to a missing file.
    std::ofstream(dir.parent_path() / "talvorn-outside-zone") << "TZif";

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(IcalZoneLookup::IsZoneFile(dir, "Test/Zone"));
    EXPECT_TRUE(IcalZoneLookup::IsZoneFile(dir, "Test/LinkToZone"));
    EXPECT_FALSE(IcalZoneLookup::IsZoneFile(dir, "Test/Fifo"));
    EXPECT_FALSE(IcalZoneLookup::IsZoneFile(dir, "Test/LinkToFifo"));
    EXPECT_FALSE(IcalZoneLookup::IsZoneFile(dir, "Test/Folder"));
    EXPECT_FALSE(IcalZoneLookup::IsZoneFile(dir, "Test/Missing"));
    EXPECT_FALSE(IcalZoneLookup::IsZoneFile(dir, "../talvorn-outside-zone"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    // It lies outside the temporary directory, so it has to be removed by hand. The checks before
    // it are EXPECTs, which let the test run on to this line when they fail.
    std::filesystem::remove(dir.parent_path() / "talvorn-outside-zone");
}

TEST(IcalZoneLookup, BuiltinZonesByIdentifierOrLibicalsOwnTzid) {
    // The plain identifier and both of libical's own prefixed forms must lead to the same builtin
    // zone, which is why the location is compared and not just the pointer checked for null.
    for (const char* tzid : {"Europe/Berlin", "/freeassociation.sourceforge.net/Europe/Berlin",
                             "/freeassociation.sourceforge.net/Tzfile/Europe/Berlin"}) {
        icaltimezone* zone = IcalZoneLookup::BuiltinZone(tzid);
        ASSERT_NE(zone, nullptr) << tzid;
        EXPECT_STREQ(icaltimezone_get_location(zone), "Europe/Berlin") << tzid;
    }
    EXPECT_NE(IcalZoneLookup::BuiltinZone("UTC"), nullptr);
    // A known prefix does not excuse what follows it: the rest is refused when it is not a zone
    // identifier. "Europe/Nowhere" is well formed but names no zone, so it gives null as well.
    for (const char* tzid :
         {"../../../../../../etc/passwd", "/freeassociation.sourceforge.net/../../../etc/passwd",
          "/freeassociation.sourceforge.net/Tzfile/../../etc/passwd", "Europe/Nowhere",
          "W. Europe Standard Time"}) {
        EXPECT_EQ(IcalZoneLookup::BuiltinZone(tzid), nullptr) << tzid;
    }
}

TEST(IcalZoneLookup, ZonesExpandOnlyWithFewChanges) {
    struct Case {
        std::string start;
        std::string rule;
        bool expandable;
    };
    // Yearly rules giving one change a year pass, even from year 1, with a huge COUNT or INTERVAL,
    // or when the last Sunday is written as a Sunday from the 25th to the 31st. What fails is
    // frequent change: weekly from year 1 is over 100,000 changes by now, and a yearly rule naming
    // all seven weekdays changes daily. MINUTELY is refused even with COUNT=10, so a small count
    // does not rescue a fine-grained frequency.
    const std::vector<Case> cases = {
        {"19701025T030000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", true},
        {"16010101T030000", "FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=10", true}, // as Outlook writes it
        {"19701025T030000", "FREQ=YEARLY;BYMINUTE=0;BYHOUR=3;BYDAY=-1SU;BYMONTH=10", true},
        {"19701025T030000", "FREQ=YEARLY;BYMONTH=10;BYDAY=SU;BYMONTHDAY=25,26,27,28,29,30,31", true},
        {"19701025T030000", "FREQ=YEARLY;COUNT=2000000000;BYMONTH=10;BYDAY=-1SU", true},
        {"19701025T030000", "FREQ=YEARLY;INTERVAL=2000000000", true},
        {"00010101T030000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", true},
        {"19700101T000000", "FREQ=SECONDLY", false},
        {"20240101T000000", "FREQ=MINUTELY;COUNT=10", false},
        {"19701025T030000", "FREQ=HOURLY", false},
        {"19701025T030000", "FREQ=DAILY", false},
        {"00010101T030000", "FREQ=WEEKLY", false},
        {"19701025T030000", "FREQ=DAILY;BYHOUR=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23",
         false},
        {"00010101T030000", "FREQ=YEARLY;BYDAY=MO,TU,WE,TH,FR,SA,SU", false},
    };
    for (const Case& c : cases) {
        // The tested start and rule go into the STANDARD part. The DAYLIGHT part is the same
        // ordinary yearly rule each time, so the verdict on the zone depends on the case alone.
        const std::string text =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTIMEZONE\r\nTZID:Custom\r\nBEGIN:"
            "STANDARD\r\n"
            "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nDTSTART:" +
            c.start + "\r\nRRULE:" + c.rule +
            "\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
            "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
            "END:VTIMEZONE\r\nEND:VCALENDAR\r\n";
        auto calendar = VdirIcal::Parse(text);
        ASSERT_TRUE(calendar) << c.rule;
        // The component belongs to the calendar, which must stay alive while it is used. It is not
        // freed here.
        icalcomponent* vtimezone =
            icalcomponent_get_first_component(calendar.get(), ICAL_VTIMEZONE_COMPONENT);
        EXPECT_EQ(IcalZoneLookup::IsExpandable(vtimezone), c.expandable) << c.start << " " << c.rule;
        // Looks at the same zone through the whole calendar: the list must hold it exactly when
        // the single check refuses it.
        EXPECT_EQ(IcalZoneLookup::UnexpandableZones(calendar.get()).size(), c.expandable ? 0u : 1u) << c.rule;
        // Refused zones are left out on purpose, because expanding them is the very work that the
        // check is there to avoid.
        if (c.expandable) {
            // What is let through expands quickly.
            icaltimezone* zone = icalcomponent_get_timezone(calendar.get(), "Custom");
            ASSERT_NE(zone, nullptr);
            const auto started = std::chrono::steady_clock::now();
            icaltimetype t = icaltime_from_string("20240305T090000");
            // The result is not needed. Converting a time in 2024 makes libical work out the
            // zone's changes up to that year, and that is the work being timed, so the clock is
            // started just before it.
            icaltime_as_timet_with_zone(t, zone);
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500)) << c.rule;
        }
    }
}

} // namespace
} // namespace Talvorn::Testing::Vdir
