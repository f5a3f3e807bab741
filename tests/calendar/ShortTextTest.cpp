/*
 * Checks a text value that holds short texts inline and longer ones on the heap, and builds a
 * std::string form when str() is first called. Every copy, move and assignment is compared in both
 * forms, because the built string can go stale while the stored text is right. The last test
 * covers several threads asking for that string at once.
 */
#include "calendar/ShortText.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using Marrowgate::Data::ShortText;

namespace {

// Around the inline limit, and texts that only fit on the heap.
const std::vector<std::string> kTexts = {"",
                                         "e",
                                         "2024.03.05.09.00",
                                         "0123456789ab/RID=a1b2",
                                         std::string(ShortText::kInlineCapacity, 'x'),
                                         std::string(ShortText::kInlineCapacity + 1, 'y'),
                                         "6F9619FF-8B86-D011-B42D-00C04FC964FF/RID=0f3c"};

} // namespace

TEST(ShortText, KeepsEveryTextThroughCopiesAndMoves) {
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(text);
        const ShortText original(text);
        EXPECT_EQ(original.view(), text);
        EXPECT_EQ(original.str(), text);
        EXPECT_EQ(original.empty(), text.empty());

        ShortText copy(original);
        EXPECT_EQ(copy.view(), text);
        EXPECT_TRUE(copy == original);
        ShortText moved(std::move(copy));
        EXPECT_EQ(moved.str(), text);
        // Reading the source after the move is intended: a moved-from value has to be empty.
        EXPECT_TRUE(copy.empty());

        // Runs every old text against every new one, so assignment crosses between inline and heap
        // storage in both directions.
        for (const std::string& previous : kTexts) {
            ShortText assigned(previous);
            (void)assigned.str(); // a built std::string must follow the new text
            assigned = original;
            EXPECT_EQ(assigned.view(), text);
            EXPECT_EQ(assigned.str(), text);
            ShortText moveAssigned(previous);
            (void)moveAssigned.str();
            moveAssigned = ShortText(text);
            EXPECT_EQ(moveAssigned.view(), text);
            EXPECT_EQ(moveAssigned.str(), text);
        }
    }
}

TEST(ShortText, AssignFromItsOwnTextAndPartsOfIt) {
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(text);
        ShortText value(text);
        value.Assign(value.view());
        EXPECT_EQ(value.view(), text);
        (void)value.str();
        // The source is the string that the value itself owns, so it must not be dropped before it
        // has been read.
        value.Assign(value.str());
        EXPECT_EQ(value.str(), text);
        // A tail of itself: the source is overwritten while it is read.
        value.Assign(value.view().substr(value.view().size() / 2));
        EXPECT_EQ(value.view(), text.substr(text.size() / 2));
        EXPECT_EQ(value.str(), text.substr(text.size() / 2));
        value = value;
        EXPECT_EQ(value.view(), text.substr(text.size() / 2));
    }
}

TEST(ShortText, TheStringFormIsBuiltOnceEvenWhenThreadsRaceForIt) {
    const ShortText value("2024.03.05.09.00");
    // Sized before the threads start and never resized, so each thread writes its own slot without
    // a lock. The joins come before any slot is read.
    std::vector<const std::string*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&value, &seen, i] { seen[i] = &value.str(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string* text : seen) {
        EXPECT_EQ(text, seen[0]);
    }
    EXPECT_EQ(*seen[0], "2024.03.05.09.00");
    // A later call returns the same object, so references handed out earlier stay usable while the
    // value is unchanged.
    EXPECT_EQ(&value.str(), seen[0]);
}
