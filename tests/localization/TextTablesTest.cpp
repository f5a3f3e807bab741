// The 19 text tables are data edited by hand (and by translators); these checks keep them loadable and in
// step with the English table, which every other language is translated from. A broken table is not caught
// anywhere else: a missing key shows "null" on screen, a lost placeholder drops a number from a sentence,
// and a malformed file stops the app at boot because there is no fallback table.

#include "json/Json.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct PairData {
    std::string key;
    std::string value;
    // These names must match the ones in the table files, "key" and "value", so renaming a field
    // here means changing the tables as well.
    MG_JSON_FIELDS(PairData, key, value)
};

struct LocalizeData {
    // A list rather than a map, so that repeated keys survive loading and DuplicateKeys can see
    // them.
    std::vector<PairData> m_Datas;
    MG_JSON_FIELDS(LocalizeData, m_Datas)
};

// The table names of all languages the app can choose; each must exist, the boot step has no fallback.
const std::vector<std::string> kTableNames = {"en",    "es", "de", "fr", "pt-BR", "ru", "zh-CN",
                                              "zh-TW", "ja", "ko", "nl", "it",    "da", "pl",
                                              "th",    "vi", "id", "hi", "tr"};

std::filesystem::path TablePath(const std::string& name) {
    return std::filesystem::path(TALVORN_ASSETS_DIR) / "Localize" / (name + ".json");
}

// Either loaded is true and data is filled, or loaded is false and error says why. Callers check
// loaded before they use data.
struct LoadedTable {
    bool loaded = false;
    std::string error;
    // The raw bytes as read, kept even when parsing fails, since a byte-order mark can only be
    // seen here and not in the parsed data.
    std::string text;
    LocalizeData data;
};

// Turns both ways a parse can fail, an exception or an empty result, into a LoadedTable with an
// error text, so that a test can report the table by name. Only JsonError is caught; another
// exception would reach the test itself.
LoadedTable LoadTableText(std::string text) {
    LoadedTable table;
    table.text = std::move(text);
    try {
        auto parsed = Marrowgate::Json::Deserialize<LocalizeData>(table.text);
        // The literal null is valid JSON and raises no error, so it has to be caught here before
        // the result is dereferenced.
        if (!parsed) {
            table.error = "the table is the literal null";
            return table;
        }
        table.data = std::move(*parsed);
        table.loaded = true;
    } catch (const Marrowgate::Json::JsonError& e) {
        table.error = e.what();
    }
    return table;
}

LoadedTable LoadTable(const std::string& name) {
    // Binary mode keeps the bytes as they are in the file, with no translation of line ends on
    // platforms that do so.
    std::ifstream in(TablePath(name), std::ios::binary);
    if (!in) {
        LoadedTable table;
        table.error = "missing file " + TablePath(name).string();
        return table;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return LoadTableText(content.str());
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        out += out.empty() ? "" : ", ";
        out += item;
    }
    return out;
}

// Returns each repeated key once, however often it occurs, in sorted order because the counts sit
// in a std::map. The keys B, A, B, B give just B.
std::vector<std::string> DuplicateKeys(const LocalizeData& data) {
    std::map<std::string, int> counts;
    for (const auto& pair : data.m_Datas) {
        ++counts[pair.key];
    }
    std::vector<std::string> duplicates;
    for (const auto& [key, count] : counts) {
        if (count > 1) {
            duplicates.push_back(key);
        }
    }
    return duplicates;
}

std::map<std::string, std::string> ToMap(const LocalizeData& data) {
    std::map<std::string, std::string> map;
    for (const auto& pair : data.m_Datas) {
        // emplace keeps the first value of a repeated key and drops later ones. The comparisons
        // with English therefore see one value per key, and the repetition itself is left to
        // DuplicateKeys.
        map.emplace(pair.key, pair.value);
    }
    return map;
}

// Keys of `reference` that `table` lacks.
std::vector<std::string> KeysMissingFrom(const std::map<std::string, std::string>& table,
                                         const std::map<std::string, std::string>& reference) {
    // Only keys are compared, not values. Calling this a second time with the arguments swapped
    // gives the surplus keys instead of the missing ones.
    std::vector<std::string> missing;
    for (const auto& [key, value] : reference) {
        if (!table.contains(key)) {
            missing.push_back(key);
        }
    }
    return missing;
}

// The format placeholders of a text ("{0}", "{1}", ...), or an error for a brace that is not part of one:
// the phrase builders fill these texts with a positional formatter, which refuses stray braces.
struct Placeholders {
    // A set, so order and repetition do not count: a translation may put {1} before {0} or use one
    // of them twice.
    std::set<int> indices;
    // Empty means well formed. After an error, indices holds only the placeholders found before
    // the faulty brace.
    std::string error;
};

// Scans from left to right and stops at the first fault. In "{0} day" the brace at 0 closes at 2,
// the inside "0" is recorded, and the scan goes on at 3. Doubled braces are refused too: in
// "{{0}}" the inside of the first brace is "{0", which is not a number.
Placeholders FindPlaceholders(std::string_view text) {
    Placeholders result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The brace that closes a placeholder is skipped below, so one that is met here has no
        // partner.
        if (text[i] == '}') {
            result.error = "a '}' without its '{'";
            return result;
        }
        if (text[i] != '{') {
            continue;
        }
        // The case without a closing brace needs its own branch. For "{0" the subtraction would
        // otherwise give a huge length, substr would return the remaining "0", and the broken text
        // would pass.
        const std::size_t close = text.find('}', i + 1);
        const std::string_view inside =
            close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
        // The check for an empty inside is needed because all_of is true for an empty range, which
        // would let "{}" through. The limit of two digits keeps the number within 0 to 99, so stoi
        // below cannot overflow.
        const bool digits =
            !inside.empty() && inside.size() <= 2 &&
            std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) {
            result.error = "a '{' that does not open a placeholder like {0}";
            return result;
        }
        result.indices.insert(std::stoi(std::string(inside)));
        // Continue behind the closing brace; without this jump the next rounds would reach it and
        // report it as unpaired.
        i = close;
    }
    return result;
}

std::string Describe(const std::set<int>& indices) {
    std::string out;
    for (int index : indices) {
        out += "{" + std::to_string(index) + "}";
    }
    return out.empty() ? "no placeholders" : out;
}

// The parameter type matters: isspace is undefined for negative values, and the bytes of non-ASCII
// characters are negative where char is signed. Passing a char here converts it first.
bool IsBlank(unsigned char c) {
    return std::isspace(c) != 0;
}

// The parameter is a table name, and the table is loaded afresh for each test. A table that cannot
// be loaded fails in SetUp with its own error and the body is skipped, so the bodies may use
// m_Table.data without checking.
class TextTable : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_Table = LoadTable(GetParam());
        ASSERT_TRUE(m_Table.loaded) << "table " << GetParam() << ": " << m_Table.error;
    }

    LoadedTable m_Table;
};

TEST_P(TextTable, IsUtf8WithoutByteOrderMarkAndHasEntries) {
    EXPECT_FALSE(m_Table.text.starts_with("\xEF\xBB\xBF")) << GetParam() << " starts with a byte-order mark";
    // A table with an empty m_Datas list is valid and loads without error, so it needs this check
    // of its own.
    EXPECT_FALSE(m_Table.data.m_Datas.empty()) << GetParam() << " has no entries";
}

TEST_P(TextTable, KeysAreUniqueAndNotEmpty) {
    const auto duplicates = DuplicateKeys(m_Table.data);
    EXPECT_TRUE(duplicates.empty()) << GetParam() << " repeats the keys: " << Join(duplicates);
    for (const auto& pair : m_Table.data.m_Datas) {
        // With no key to name the entry, its value is the only hint to where it is in the file.
        EXPECT_FALSE(pair.key.empty())
            << GetParam() << " has an entry without a key (value \"" << pair.value << "\")";
    }
}

// Texts are joined with times, amounts and other texts by the phrase builders, so a value must hold real
// text without surrounding blanks, and line breaks only as the two characters backslash and "n".
TEST_P(TextTable, ValuesAreTrimmedTextWithEscapedLineBreaksOnly) {
    // Goes through the list and not through ToMap, so the second value of a repeated key is
    // checked as well.
    for (const auto& [key, value] : m_Table.data.m_Datas) {
        SCOPED_TRACE(GetParam() + " " + key);
        // all_of is true for an empty text, so blank covers both "" and a text of spaces. Such a
        // value must not go further, because front() and back() are undefined on an empty string.
        const bool blank = std::all_of(value.begin(), value.end(), [](char c) { return IsBlank(c); });
        EXPECT_FALSE(blank) << "empty value";
        if (blank) {
            continue;
        }
        EXPECT_FALSE(IsBlank(value.front()) || IsBlank(value.back())) << "blanks around \"" << value << "\"";
        EXPECT_EQ(value.find_first_of("\r\n\t"), std::string::npos)
            << "a raw control character in \"" << value << "\"; write a line break as \\n";
        // Each step skips the character after the backslash, so two backslashes followed by "n"
        // fail once, at the first one. For a backslash at the very end, i + 2 lies beyond the
        // text, find returns npos and the loop ends.
        for (std::size_t i = value.find('\\'); i != std::string::npos; i = value.find('\\', i + 2)) {
            EXPECT_TRUE(i + 1 < value.size() && value[i + 1] == 'n')
                << "a backslash that is not a line break in \"" << value << "\"";
        }
    }
}

TEST_P(TextTable, PlaceholdersAreWellFormed) {
    for (const auto& [key, value] : m_Table.data.m_Datas) {
        const auto placeholders = FindPlaceholders(value);
        EXPECT_TRUE(placeholders.error.empty())
            << GetParam() << " " << key << ": " << placeholders.error << " in \"" << value << "\"";
    }
}

TEST_P(TextTable, HasExactlyTheKeysOfEnglish) {
    // English is itself one of the parameters and is then compared with itself, which passes as
    // long as it loads.
    const LoadedTable english = LoadTable("en");
    ASSERT_TRUE(english.loaded) << english.error;
    const auto table = ToMap(m_Table.data);
    const auto reference = ToMap(english.data);
    const auto missing = KeysMissingFrom(table, reference);
    const auto extra = KeysMissingFrom(reference, table);
    EXPECT_TRUE(missing.empty()) << GetParam() << " lacks " << missing.size() << " keys: " << Join(missing);
    EXPECT_TRUE(extra.empty()) << GetParam() << " has " << extra.size()
                               << " keys English lacks: " << Join(extra);
}

TEST_P(TextTable, KeepsThePlaceholdersOfEnglish) {
    const LoadedTable english = LoadTable("en");
    ASSERT_TRUE(english.loaded) << english.error;
    const auto table = ToMap(m_Table.data);
    // Only the keys of English are visited, so a surplus key in the table plays no part here.
    for (const auto& [key, englishValue] : ToMap(english.data)) {
        const auto found = table.find(key);
        if (found == table.end()) {
            continue; // reported by HasExactlyTheKeysOfEnglish
        }
        // Errors are ignored in this comparison, since PlaceholdersAreWellFormed already reports
        // them. For "On the {0} {1}" the expected set is {0, 1}; a translation that drops {1}
        // gives {0} and fails.
        const auto expected = FindPlaceholders(englishValue).indices;
        const auto actual = FindPlaceholders(found->second).indices;
        EXPECT_EQ(actual, expected) << GetParam() << " " << key << ": \"" << found->second << "\" has "
                                    << Describe(actual) << ", English \"" << englishValue << "\" has "
                                    << Describe(expected);
    }
}

// The default wage of a new pay rule is read from the table with the culture-independent number rules and
// silently becomes 10 when that fails, so a localised "12,50" or a currency sign would go unnoticed.
TEST_P(TextTable, DefaultHourlyWageIsAPlainPositiveNumber) {
    const auto table = ToMap(m_Table.data);
    const auto found = table.find("HOURLY_WAGE_DEFAULT");
    // Must be fatal, because the next line dereferences the iterator.
    ASSERT_NE(found, table.end()) << GetParam() << " has no HOURLY_WAGE_DEFAULT";
    const std::string& text = found->second;
    const std::size_t point = text.find('.');
    // Without a point, substr takes the whole text: "15" gives whole "15" and an empty fraction,
    // while "12.5" gives "12" and "5". A text such as "12,50" stays in one piece and fails on its
    // comma.
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const auto isDigits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // "15." also has an empty fraction, but with a point present, and is refused by the last
    // condition. The assertion is fatal because stod throws on a text that does not start with a
    // number.
    ASSERT_TRUE(!whole.empty() && isDigits(whole) && isDigits(fraction) &&
                (point == std::string::npos || !fraction.empty()))
        << GetParam() << ": \"" << text << "\" is not a plain number like 15 or 12.5";
    // Signs were refused above, so what remains to be caught here is a zero such as "0" or "0.00".
    EXPECT_GT(std::stod(text), 0.0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextTable, testing::ValuesIn(kTableNames),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // googletest does not accept a hyphen in a parameter name, so "zh-CN"
                             // runs as zh_CN.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(TextTablesDirectory, HoldsOnlyTheTablesOfTheLanguageList) {
    const auto directory = std::filesystem::path(TALVORN_ASSETS_DIR) / "Localize";
    // Fatal, because directory_iterator throws when the directory does not exist.
    ASSERT_TRUE(std::filesystem::is_directory(directory)) << directory;
    std::vector<std::string> unknown;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string stem = entry.path().stem().string();
        const bool known = std::find(kTableNames.begin(), kTableNames.end(), stem) != kTableNames.end();
        // Looks from the files to the list, the opposite way to the TextTable tests. A file named
        // pt_BR.json is reported because only pt-BR is listed, and so is a file with another
        // extension, even when its stem is a known name.
        if (entry.path().extension() != ".json" || !known) {
            unknown.push_back(entry.path().filename().string());
        }
    }
    EXPECT_TRUE(unknown.empty()) << "files no language loads (a misnamed table?): " << Join(unknown);
}

// The checks above must be able to fail: a small table with one fault of each kind.
TEST(TextTableChecks, ReportEachFaultByName) {
    const LoadedTable reference = LoadTableText(R"({"m_Datas": [
        {"key": "A", "value": "{0} day(s) before"},
        {"key": "B", "value": "On the {0} {1}"},
        {"key": "C", "value": "Close"}]})");
    // Each fault here leaves the JSON valid, so the table loads: A uses {1} in place of {0}, B
    // occurs twice and once has the letter O in its braces, C is absent and D is surplus.
    const LoadedTable faulty = LoadTableText(R"({"m_Datas": [
        {"key": "A", "value": "{1} Tage vorher"},
        {"key": "B", "value": "Am {O} {1}"},
        {"key": "B", "value": "Am {0}. {1}"},
        {"key": "D", "value": "Extra"}]})");
    ASSERT_TRUE(reference.loaded) << reference.error;
    ASSERT_TRUE(faulty.loaded) << faulty.error;

    EXPECT_EQ(DuplicateKeys(faulty.data), std::vector<std::string>{"B"});
    EXPECT_TRUE(DuplicateKeys(reference.data).empty());
    EXPECT_EQ(KeysMissingFrom(ToMap(faulty.data), ToMap(reference.data)), std::vector<std::string>{"C"});
    EXPECT_EQ(KeysMissingFrom(ToMap(reference.data), ToMap(faulty.data)), std::vector<std::string>{"D"});

    EXPECT_NE(FindPlaceholders("{1} Tage vorher").indices, FindPlaceholders("{0} day(s) before").indices);
    EXPECT_EQ(FindPlaceholders("Am {0}. {1}").indices, (std::set<int>{0, 1}));
    // In order: a letter instead of a digit, an unclosed brace, an unopened one, nothing between
    // the braces, and a blank before the digit.
    for (const char* broken : {"Am {O} {1}", "{0", "0}", "{}", "{ 0}"}) {
        EXPECT_FALSE(FindPlaceholders(broken).error.empty()) << broken;
    }

    // A number where a text is expected must be refused at load, not converted to "3". The line
    // below does the same for a syntax fault, the comma after the last entry.
    EXPECT_FALSE(LoadTableText(R"({"m_Datas": [{"key": "A", "value": 3}]})").loaded);
    EXPECT_FALSE(LoadTableText(R"({"m_Datas": [{"key": "A", "value": "x"},]})").loaded);
}

} // namespace
