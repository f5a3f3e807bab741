/*
 * Checks the text editing model without a window or a runtime: the tests give a TextEditModel some
 * text and a caret, edit it, and read back text, caret and selection. Positions are byte offsets
 * into UTF-8, while movement and limits go by characters, so much of the text is multi-byte on
 * purpose. The last test turns to KeyEvent and checks which key names from scripts can be parsed.
 */
#include "engine/input/TextEditModel.h"

#include "engine/input/KeyEvent.h"

#include <gtest/gtest.h>

namespace Talvorn::Engine {
namespace {

TEST(TextEditModelTest, CaretStepsOverWholeCharactersAndCombiningMarks) {
    TextEditModel model;
    // "é" as e + combining acute, then a three-byte kana, then Thai ko kai + sara i + mai tho.
    model.SetText("e\u0301\u3057\u0e01\u0e34\u0e49");
    // The bytes add up as 1 + 2 for e and its mark, 3 for the kana and 3 × 3 for the Thai, so the
    // caret stops are 0, 3, 6 and 15.
    const std::string& text = model.Text();
    model.SetCaret(0);
    model.MoveRight(false);
    EXPECT_EQ(model.Caret(), 3u); // past the mark too
    model.MoveRight(false);
    EXPECT_EQ(model.Caret(), 6u);
    model.MoveRight(false);
    EXPECT_EQ(model.Caret(), text.size()); // the Thai cluster is one stop
    model.MoveLeft(false);
    EXPECT_EQ(model.Caret(), 6u);
    // The snap goes to a code point, not to a whole cluster: offset 1 lies between e and its mark,
    // a place MoveRight steps over.
    model.SetCaret(2); // inside the mark's bytes: snapped back to a boundary
    EXPECT_EQ(model.Caret(), 1u);
}

TEST(TextEditModelTest, EditingReplacesSelectionAndKeepsLinesOfSingleLineText) {
    struct Case {
        const char* name;
        bool multiline;
        const char* insert;
        const char* expected;
    };
    // Adjacent literals join, so the first case expects "XabZ". In multi-line text the pair \r\n
    // becomes a single \n.
    const Case cases[] = {
        {"single line drops line breaks", false, "a\r\nb",
         "Xa"
         "bZ"},
        {"multi-line keeps them", true, "a\r\nb", "Xa\nbZ"},
        {"empty insert just removes the selection", false, "", "XZ"},
    };
    for (const Case& c : cases) {
        TextEditModel model;
        model.SetMultiline(c.multiline);
        model.SetText("XYZ");
        model.SetCaret(1);
        // The second argument keeps the other end of the selection at 1, so it covers bytes 1 to
        // 2.
        model.SetCaret(2, true); // "Y" selected
        EXPECT_EQ(model.SelectedText(), "Y") << c.name;
        model.Insert(c.insert);
        EXPECT_EQ(model.Text(), c.expected) << c.name;
        EXPECT_FALSE(model.HasSelection()) << c.name;
    }
}

TEST(TextEditModelTest, LiveFilterAndCharacterLimitApplyToEveryInsertion) {
    TextEditModel model;
    model.SetCharacterLimit(5);
    model.SetLiveFilter([](const std::string&, std::size_t, std::string_view insert) {
        std::string upper(insert);
        for (char& c : upper) {
            // Only a to z are changed. The bytes of multi-byte characters lie outside that range,
            // so kana pass through intact.
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
        return upper;
    });
    EXPECT_TRUE(model.Insert("ab"));
    // Two of five characters are used, so three of these five fit. A shortened insert still
    // returns true; only one that adds nothing, like the "z" below, returns false.
    EXPECT_TRUE(model.Insert("シフトです"));
    EXPECT_EQ(model.Text(), "ABシフト"); // counted in characters, not bytes
    EXPECT_FALSE(model.Insert("z"));
    model.SetText("programmatic text is not filtered or limited");
    EXPECT_EQ(model.Text(), "programmatic text is not filtered or limited");
}

TEST(TextEditModelTest, BackspaceTakesOneCodePointAndDeleteOneCluster) {
    TextEditModel model;
    model.SetText("a\u0e01\u0e34");
    model.Backspace();
    EXPECT_EQ(model.Text(), "a\u0e01"); // the vowel mark alone, to correct it
    model.SetText("\u0e01\u0e34b");
    model.SetCaret(0);
    model.DeleteForward();
    EXPECT_EQ(model.Text(), "b");
    EXPECT_FALSE(model.Backspace()); // at the start
}

TEST(TextEditModelTest, CompositionShowsAtTheCaretAndPostFilterRunsAtTheEnd) {
    TextEditModel model;
    model.SetPostFilter([](const std::string& text) {
        const auto end = text.find_last_not_of(' ');
        return end == std::string::npos ? std::string() : text.substr(0, end + 1);
    });
    model.SetText("ab");
    model.SetCaret(1);
    model.SetComposition("かな");
    EXPECT_EQ(model.Text(), "ab");
    EXPECT_EQ(model.DisplayText(), "aかなb");
    model.SetComposition("");
    // This space ends up before the "b", so the filter, which trims only the end of the text, must
    // leave it alone.
    model.Insert("仮名 ");
    model.MoveEnd(false);
    model.Insert("  ");
    model.Finish();
    EXPECT_EQ(model.Text(), "a仮名 b");
    // The caret stood after the two trimmed spaces, at byte 11 of a text that is now 9 long, so
    // Finish has to pull it back.
    EXPECT_LE(model.Caret(), model.Text().size());
}

TEST(TextEditModelTest, HomeAndEndWorkPerLineInMultilineText) {
    TextEditModel model;
    model.SetMultiline(true);
    model.SetText("one\ntwo\nthree");
    // "one" and its line break take bytes 0 to 3, so "two" runs from 4 to 7.
    model.SetCaret(5); // in "two"
    model.MoveHome(false);
    EXPECT_EQ(model.Caret(), 4u);
    model.MoveEnd(true);
    EXPECT_EQ(model.SelectedText(), "two");
}

TEST(KeyEventTest, ParsesScriptKeyNames) {
    struct Case {
        const char* name;
        bool valid;
        Key key;
        bool ctrl;
        bool shift;
    };
    // Names ignore case and "enter" is another name for Return. A plain letter is refused although
    // the same letter with ctrl is accepted.
    const Case cases[] = {
        {"Return", true, Key::Return, false, false},  {"enter", true, Key::Return, false, false},
        {"ctrl+v", true, Key::V, true, false},        {"Shift+Left", true, Key::Left, false, true},
        {"ctrl+shift+a", true, Key::A, true, true},   {"v", false, Key::Unknown, false, false},
        {"ctrl+", false, Key::Unknown, false, false}, {"F13", false, Key::Unknown, false, false},
    };
    for (const Case& c : cases) {
        const auto event = KeyEvent::Parse(c.name);
        ASSERT_EQ(event.has_value(), c.valid) << c.name;
        if (event) {
            EXPECT_EQ(event->key, c.key) << c.name;
            EXPECT_EQ(event->ctrl, c.ctrl) << c.name;
            EXPECT_EQ(event->shift, c.shift) << c.name;
        }
    }
}

} // namespace
} // namespace Talvorn::Engine
