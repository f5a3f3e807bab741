/*
 * Feeds literal JSON texts to the reader and checks the record, the empty result or the error that
 * comes back. Deserialize begins with a default-built record and DeserializeInto with the
 * caller's, so the cases look at which fields change and which stay. Failing input goes through
 * ErrorOf, which turns a thrown JsonError into text to compare or search. Small local types add
 * field lists to the shared records, and no test depends on another having run.
 */
#include "TestRecords.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace Marrowgate::Json;
using namespace JsonTest;

namespace {

// Runs `read` and returns the JsonError's message, or a note when nothing (or something else) was thrown.
template <class F> std::string ErrorOf(F&& read) {
    // A JsonError comes back as its bare text, while another std::exception gets a prefix that the
    // malformed-input tests search for. That way a stray std::out_of_range cannot pass for a
    // proper refusal.
    try {
        read();
    } catch (const JsonError& error) {
        return error.what();
    } catch (const std::exception& other) {
        return std::string("unexpected exception: ") + other.what();
    }
    return "no error";
}

} // namespace

TEST(JsonRead, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const auto r = Deserialize<Record>(
        R"({"unknown":{"deep":[1,{"x":[]}],"s":"\u00e9"},"flag":true,"nested":{"name":"n","extra":null},"more":[[]]})");
    ASSERT_TRUE(r.has_value());
    Record expected;
    expected.flag = true;
    expected.nested.name = "n";
    EXPECT_EQ(*r, expected);
    // `expected` takes its defaults from Record too, so the comparison above would still hold if
    // those defaults changed. The literals here pin them.
    EXPECT_EQ(r->rate, 1.25);
    EXPECT_EQ(r->kind, eKind::B);
}

TEST(JsonRead, EmptyObjectGivesDefaults) {
    const auto r = Deserialize<AllTypes>("{}");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, AllTypes{});
}

TEST(JsonRead, KeysInAnyOrderAndEscapedKeysMatch) {
    const auto r =
        Deserialize<Record>(R"({"m_Revision":9,"nested":{"name":"b","x":2},"\u005fid":"k","kind":0})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Revision(), 9);
    EXPECT_EQ(r->nested, (Child{2, "b"}));
    EXPECT_EQ(r->_id, "k");
    EXPECT_EQ(r->kind, eKind::A);
}

TEST(JsonRead, RepeatedKeyTakesTheLastValue) {
    const auto r = Deserialize<Child>(R"({"x":1,"x":2,"name":"a","name":"b"})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (Child{2, "b"}));
}

TEST(JsonRead, ArraysReplaceTheDefaultContents) {
    // Both vectors start non-empty: a reader that appended would give {1, 2, 3, 9} and keep the
    // default child. An empty array is a value and clears the vector.
    struct WithDefaults {
        std::vector<int> values = {1, 2, 3};
        std::vector<Child> children = {{1, "default"}};
        MG_JSON_FIELDS(WithDefaults, values, children)
    };
    const auto r = Deserialize<WithDefaults>(R"({"values":[9],"children":[]})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->values, std::vector<int>{9});
    EXPECT_TRUE(r->children.empty());
}

TEST(JsonRead, NullKeepsDefaultsButEmptiesStringsAndOptionals) {
    struct Nullable {
        std::string s = "default";
        int i = 5;
        double d = 2.5;
        bool b = true;
        eKind kind = eKind::B;
        std::vector<int> v = {1};
        Child child{3, "c"};
        std::optional<int> maybe = 4;
        std::vector<std::string> names;
        std::vector<Child> children;
        MG_JSON_FIELDS(Nullable, s, i, d, b, kind, v, child, maybe, names, children)
    };
    const auto r = Deserialize<Nullable>(
        R"({"s":null,"i":null,"d":null,"b":null,"kind":null,"v":null,"child":null,"maybe":null,)"
        R"("names":["a",null],"children":[null,{"x":1}]})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->s, "");
    EXPECT_EQ(r->i, 5);
    EXPECT_EQ(r->d, 2.5);
    EXPECT_TRUE(r->b);
    EXPECT_EQ(r->kind, eKind::B);
    EXPECT_EQ(r->v, std::vector<int>{1});
    EXPECT_EQ(r->child, (Child{3, "c"}));
    EXPECT_FALSE(r->maybe.has_value());
    // A null element has no earlier value to keep. It still takes its place in the array, as a
    // fresh empty string here and as Child{0, ""} below.
    EXPECT_EQ(r->names, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(r->children, (std::vector<Child>{{0, ""}, {1, ""}}));
}

TEST(JsonRead, NullRootGivesNothing) {
    EXPECT_FALSE(Deserialize<Record>("null").has_value());
    EXPECT_FALSE(Deserialize<Record>(" \n null \t").has_value());
}

TEST(JsonRead, IntegralNumbersInFloatingFormAreAccepted) {
    // The value decides, not the spelling: 1e3 has no fraction and becomes 1000, while the next
    // test has 1.5 refused for an integer field. 255.0 sits right at the upper limit of u8.
    const auto r = Deserialize<AllTypes>(R"({"i32":2.0,"i64":1e3,"u8":255.0,"kind":1.0,"d":7,"f":-3})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->i32, 2);
    EXPECT_EQ(r->i64, 1000);
    EXPECT_EQ(r->u8, 255);
    EXPECT_EQ(r->kind, eKind::B);
    EXPECT_EQ(r->d, 7.0);
    EXPECT_EQ(r->f, -3.0f);
}

TEST(JsonRead, WrongShapesThrowWithThePathOfTheValue) {
    struct Case {
        const char* json;
        const char* message; // the exact what()
    };
    // Paths join members with dots and give array indexes from zero, so a bad `x` in the second
    // child is children[1].x. Both limits of `x` are tried one step outside. 9223372036854775808
    // is 2^63, one above the int64 maximum, and must be reported digit for digit, not rounded
    // through a double.
    const Case cases[] = {
        {R"({"nested":[]})", "nested: expected an object, found an array"},
        {R"({"rate":"1.5"})", "rate: expected a number, found a string"},
        {R"({"m_Revision":1.5})", "m_Revision: expected an integer, found the fraction 1.5"},
        {R"({"nested":{"x":2147483648}})",
         "nested.x: the number 2147483648 is out of range (-2147483648 to 2147483647)"},
        {R"({"nested":{"x":-2147483649}})",
         "nested.x: the number -2147483649 is out of range (-2147483648 to 2147483647)"},
        {R"({"nested":{"x":3e9}})", "nested.x: the number 3e+09 is out of range (-2147483648 to 2147483647)"},
        {R"({"m_Revision":9223372036854775808})", "m_Revision: the number 9223372036854775808 is out of "
                                                  "range (-9223372036854775808 to 9223372036854775807)"},
        {R"({"children":[{"x":1},{"x":true}]})", "children[1].x: expected an integer, found a boolean"},
        {R"({"children":{"x":1}})", "children: expected an array, found an object"},
        {R"({"numbers":[1,2,"3"]})", "numbers[2]: expected an integer, found a string"},
        {R"({"_id":5})", "_id: expected a string, found a number"},
        {R"({"_id":["a"]})", "_id: expected a string, found an array"},
        {R"({"flag":0})", "flag: expected true or false, found a number"},
        {R"({"flag":"true"})", "flag: expected true or false, found a string"},
        {R"({"kind":"B"})", "kind: expected an integer, found a string"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { Deserialize<Record>(c.json); }), c.message) << c.json;
    }
}

TEST(JsonRead, NumbersOutsideSmallerTypesThrow) {
    // The plain integer fields each get a number one step outside their range, which catches
    // checks that are off by one. 1e39 is a valid double but exceeds the float maximum of about
    // 3.4e38.
    const char* cases[] = {
        R"({"u8":256})", R"({"u8":-1})",     R"({"i8":-129})", R"({"u16":65536})", R"({"u32":-1})",
        R"({"u64":-1})", R"({"i16":32768})", R"({"f":1e39})",  R"({"color":256})",
    };
    for (const char* json : cases) {
        const std::string error = ErrorOf([&] { Deserialize<AllTypes>(json); });
        EXPECT_NE(error.find("out of range"), std::string::npos) << json << " -> " << error;
    }
    // The limits themselves must pass. As a double, 3.4028235e38 lies slightly above the largest
    // float and rounds to it, so comparing the double directly with that maximum would refuse a
    // valid value.
    const auto r = Deserialize<AllTypes>(R"({"u64":18446744073709551615,"f":3.4028235e38,"i8":-128})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->u64, 18446744073709551615u);
    EXPECT_EQ(r->f, std::numeric_limits<float>::max());
}

TEST(JsonRead, MalformedTextThrows) {
    // std::string elements carry their length, so the NUL after a closing brace stays in the text
    // and counts as trailing data; a const char* would end there. Record has no `unknown` or `u64`
    // field, yet the oversized numbers under those keys must throw, so values that are skipped are
    // still checked.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        R"({"_id":"a")",
        R"({"_id":"a)",
        R"({"_id":})",
        R"({"_id" "a"})",
        R"({'_id':'a'})",
        R"({"_id":"a",})",
        R"({"numbers":[1,2,]})",
        R"({"numbers":[1 2]})",
        R"({"rate":01})",
        R"({"rate":1.})",
        R"({"rate":.5})",
        R"({"rate":+1})",
        R"({"rate":1e400})",
        R"({"rate":NaN})",
        R"({"unknown":123456789012345678901234567890})",
        R"({"u64":18446744073709551616})",
        R"({"flag":tru})",
        R"({"unknown":nul})",
        R"({"_id":"\x"})",
        R"({"_id":"\u12"})",
        R"({"_id":"\ud800"})", // lone surrogate
        "{\"_id\":\"tab\there\"}",
        std::string("{\"_id\":\"a\0b\"}", 12),
        std::string("{\"_id\":\"a\"}\0", 12),
        "{\"_id\":\"\xFF\"}",
        "{\"_id\":\"\xC0\xAF\"}",
        "{} {}",
        "{}}",
        R"({"_id":"a"} trailing)",
        "\xEF\xBB\xBF\xEF\xBB\xBF{}", // only one byte-order mark is skipped
        "/* comment */ {}",
    };
    for (const std::string& json : cases) {
        const std::string error = ErrorOf([&] { Deserialize<Record>(json); });
        EXPECT_NE(error, "no error") << json;
        EXPECT_EQ(error.find("unexpected exception"), std::string::npos) << json << " -> " << error;
    }
}

// Lengths run from the empty string to the text without its last brace; the whole text is left out
// because it is valid. The characters of `_id` take three bytes each, so some cuts fall inside a
// UTF-8 sequence.
TEST(JsonRead, EveryTruncationOfAValidTextThrows) {
    Record r;
    r._id = "日本";
    r.children = {{1, "a"}, {2, "b"}};
    r.numbers = {10, 20};
    const std::string text = Serialize(r);
    for (std::size_t length = 0; length < text.size(); ++length) {
        const std::string error = ErrorOf([&] { Deserialize<Record>(text.substr(0, length)); });
        EXPECT_NE(error, "no error") << text.substr(0, length);
        EXPECT_EQ(error.find("unexpected exception"), std::string::npos) << error;
    }
}

TEST(JsonRead, RootMustBeAnObject) {
    for (const char* json : {"5", "\"text\"", "[]", "[{}]", "true"}) {
        const std::string error = ErrorOf([&] { Deserialize<Record>(json); });
        EXPECT_EQ(error.find("expected an object at the root"), 0u) << json << " -> " << error;
    }
}

TEST(JsonRead, ByteOrderMarkAtTheStartIsSkipped) {
    const auto r = Deserialize<Child>("\xEF\xBB\xBF{\"x\":3}");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->x, 3);
}

TEST(JsonRead, DeepNestingIsRefused) {
    // The surrounding object is a level of its own, so kMaxDepth - 1 arrays make exactly kMaxDepth
    // levels, the deepest text accepted. Without a limit, 100000 brackets could exhaust the stack
    // of a recursive reader.
    const auto nested = [](int depth) {
        return R"({"unknown":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    EXPECT_NO_THROW(Deserialize<Record>(nested(Value::kMaxDepth - 1)));
    const std::string error = ErrorOf([&] { Deserialize<Record>(nested(100000)); });
    EXPECT_EQ(error, "invalid JSON: nested deeper than 256 levels");
    // Unbalanced as well: must not read past the end either.
    EXPECT_NE(ErrorOf([&] { Deserialize<Record>(std::string(1 << 20, '[')); }), "no error");
}

TEST(JsonRead, DeserializeIntoOverwritesPresentFieldsOnly) {
    Record target;
    target._id = "keep";
    target.numbers = {1};
    target.SetRevision(4);
    DeserializeInto(R"({"numbers":[5,6],"flag":true})", target);
    EXPECT_EQ(target._id, "keep");
    EXPECT_EQ(target.numbers, (std::vector<int>{5, 6}));
    EXPECT_TRUE(target.flag);
    EXPECT_EQ(target.Revision(), 4);

    DeserializeInto("null", target);
    EXPECT_EQ(target._id, "keep");
}

TEST(JsonRead, DeserializeIntoLeavesTheTargetAloneOnError) {
    // The first text fails at `rate`, after good values for `_id` and `numbers`; the second is a
    // complete object followed by a stray x. The target may therefore change only once the whole
    // text has been parsed and converted.
    Record target;
    target._id = "keep";
    target.numbers = {1};
    // The first fields are fine; the failure comes later, and then at the very end.
    EXPECT_THROW(DeserializeInto(R"({"_id":"new","numbers":[2],"rate":"bad"})", target), JsonError);
    EXPECT_THROW(DeserializeInto(R"({"_id":"new","numbers":[2]} x)", target), JsonError);
    EXPECT_EQ(target._id, "keep");
    EXPECT_EQ(target.numbers, std::vector<int>{1});
}

namespace {

// A record with a key that is not a member name, and one that needs escaping.
struct HandWritten {
    bool exists = false;
    int value = 0;
    std::string quoted;
    // Pairs each JSON key with a member pointer, under the function name that MG_JSON_FIELDS also
    // provides. Keys are given unescaped here: the writer adds the backslashes and the reader
    // decodes them before matching.
    static constexpr auto JsonFields() {
        return MakeFields(Field("m_Exists", &HandWritten::exists), Field("m_Value", &HandWritten::value),
                          Field("say \"hi\"", &HandWritten::quoted));
    }
};

// The shape of an optional value wrapper: a template record.
template <class T> struct Wrapper {
    bool m_Exists = false;
    T m_Value{};
    MG_JSON_FIELDS(Wrapper, m_Exists, m_Value)
};

} // namespace

TEST(JsonRead, HandWrittenFieldListsAndTemplateRecords) {
    HandWritten h{true, 3, "x"};
    const std::string text = Serialize(h);
    EXPECT_EQ(text, R"({"m_Exists":true,"m_Value":3,"say \"hi\"":"x"})");
    const auto back = Deserialize<HandWritten>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->exists);
    EXPECT_EQ(back->value, 3);
    EXPECT_EQ(back->quoted, "x");

    Wrapper<eKind> w{true, eKind::B};
    EXPECT_EQ(Serialize(w), R"({"m_Exists":true,"m_Value":1})");
    const auto wb = Deserialize<Wrapper<eKind>>(R"({"m_Value":0,"m_Exists":true})");
    ASSERT_TRUE(wb.has_value());
    EXPECT_EQ(wb->m_Value, eKind::A);
}

TEST(JsonRead, ParsingOnSeveralThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // `t` is copied because the loop changes it while threads run. `failures` is shared by
        // reference and outlives the threads, which are joined below. Each thread writes only its
        // own element, so no lock is needed.
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 200; ++i) {
                Record r;
                // i stays below 200, so ids never repeat across threads: thread 2 at i = 35 uses
                // 2035. Data mixed up between threads would fail the comparison.
                r._id = std::to_string(t * 1000 + i);
                r.numbers.assign(static_cast<std::size_t>(i % 17), t);
                const auto back = Deserialize<Record>(Serialize(r));
                if (!back || !(*back == r)) {
                    ++failures[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}
