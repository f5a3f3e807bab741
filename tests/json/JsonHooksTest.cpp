/*
 * Checks types that choose their own JSON shape through WriteJson and ReadJson, and then the Value
 * accessors and the Writer themselves. Some of the hook types stand inside ordinary records, so a
 * round trip passes from the field mapping into a hook and back. A hook reports bad input by
 * throwing a JsonError without a location, and the reading around it puts the path in front.
 */
#include "TestRecords.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using namespace Marrowgate::Json;
using namespace JsonTest;

namespace {

// A special shape: a colour written as "#rrggbb".
struct Rgb {
    int r = 0, g = 0, b = 0;
    void WriteJson(Writer& writer) const {
        char text[8];
        // Masking keeps each part to two digits, so the text is seven characters and a terminator,
        // just filling the buffer: 300 would be written as 2c.
        std::snprintf(text, sizeof text, "#%02x%02x%02x", r & 0xff, g & 0xff, b & 0xff);
        writer.String(text);
    }
    void ReadJson(Value json) {
        const std::string_view text = json.GetStringView();
        unsigned rr = 0, gg = 0, bb = 0;
        // The length is checked because sscanf stops after the third number and would accept more
        // text behind it. It needs a terminated string, which a view does not promise, hence the
        // copy. The numbers go to locals, so a refused text leaves the colour as it was.
        if (text.size() != 7 || std::sscanf(std::string(text).c_str(), "#%2x%2x%2x", &rr, &gg, &bb) != 3) {
            throw JsonError("expected a colour like #12ab34, found \"" + std::string(text) + "\"");
        }
        r = static_cast<int>(rr);
        g = static_cast<int>(gg);
        b = static_cast<int>(bb);
    }
    bool operator==(const Rgb&) const = default;
};

// Another: a dictionary written as an object, with records as values.
struct ChildMap {
    std::map<std::string, Child> items;
    void WriteJson(Writer& writer) const {
        writer.BeginObject();
        // The map is sorted by key, so the written order does not depend on the order of
        // insertion.
        for (const auto& [key, child] : items) {
            writer.Member(key, child);
        }
        writer.EndObject();
    }
    void ReadJson(Value json) {
        // Without this, entries already in the map would stay among the new ones.
        items.clear();
        json.ForEachMember(
            [&](std::string_view key, Value& value) { value.ReadInto(items[std::string(key)]); });
    }
    bool operator==(const ChildMap&) const = default;
};

struct Palette {
    std::string name;
    std::vector<Rgb> colors;
    // Not all zero, so a test can tell a kept default from a colour that was reset.
    Rgb background{1, 2, 3};
    ChildMap map;
    MG_JSON_FIELDS(Palette, name, colors, background, map)
    bool operator==(const Palette&) const = default;
};

// JSON carried inside a string, as texts exchanged with a plugin are: the hook parses it while the
// outer text is still being read.
struct Envelope {
    Child inner;
    int after = 0;
    void WriteJson(Writer& writer) const {
        writer.BeginObject();
        // Serialized twice: the record becomes a text, and that text a JSON string with its quotes
        // escaped, such as "{\"x\":5,\"name\":\"inside\"}".
        writer.Member("payload", Serialize(inner));
        writer.Member("after", after);
        writer.EndObject();
    }
    void ReadJson(Value json) {
        if (auto payload = json.Find("payload")) {
            if (auto parsed = Deserialize<Child>(payload->GetStringView())) {
                inner = *parsed;
            }
        }
        // Going back to the outer value after the inner parse shows that the nested reading left
        // it usable.
        json.ForEachMember([&](std::string_view key, Value& value) {
            if (key == "after") {
                after = value.Get<int>();
            }
        });
    }
};

// A record whose hooks only add work around its ordinary fields: a cache rebuilt after reading.
struct Cached {
    std::string text;
    int count = 0;
    std::size_t cachedLength = 0; // not persisted
    MG_JSON_FIELDS(Cached, text, count)
    void ReadJson(Value json) {
        // The fields have to be read first, since the length is taken from text. ReadFields maps
        // the fields alone; reading a whole Cached here would enter this hook again.
        ReadFields(json, *this);
        cachedLength = text.size();
    }
    void WriteJson(Writer& writer) const { WriteFields(writer, *this); }
};

} // namespace

TEST(JsonHooks, HooksCanRunTheStandardFieldMapping) {
    const auto back = Deserialize<Cached>(Serialize(Cached{"four", 2, 0}));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->text, "four");
    EXPECT_EQ(back->count, 2);
    EXPECT_EQ(back->cachedLength, 4u);
    EXPECT_EQ(Serialize(*back), R"({"text":"four","count":2})");
    struct Holder {
        std::vector<Cached> items;
        MG_JSON_FIELDS(Holder, items)
    };
    try {
        // The first item lacks count and is accepted; the second fails inside its hook, and the
        // path still names both the index and the field.
        Deserialize<Holder>(R"({"items":[{"text":"a"},{"count":"x"}]})");
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "items[1].count: expected an integer, found a string");
    }
}

TEST(JsonHooks, CustomShapesRoundTripInsideRecords) {
    Palette p;
    p.name = "warm";
    p.colors = {{255, 0, 16}, {0, 128, 255}};
    p.map.items = {{"b", {2, "two"}}, {"a", {1, "one"}}};
    const std::string text = Serialize(p);
    EXPECT_EQ(text, R"({"name":"warm","colors":["#ff0010","#0080ff"],"background":"#010203",)"
                    R"("map":{"a":{"x":1,"name":"one"},"b":{"x":2,"name":"two"}}})");
    const auto back = Deserialize<Palette>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);
}

TEST(JsonHooks, NullSkipsTheHookAndKeepsTheDefault) {
    // Null does not reach ReadJson, which for background would ask it for a string. The members
    // left out altogether are no error either.
    const auto back = Deserialize<Palette>(R"({"background":null,"map":null})");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->background, (Rgb{1, 2, 3}));
    EXPECT_TRUE(back->map.items.empty());
}

TEST(JsonHooks, ErrorsFromHooksCarryThePath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The third case fails below the map's own hook, and the path still runs on through it to
    // map.k.x, because the hook reads its entries through ForEachMember and ReadInto.
    const Case cases[] = {
        {R"({"colors":["#000000","red"]})", R"(colors[1]: expected a colour like #12ab34, found "red")"},
        {R"({"colors":[7]})", "colors[0]: expected a string, found a number"},
        {R"({"map":{"k":{"x":"1"}}})", "map.k.x: expected an integer, found a string"},
        {R"({"map":[]})", "map: expected an object, found an array"},
    };
    for (const Case& c : cases) {
        try {
            Deserialize<Palette>(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(JsonHooks, HookMayParseAnotherTextWhileTheOuterOneIsRead) {
    Envelope e;
    e.inner = {5, "inside"};
    e.after = 9;
    const auto back = Deserialize<Envelope>(Serialize(e));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->inner, (Child{5, "inside"}));
    EXPECT_EQ(back->after, 9);
}

TEST(JsonHooks, ValueAccessorsReportTheirTypes) {
    struct Probe {
        std::vector<std::string> seen;
        void ReadJson(Value json) {
            // The size of 8 counts both members called dup. ForEachMember visits both as well,
            // while Find returns the last one, 2.5.
            seen.push_back(std::to_string(json.Size()));
            json.ForEachMember([&](std::string_view key, Value& value) {
                std::string line = std::string(key) + "=" + std::string(ValueTypeName(value.Type()));
                if (value.Type() == eValueType::Array) {
                    value.ForEachElement(
                        [&](Value& element) { line += " " + std::to_string(element.GetInt64()); });
                }
                seen.push_back(line);
            });
            EXPECT_FALSE(json.Find("missing").has_value());
            EXPECT_EQ(json.Find("dup")->GetDouble(), 2.5);
            EXPECT_THROW(json.Find("s")->GetBool(), JsonError);
            EXPECT_EQ(json.Find("s")->GetString(), "x");
            EXPECT_EQ(json.Find("n")->GetUInt64(), 18446744073709551615u);
            // The number is 2^64 - 1: it fits the unsigned read above, and the signed one refuses
            // it instead of wrapping it to -1.
            EXPECT_THROW(json.Find("n")->GetInt64(), JsonError);
        }
    };
    const auto probe = Deserialize<Probe>(
        R"({"a":[1,2],"s":"x","o":{},"nil":null,"t":true,"dup":1,"dup":2.5,"n":18446744073709551615})");
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(probe->seen,
              (std::vector<std::string>{"8", "a=an array 1 2", "s=a string", "o=an object", "nil=null",
                                        "t=a boolean", "dup=a number", "dup=a number", "n=a number"}));
}

TEST(JsonWriter, StatesTheStructureAndPlacesSeparators) {
    for (Style style : {Style::Compact, Style::Indented}) {
        std::string out;
        Writer w(out, style);
        // Commas, colons and line breaks come from the writer; the calls just state the structure.
        // Empty containers stay on one line in both styles.
        w.BeginObject();
        w.Key("a");
        w.BeginArray();
        w.Int(-1);
        w.UInt(18446744073709551615u);
        w.Null();
        w.BeginObject();
        w.EndObject();
        w.BeginArray();
        w.EndArray();
        w.EndArray();
        w.Member("b", std::vector<std::string>{"x"});
        w.Key("c");
        w.Double(0.5);
        w.EndObject();
        EXPECT_TRUE(w.IsComplete());
        if (style == Style::Compact) {
            EXPECT_EQ(out, R"({"a":[-1,18446744073709551615,null,{},[]],"b":["x"],"c":0.5})");
        } else {
            EXPECT_EQ(
                out,
                "{\n    \"a\": [\n        -1,\n        18446744073709551615,\n        null,\n        {},\n"
                "        []\n    ],\n    \"b\": [\n        \"x\"\n    ],\n    \"c\": 0.5\n}");
        }
    }
}

TEST(JsonWriter, MisuseIsAProgrammingError) {
    // Each entry breaks the order of calls in its own way. The error is a logic_error because the
    // mistake lies in the calling code, not in some input, and each case gets a new writer so that
    // none starts in the state another left behind.
    const std::function<void(Writer&)> cases[] = {
        [](Writer& w) { w.Key("a"); },                              // key at the root
        [](Writer& w) { w.BeginObject(), w.Int(1); },               // value without key
        [](Writer& w) { w.BeginObject(), w.Key("a"), w.Key("b"); }, // key after key
        [](Writer& w) { w.BeginObject(), w.Key("a"), w.EndObject(); },
        [](Writer& w) { w.BeginArray(), w.EndObject(); },
        [](Writer& w) { w.BeginObject(), w.EndArray(); },
        [](Writer& w) { w.EndArray(); },
        [](Writer& w) { w.Int(1), w.Int(2); }, // two roots
        [](Writer& w) { w.BeginArray(), w.Key("a"); },
    };
    for (const auto& misuse : cases) {
        std::string out;
        Writer w(out);
        EXPECT_THROW(misuse(w), std::logic_error) << out;
    }
    std::string out;
    Writer w(out);
    w.BeginArray();
    // An open array leaves the text unfinished, and the writer says so without throwing.
    EXPECT_FALSE(w.IsComplete());
}
