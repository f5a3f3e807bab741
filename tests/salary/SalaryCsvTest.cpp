/*
 * Pins the text that SalaryCsv produces at three levels, a single field, a record and a list of
 * tables, and the cleaning of a name for use in a file name. The quoting checked on single fields
 * shows up again inside the record and table results, so a change to it breaks several tests at
 * once.
 */
#include "salary/SalaryCsv.h"

#include <gtest/gtest.h>
#include <string>

using Marrowgate::CalculateSalary::ItemParam;
using Marrowgate::Data::SalaryCsv;

namespace {

// A comma, a double quote, CR or LF brings on the surrounding quotes; a semicolon or outer spaces
// do not. A lone quote grows to four characters: the outer pair and the quote doubled.
TEST(SalaryCsv, QuotesOnlyFieldsThatNeedItAndDoublesTheirQuotes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"Cafe", "Cafe"},
        {"Cafe, Bar", "\"Cafe, Bar\""},
        {"the \"big\" one", "\"the \"\"big\"\" one\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"  spaces kept  ", "  spaces kept  "},
        {"\xE5\xA4\x9C\xE5\x8B\xA4", "\xE5\xA4\x9C\xE5\x8B\xA4"}, // UTF-8 passes through untouched
        {"semi;colon", "semi;colon"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SalaryCsv::Field(c.in), c.out) << c.in;
    }
}

TEST(SalaryCsv, RecordsEndWithCrLfAndEmptyFieldsStay) {
    EXPECT_EQ(SalaryCsv::Record({"a", "", "b,c"}), "a,,\"b,c\"\r\n");
    EXPECT_EQ(SalaryCsv::Record({""}), "\r\n");
}

TEST(SalaryCsv, TablesKeepTheirOrderHeadsAndFourColumnRows) {
    std::vector<SalaryCsv::Table> tables;
    tables.push_back(
        {"Shifts", "Until today", "Prospective", {ItemParam{"Night", "1", "3", std::nullopt, false}}});
    // Both heads are empty here, so no head line may follow the title. The fourth value is set,
    // unlike the nullopt above, which ends its row after three columns.
    tables.push_back(
        {"By day", "", "", {ItemParam{"Mar 4 Mon", "Night", " 8h00m", std::string("$1,200.00"), false}}});
    const std::string csv = SalaryCsv::WriteTables({{"Cafe", "04/25"}}, tables);
    EXPECT_EQ(csv, "Cafe,04/25\r\n"
                   "\r\n"
                   "Shifts\r\n"
                   ",Until today,Prospective\r\n"
                   "Night,1,3\r\n"
                   "\r\n"
                   "By day\r\n"
                   "Mar 4 Mon,Night, 8h00m,\"$1,200.00\"\r\n");
}

// A name with nothing usable left, such as "..", falls back to "office" just as an empty one does.
TEST(SalaryCsv, FileNamePartsCannotLeaveTheFolderOrBeEmpty) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Cafe", "Cafe"},
        {"../etc/passwd", "_etc_passwd"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"..", "office"},
        {"", "office"},
        {"Bar. ", "Bar"},
        {"tab\there", "tab_here"},
        {"\xE3\x82\xAB\xE3\x83\x95\xE3\x82\xA7", "\xE3\x82\xAB\xE3\x83\x95\xE3\x82\xA7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SalaryCsv::SafeFileNamePart(c.in), c.out) << c.in;
    }
}

} // namespace
