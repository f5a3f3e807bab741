/*
 * Writes records with Serialize, reads them back with Deserialize and compares the two, so writer
 * and reader are checked against each other. Where both could share a mistake, the exact text is
 * pinned as well: key order, indentation, escapes and the replacement of bad UTF-8. Floating-point
 * values are compared by their bits. Two kinds of input do not come back unchanged, and their
 * tests state what is read instead: non-finite numbers become 0 and invalid bytes become U+FFFD.
 */
#include "TestRecords.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Marrowgate::Json;
using namespace JsonTest;

namespace {

// Sets fields to the ends of their ranges or to values that are easily damaged, such as an empty
// string between others and an empty row inside `grid`. Any field left at its default could be
// dropped by the writer without the comparison noticing.
AllTypes FilledAllTypes() {
    AllTypes v;
    v.b = true;
    v.i8 = -128;
    v.u8 = 255;
    v.i16 = -32768;
    v.u16 = 65535;
    v.i32 = std::numeric_limits<int>::min();
    v.u32 = std::numeric_limits<unsigned>::max();
    v.i64 = std::numeric_limits<std::int64_t>::min();
    v.u64 = std::numeric_limits<std::uint64_t>::max();
    v.l = 9007199254740993; // 2^53 + 1: not representable as a double
    v.d = 0.1;
    v.f = 0.1f;
    v.s = "line\nbreak \"quoted\" 日本語 😀";
    v.kind = eKind::B;
    v.color = Blue;
    v.ints = {3, -1, 0};
    v.names = {"a", "", "ファイル名"};
    v.flags = {true, false, true};
    v.grid = {{1, 2}, {}, {3}};
    v.children = {{1, "one"}, {2, "two"}};
    v.childList = {{3, "three"}};
    v.nested = {42, "nested"};
    v.maybe = 7;
    v.doubles = {1e300, -0.0, 5e-324, 2.2250738585072014e-308, std::numeric_limits<double>::max(), 1.0 / 3.0};
    return v;
}

} // namespace

TEST(JsonRoundTrip, EverySupportedTypeSurvivesBothStyles) {
    const AllTypes original = FilledAllTypes();
    for (Style style : {Style::Compact, Style::Indented}) {
        const std::string text = Serialize(original, style);
        const auto back = Deserialize<AllTypes>(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, original) << text;
        // Writing the copy again catches what == misses: -0.0 equals 0.0, so a lost sign in
        // `doubles` would pass the check above but change the text.
        EXPECT_EQ(Serialize(*back, style), text);
    }
}

TEST(JsonRoundTrip, DefaultRecordSurvives) {
    const auto back = Deserialize<AllTypes>(Serialize(AllTypes{}));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, AllTypes{});
}

TEST(JsonRoundTrip, DoublesReadBackBitForBit) {
    const double cases[] = {0.1,
                            1e300,
                            -0.0,
                            0.0,
                            5e-324, // smallest subnormal
                            4.9406564584124654e-320,
                            2.2250738585072009e-308, // largest subnormal
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::epsilon(),
                            9007199254740993.0,
                            123456789012345678.0,
                            1.0 / 3.0,
                            -2.5,
                            100.0};
    // The literal 9007199254740993.0 is 2^53 + 1 and already rounds to 9007199254740992 when
    // compiled, so that case checks the rounded double, not the digits in the source.
    for (double value : cases) {
        AllTypes v;
        v.d = value;
        const std::string text = Serialize(v);
        const auto back = Deserialize<AllTypes>(text);
        ASSERT_TRUE(back.has_value());
        // Compares bits because == treats -0.0 and 0.0 as equal and would let a lost sign through.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back->d), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

// Reading a float by way of double rounds twice, first to the nearest double and then to the
// nearest float, and the second step can land on a neighbour of the right value. The writer and
// reader must agree on a text that avoids this.
TEST(JsonRoundTrip, FloatsReadBackBitForBit) {
    // 7.038531e-26f is one of the two floats whose shortest text does not read back through double.
    const float cases[] = {0.1f,
                           7.038531e-26f,
                           -7.038531e-26f,
                           -0.0f,
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::min(),
                           16777217.0f,
                           3.14159265f};
    for (float value : cases) {
        AllTypes v;
        v.f = value;
        const std::string text = Serialize(v);
        const auto back = Deserialize<AllTypes>(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->f), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST(JsonRoundTrip, Int64BeyondDoublePrecisionIsExact) {
    // Through a double, 9007199254740993 would come back as 9007199254740992, and the int64
    // maximum would round up to 2^63, which no longer fits. Integers therefore have to stay
    // integers on the whole way.
    for (std::int64_t value : {std::int64_t{9007199254740993}, std::numeric_limits<std::int64_t>::max(),
                               std::numeric_limits<std::int64_t>::min(), std::int64_t{-9007199254740993}}) {
        AllTypes v;
        v.i64 = value;
        const auto back = Deserialize<AllTypes>(Serialize(v));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->i64, value);
    }
}

TEST(JsonRoundTrip, NonFiniteDoublesAreWrittenAsZero) {
    AllTypes v;
    v.doubles = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                 -std::numeric_limits<double>::infinity()};
    v.f = std::numeric_limits<float>::infinity();
    const std::string text = Serialize(v);
    EXPECT_NE(text.find("\"doubles\":[0,0,0]"), std::string::npos) << text;
    // JSON has no notation for NaN or infinity, so 0 keeps the text readable at the cost of the
    // value. The comma in the pattern makes sure the number ends after the 0, so that 0.5 would
    // not match.
    EXPECT_NE(text.find("\"f\":0,"), std::string::npos) << text;
    const auto back = Deserialize<AllTypes>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->doubles, (std::vector<double>{0, 0, 0}));
}

TEST(JsonRoundTrip, CompactTextHasDeclarationOrderAndNoWhitespace) {
    Record r;
    r._id = "a1";
    r.children = {{1, "n"}};
    r.numbers = {1, 2};
    r.SetRevision(7);
    EXPECT_EQ(Serialize(r),
              R"({"_id":"a1","children":[{"x":1,"name":"n"}],"numbers":[1,2],"kind":1,"rate":1.25,)"
              R"("flag":false,"nested":{"x":0,"name":""},"m_Revision":7})");
}

TEST(JsonRoundTrip, IndentedTextUsesFourSpacesAndEmptyBrackets) {
    Record r;
    r._id = "a1";
    r.children = {{1, "n"}};
    r.SetRevision(-3);
    // The raw literal is compared byte for byte, so its lines must stay at column zero plus the
    // expected indentation. An empty array stays on one line as [], and no newline follows the
    // last brace.
    const char* expected = R"({
    "_id": "a1",
    "children": [
        {
            "x": 1,
            "name": "n"
        }
    ],
    "numbers": [],
    "kind": 1,
    "rate": 1.25,
    "flag": false,
    "nested": {
        "x": 0,
        "name": ""
    },
    "m_Revision": -3
})";
    EXPECT_EQ(Serialize(r, Style::Indented), expected);
}

TEST(JsonRoundTrip, StringsUseStandardEscapes) {
    struct Case {
        std::string value;
        std::string json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"quote \" backslash \\ slash /", R"("quote \" backslash \\ slash /")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
        {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
        {"日本語 ファイル名が空です。", "\"日本語 ファイル名が空です。\""},
        {"emoji 😀 and é", "\"emoji 😀 and é\""},
        {"\xEF\xBF\xBF and \xF4\x8F\xBF\xBF", "\"\xEF\xBF\xBF and \xF4\x8F\xBF\xBF\""}, // U+FFFF, U+10FFFF
    };
    for (const Case& c : cases) {
        Child child{0, c.value};
        const std::string text = Serialize(child);
        EXPECT_EQ(text, R"({"x":0,"name":)" + c.json + "}");
        const auto back = Deserialize<Child>(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->name, c.value);
    }
}

TEST(JsonRoundTrip, SpecialBytesAreFoundAtEveryPositionOfLongStrings) {
    struct Special {
        std::string bytes;
        std::string written;
    };
    const Special specials[] = {{"\"", "\\\""},
                                {"\\", "\\\\"},
                                {"\n", "\\n"},
                                {"\x01", "\\u0001"},
                                {"\x1f", "\\u001f"},
                                {"\xFF", "\xEF\xBF\xBD"},
                                {"\xC3\xA9", "\xC3\xA9"},
                                {"\xE3\x81", "\xEF\xBF\xBD"}};
    const std::string plain = "abcdefghijklmnopqrstuvwxyz";
    for (const Special& special : specials) {
        // Moves the special bytes through all 27 positions, both ends included, so a scan that
        // handles several bytes per step is tried at each offset. With a newline at 2, the value
        // is ab, newline, cdef and so on, and only the newline may change. At 26 the cut-off
        // sequence \xE3\x81 is the end of the string, so the writer must not look beyond it.
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            const std::string value = plain.substr(0, at) + special.bytes + plain.substr(at);
            const std::string expected =
                "\"" + plain.substr(0, at) + special.written + plain.substr(at) + "\"";
            std::string out;
            AppendJsonString(out, value);
            ASSERT_EQ(out, expected) << "at " << at;
        }
    }
}

namespace {

class IRevisioned {
public:
    virtual ~IRevisioned() = default;
    virtual std::int64_t revision() const = 0;
};

// A persisted record behind an interface, with a field from its base.
struct Base {
    int baseField = 1;
};
class Derived : public IRevisioned, public Base {
public:
    std::string name = "d";
    std::int64_t revision() const override { return m_Revision; }
    void Bump() { ++m_Revision; }
    // The list decides the order of keys, not the declarations: m_Revision comes first although it
    // is declared last. Standing inside the class, the list can name that private member as well
    // as the inherited baseField.
    MG_JSON_FIELDS(Derived, m_Revision, baseField, name)
private:
    std::int64_t m_Revision = 0;
};

} // namespace

TEST(JsonRoundTrip, RecordsBehindInterfacesWithBaseFields) {
    Derived d;
    // Both numbers are moved off their defaults, 0 and 1, so the values checked after reading must
    // have come from the text.
    d.Bump();
    d.baseField = 5;
    const std::string text = Serialize(d);
    EXPECT_EQ(text, R"({"m_Revision":1,"baseField":5,"name":"d"})");
    const auto back = Deserialize<Derived>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->revision(), 1);
    EXPECT_EQ(back->baseField, 5);
}

TEST(JsonRoundTrip, EscapedInputIsDecoded) {
    const auto back = Deserialize<Child>(R"({"name":"\u65e5\u672c \ud83d\ude00 \/ \u00e9 \"","x":1})");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "日本 😀 / é \"");
}

TEST(JsonRoundTrip, InvalidUtf8IsWrittenAsReplacementAndReadsBack) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string input;
        std::string written; // the string as it reads back
    };
    // A sequence that starts correctly but is cut off gives one replacement, so \xE3\x81 becomes a
    // single U+FFFD. Bytes that can never belong together are replaced one by one: \xA0 may not
    // follow \xED, so the encoded surrogate gives three. The literal before "b" is split because
    // \xFFb would be read as one hex escape.
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\x80", fffd},            // lone continuation byte
        {"\xC0\xAF", fffd + fffd}, // overlong form of '/'
        {"\xE3\x81", fffd},        // cut-off three-byte sequence
        {"\xE3\x81"
         "x",
         fffd + "x"},
        {"\xED\xA0\x80", fffd + fffd + fffd},                // encoded surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},     // above U+10FFFF
        {"\xF0\x9F\x98", fffd},                              // cut-off emoji
        {"ok \xE6\x97\xA5 \xFE", "ok \xE6\x97\xA5 " + fffd}, // valid sequence kept, bad byte replaced
    };
    for (const Case& c : cases) {
        // The writer repairs bad bytes instead of throwing, whereas the reader refuses them raw,
        // so unrepaired output could not be loaded again.
        const std::string text = Serialize(Child{0, c.input});
        const auto back = Deserialize<Child>(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->name, c.written);
    }
}

namespace {

// Each default equals the member's number, which lets the test build the expected text in a loop
// and spot a swapped or missing key.
struct Hundred {
    int f0 = 0, f1 = 1, f2 = 2, f3 = 3, f4 = 4, f5 = 5, f6 = 6, f7 = 7, f8 = 8, f9 = 9;
    int f10 = 10, f11 = 11, f12 = 12, f13 = 13, f14 = 14, f15 = 15, f16 = 16, f17 = 17, f18 = 18, f19 = 19;
    int f20 = 20, f21 = 21, f22 = 22, f23 = 23, f24 = 24, f25 = 25, f26 = 26, f27 = 27, f28 = 28, f29 = 29;
    int f30 = 30, f31 = 31, f32 = 32, f33 = 33, f34 = 34, f35 = 35, f36 = 36, f37 = 37, f38 = 38, f39 = 39;
    int f40 = 40, f41 = 41, f42 = 42, f43 = 43, f44 = 44, f45 = 45, f46 = 46, f47 = 47, f48 = 48, f49 = 49;
    int f50 = 50, f51 = 51, f52 = 52, f53 = 53, f54 = 54, f55 = 55, f56 = 56, f57 = 57, f58 = 58, f59 = 59;
    int f60 = 60, f61 = 61, f62 = 62, f63 = 63, f64 = 64, f65 = 65, f66 = 66, f67 = 67, f68 = 68, f69 = 69;
    int f70 = 70, f71 = 71, f72 = 72, f73 = 73, f74 = 74, f75 = 75, f76 = 76, f77 = 77, f78 = 78, f79 = 79;
    int f80 = 80, f81 = 81, f82 = 82, f83 = 83, f84 = 84, f85 = 85, f86 = 86, f87 = 87, f88 = 88, f89 = 89;
    int f90 = 90, f91 = 91, f92 = 92, f93 = 93, f94 = 94, f95 = 95, f96 = 96, f97 = 97, f98 = 98, f99 = 99;
    MG_JSON_FIELDS(Hundred, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17,
                   f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35,
                   f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53,
                   f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71,
                   f72, f73, f74, f75, f76, f77, f78, f79, f80, f81, f82, f83, f84, f85, f86, f87, f88, f89,
                   f90, f91, f92, f93, f94, f95, f96, f97, f98, f99)
};

} // namespace

TEST(JsonRoundTrip, FieldListOfHundredMembersKeepsEveryKeyInOrder) {
    static_assert(std::tuple_size_v<decltype(Hundred::JsonFields())> == 100);
    std::string expected = "{";
    for (int i = 0; i < 100; ++i) {
        // Only the first key goes without a comma: i = 0 adds "f0":0 and i = 7 adds ,"f7":7.
        expected += (i ? ",\"f" : "\"f") + std::to_string(i) + "\":" + std::to_string(i);
    }
    expected += "}";
    EXPECT_EQ(Serialize(Hundred{}), expected);

    // Reads the last and first members of the list, in reverse order, while f50 shows that members
    // in between keep their defaults.
    const auto back = Deserialize<Hundred>(R"({"f99":-1,"f0":-2})");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->f99, -1);
    EXPECT_EQ(back->f0, -2);
    EXPECT_EQ(back->f50, 50);
}
