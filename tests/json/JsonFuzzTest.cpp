/*
 * Throws random and damaged texts at the JSON reader and random bytes at the writer. The texts go
 * through ReadAnything, which fails on any other exception than JsonError and on a value that does
 * not survive another round trip. The generators have fixed seeds, so a build that fails will meet
 * the same input again.
 */
#include "TestRecords.h"

#include <gtest/gtest.h>
#include <random>

using namespace Marrowgate::Json;
using namespace JsonTest;

namespace {

// Reading must either succeed or throw JsonError; what it accepts must write and read back unchanged.
void ReadAnything(const std::string& text) {
    std::optional<AllTypes> value;
    try {
        value = Deserialize<AllTypes>(text);
    } catch (const JsonError&) {
        return;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "unexpected exception " << other.what() << " for " << text;
        return;
    }
    if (value) {
        // This stands outside the try, so a JsonError while reading back written output fails the
        // test instead of passing as a refusal.
        const std::string again = Serialize(*value);
        const auto back = Deserialize<AllTypes>(again);
        ASSERT_TRUE(back.has_value()) << again;
        EXPECT_EQ(*back, *value) << again;
    }
}

AllTypes Sample() {
    AllTypes v;
    v.b = true;
    v.i32 = -17;
    // Above the largest signed 64-bit value, 9223372036854775807, so a signed read could not hold
    // it.
    v.u64 = 12345678901234567890u;
    v.d = -0.1;
    v.f = 2.5f;
    v.s = "a\"b\\c\n日本";
    v.ints = {1, -2, 3};
    v.names = {"x", "yz"};
    v.flags = {true, false};
    v.grid = {{1}, {}, {2, 3}};
    v.children = {{1, "one"}, {2, "two"}};
    v.nested = {5, "n"};
    v.maybe = 3;
    v.doubles = {1e-300, 6.02e23};
    return v;
}

} // namespace

TEST(JsonFuzz, RandomTextsNeverCrash) {
    std::mt19937 random(20240305);
    // Quotes and braces appear more than once and so are drawn more often, and the letters can
    // spell true, false and null.
    const std::string alphabet = "{}[]\":,0123456789-+.eE \ntrufalsn\\/u\"\"{}";
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 48);
        for (int j = 0; j < length; ++j) {
            if (random() % 16 == 0) {
                text += static_cast<char>(random() % 256); // NUL, control and non-ASCII bytes too
            } else {
                text += alphabet[random() % alphabet.size()];
            }
        }
        ReadAnything(text);
        // As the value of grid, a list of lists, the text can reach nested array reading that it
        // would seldom reach alone.
        ReadAnything("{\"grid\":" + text + "}");
    }
}

TEST(JsonFuzz, MutatedRecordsNeverCrash) {
    std::mt19937 random(7);
    const std::string compact = Serialize(Sample());
    const std::string indented = Serialize(Sample(), Style::Indented);
    const std::string structural = "{}[]\",:\\0-e.n";
    for (int i = 0; i < 6000; ++i) {
        std::string text = i % 2 ? compact : indented;
        const int edits = 1 + static_cast<int>(random() % 3);
        // An edit can empty the text, and a remainder by size zero is undefined, so the loop stops
        // there.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 5) {
            case 0:
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                text.erase(at, 1 + random() % 8);
                break;
            case 2:
                text.insert(at, 1, structural[random() % structural.size()]);
                break;
            case 3:
                // A copied piece of up to 11 characters can repeat keys or unbalance brackets.
                text.insert(at, text.substr(random() % text.size(), random() % 12));
                break;
            default:
                text.resize(at);
                break;
            }
        }
        ReadAnything(text);
    }
}

TEST(JsonFuzz, AnyBytesInAStringAreWrittenReadably) {
    std::mt19937 random(99);
    for (int i = 0; i < 4000; ++i) {
        std::string bytes;
        const int length = static_cast<int>(random() % 24);
        for (int j = 0; j < length; ++j) {
            // Mostly UTF-8 lead and continuation bytes, where the tricky cases are.
            bytes += static_cast<char>(random() % 3 ? 0x80 + random() % 0x80 : random() % 0x80);
        }
        // Invalid UTF-8 is repaired on writing, so the string read back may differ from the bytes
        // put in. The test therefore compares the written texts of the first and second pass.
        const std::string text = Serialize(Child{0, bytes});
        std::optional<Child> back;
        ASSERT_NO_THROW(back = Deserialize<Child>(text)) << text;
        ASSERT_TRUE(back.has_value());
        // Repairing is stable: the repaired string is written unchanged.
        EXPECT_EQ(Serialize(*back), text);
    }
}
