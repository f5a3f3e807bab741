// Interoperability with khal, a real vdir client: khal lists what Talvorn wrote with the right dates and
// times, and Talvorn lists what `khal new` created. Skipped when khal is not installed.

#include "VdirTestSupport.h"

#include <array>
#include <cstdio>
#include <gmock/gmock.h>
#include <set>

namespace Talvorn::Testing::Vdir {
namespace {

using Marrowgate::Data::RecurrenceEnd;
using Marrowgate::Data::RecurrenceRule;
using Platform::Desktop::VdirCalendarStore;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Lets the shell look khal up on the PATH with its output discarded. Exit status 0 means it was
// found; every other result, including system() itself failing, counts as not installed, so the
// tests skip instead of failing.
bool KhalInstalled() {
    return std::system("command -v khal >/dev/null 2>&1") == 0;
}

// Each test gets its own calendar directory, khal configuration and database, so nothing carries
// over between tests and the user's own khal data stays out of it.
class VdirKhalInterop : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, and googletest then leaves the test body out, so no test
        // has to check for khal itself.
        if (!KhalInstalled()) {
            GTEST_SKIP() << "khal is not installed (scripts/setup installs it): skipping the khal "
                            "interoperability test";
        }
        // m_Store already exists at this point, because members are built before SetUp runs. The
        // store must therefore notice a calendar added after its construction.
        m_Vdir.AddCalendar("work", "Work");
        std::filesystem::create_directories(m_Home.path() / "home");
        // Fixed formats make khal's output and the dates passed to `khal new` independent of the
        // machine's locale. Both programs are set to Europe/Berlin, otherwise equal events would
        // be listed at different hours.
        WriteText(m_Home / "khal.conf",
                  "[calendars]\n[[work]]\npath = " + (m_Vdir / "work").string() +
                      "\ntype = calendar\n"
                      "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\n"
                      "longdateformat = %Y-%m-%d\ndatetimeformat = %Y-%m-%d %H:%M\n"
                      "longdatetimeformat = %Y-%m-%d %H:%M\n"
                      "local_timezone = Europe/Berlin\ndefault_timezone = Europe/Berlin\n"
                      "[default]\ndefault_calendar = work\n[sqlite]\npath = " +
                      (m_Home / "khal.db").string() + "\n");
    }

    // Runs khal with our configuration; returns its standard output.
    std::string Khal(const std::string& arguments) {
        // The arguments go through a shell, so callers quote titles with spaces themselves.
        // Standard error is merged in, which puts khal's own message into the failure text below.
        std::string command = "env TZ=Europe/Berlin LC_ALL=C.UTF-8 HOME=" + (m_Home / "home").string() +
                              " khal -c " + (m_Home / "khal.conf").string() + " " + arguments + " 2>&1";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot run " << command;
            return output;
        }
        std::array<char, 4096> buffer{};
        // fread returns 0 at the end of the output. Only n bytes are appended, since the buffer is
        // not null-terminated.
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
            output.append(buffer.data(), n);
        }
        // pclose waits for khal and yields its exit status, so a failing command fails the test
        // even when the caller ignores the returned text.
        EXPECT_EQ(::pclose(pipe), 0) << command << "\n" << output;
        return output;
    }
    // The distinct event lines of `khal list` (khal repeats multi-day events under every day).
    std::set<std::string> KhalList(const std::string& from, const std::string& range) {
        // The set folds repeats: a night shift listed under both 4 and 5 June becomes one line. It
        // also makes the order of khal's output irrelevant.
        std::set<std::string> lines;
        std::stringstream in(Khal("list --format \"{start} | {end} | {title}\" " + from + " " + range));
        std::string line;
        while (std::getline(in, line)) {
            // Day headings and messages lack the separator that the format puts between the
            // fields, so this keeps event lines only.
            if (line.find(" | ") != std::string::npos) {
                lines.insert(line);
            }
        }
        return lines;
    }

    // Declaration order matters: the store takes its root from m_Vdir, so m_Vdir must be built
    // before it and outlive it.
    TestVdir m_Vdir;
    TemporaryDirectory m_Home{"talvorn-khal"};
    ScopedTimeZone m_Zone{"Europe/Berlin"};
    VdirCalendarStore m_Store{m_Vdir.root()};
};

TEST_F(VdirKhalInterop, KhalListsWhatTalvornWrote) {
    m_Store.SaveNewEvent(ToJson(MakeEvent("work", "Early shift", "2025.06.02.06.00", "2025.06.02.14.30")));
    m_Store.SaveNewEvent(ToJson(MakeEvent("work", "Night shift", "2025.06.04.22.00", "2025.06.05.06.00")));
    m_Store.SaveNewEvent(
        ToJson(MakeEvent("work", "Holiday trip", "2025.06.05.00.00", "2025.06.07.00.00", true)));
    EventData gym = MakeEvent("work", "Gym", "2025.06.03.18.00", "2025.06.03.19.00");
    RecurrenceRule weekly(RecurrenceRule::FREQUENCY_WEEKLY, 1);
    // The last day is itself a Tuesday and still counts, giving 3, 10, 17 and 24 June: the four
    // occurrences asserted below.
    weekly.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(2025, 6, 24));
    gym.SetRecurrenceRule(weekly);
    m_Store.SaveNewEvent(ToJson(gym));
    // One occurrence dropped and one moved, as the app does it.
    auto gyms = WithTitle(Events(m_Store, 2025, 6, 1, 2025, 6, 30, "work"), "Gym");
    ASSERT_EQ(gyms.size(), 4u);
    // Index 1 is 10 June; false limits the delete to that occurrence.
    m_Store.DeleteEvent(ToJson(gyms[1]), false);
    EventData later = gyms[2];
    later.ChangeStartHour(19);
    later.ChangeEndHour(20);
    // The untouched gyms[2] tells the store which occurrence is meant, 17 June at 18:00, and the
    // edited copy holds the new hours.
    m_Store.SaveModifiedEvent(ToJson(gyms[2]), ToJson(later), false);

    std::set<std::string> listed = KhalList("2025-06-01", "30d");
    // Comparing the whole set also proves absence: no line for the dropped 10 June, and none for
    // 17 June at its old hour of 18:00. The trip's end, 7 June, is its last day, included on both
    // sides.
    EXPECT_EQ(listed, (std::set<std::string>{
                          "2025-06-02 06:00 | 2025-06-02 14:30 | Early shift",
                          "2025-06-03 18:00 | 2025-06-03 19:00 | Gym",
                          "2025-06-04 22:00 | 2025-06-05 06:00 | Night shift",
                          "2025-06-05 | 2025-06-07 | Holiday trip",
                          "2025-06-17 19:00 | 2025-06-17 20:00 | Gym",
                          "2025-06-24 18:00 | 2025-06-24 19:00 | Gym",
                      }));
}

TEST_F(VdirKhalInterop, TalvornListsWhatKhalCreated) {
    Khal("new -a work 2025-06-10 14:00 15:30 \"Dentist from khal\"");
    // The series may run until 30 June, but the next Tuesday after 24 June is 1 July, so four
    // occurrences remain.
    Khal("new -a work -r weekly -u 2025-06-30 2025-06-03 18:00 19:00 Gym");
    Khal("new -a work 2025-06-20 2025-06-22 Festival");
    auto events = Events(m_Store, 2025, 6, 1, 2025, 6, 30, "work");

    auto dentist = WithTitle(events, "Dentist from khal");
    ASSERT_EQ(dentist.size(), 1u);
    EXPECT_EQ(dentist[0].startText(), "2025.06.10.14.00");
    EXPECT_EQ(dentist[0].endText(), "2025.06.10.15.30");
    EXPECT_FALSE(dentist[0].wholeday());

    auto gym = WithTitle(events, "Gym");
    EXPECT_THAT(Starts(gym),
                ElementsAre("2025.06.03.18.00", "2025.06.10.18.00", "2025.06.17.18.00", "2025.06.24.18.00"));
    ASSERT_FALSE(gym.empty());
    ASSERT_NE(gym[0].recurrenceRule(), nullptr);
    EXPECT_TRUE(gym[0].recurrenceRule()->isWeekly());

    auto festival = WithTitle(events, "Festival");
    ASSERT_EQ(festival.size(), 1u);
    EXPECT_TRUE(festival[0].wholeday());
    EXPECT_EQ(festival[0].startText(), "2025.06.20.00.00");
    // A whole-day end is midnight of the last day included, so a festival of 20 to 22 June ends on
    // the 22nd, not the 23rd.
    EXPECT_EQ(festival[0].endText(), "2025.06.22.00.00");

    // And a change made in Talvorn shows in khal: the khal-made series ends before its third week.
    m_Store.DeleteEvent(ToJson(gym[2]), true);
    std::set<std::string> listed = KhalList("2025-06-01", "30d");
    // A superset is enough here because the dentist and the festival are listed too. The counts
    // below check that the third and fourth weeks are gone.
    EXPECT_THAT(listed, IsSupersetOf({"2025-06-03 18:00 | 2025-06-03 19:00 | Gym",
                                      "2025-06-10 18:00 | 2025-06-10 19:00 | Gym"}));
    EXPECT_EQ(listed.count("2025-06-17 18:00 | 2025-06-17 19:00 | Gym"), 0u);
    EXPECT_EQ(listed.count("2025-06-24 18:00 | 2025-06-24 19:00 | Gym"), 0u);
}

} // namespace
} // namespace Talvorn::Testing::Vdir
