/*
 * Exercises the ordered list of event colours that a user can rearrange and rename. A default
 * palette takes its colours in table order, and a sort by index list moves the items while their
 * priorities are rewritten to match the new positions. The tests compare colour order through two
 * small helpers, then follow the same items through label lookup, JSON and the text form. Labels
 * need a colour table loaded from the assets folder; the other tests work on the palette alone.
 */
#include "color/ColorPalette.h"

#include "color/ColorTable.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

using namespace Marrowgate::Data;

namespace {

// Reduces a palette to its colour order, so a comparison ignores names, ids and priorities.
std::vector<int> ColorIds(const ColorPalette& palette) {
    std::vector<int> ids;
    for (const ColorPaletteItem& item : palette.items()) {
        ids.push_back(item.colorID);
    }
    return ids;
}

// Identity(3) is {0, 1, 2}: the starting order that the tests then disturb.
std::vector<int> Identity(int n) {
    std::vector<int> indexes(static_cast<std::size_t>(n));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

} // namespace

TEST(ColorPalette, NewPaletteListsTheTableInOrder) {
    const ColorPalette palette;
    ASSERT_EQ(palette.items().size(), 23u);
    EXPECT_TRUE(palette.IsValid());
    for (int i = 0; i < 23; ++i) {
        const ColorPaletteItem& item = palette.items()[static_cast<std::size_t>(i)];
        EXPECT_EQ(item.id, 100 + i);
        EXPECT_EQ(item.colorID, 10000 + i);
        EXPECT_EQ(item.priority, i);
        EXPECT_FALSE(item.IsNamed());
    }
    // An explicitly empty list stays empty and is invalid, whereas the default constructor fills
    // in all 23 colours.
    EXPECT_FALSE(ColorPalette(std::vector<ColorPaletteItem>{}).IsValid());
}

TEST(ColorPalette, SortWithIndexesReordersAndRenumbers) {
    ColorPalette palette;
    std::vector<int> order = Identity(23);
    std::swap(order[0], order[3]);
    // Moves index 10 to the end and 11 to 22 up by one. Unlike the swap, a rotation is not its own
    // inverse, so mixing up "old position" and "new position" would show here.
    std::rotate(order.begin() + 10, order.begin() + 11, order.end());
    ASSERT_TRUE(palette.SortWithIndexes(order));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ColorPaletteItem& item = palette.items()[i];
        // order[i] is the old position of the item that now stands at i.
        EXPECT_EQ(item.colorID, 10000 + order[i]);
        EXPECT_EQ(item.id, 100 + order[i]); // ids travel with their items
        EXPECT_EQ(item.priority, static_cast<int>(i));
    }
    EXPECT_EQ(palette.GetPriority(10003), 0);
    EXPECT_EQ(palette.GetPriority(10000), 3);
    EXPECT_EQ(palette.GetPriority(10010), 22);
}

TEST(ColorPalette, SortsThatWouldLoseOrRepeatColoursChangeNothing) {
    const std::vector<int> unchanged = ColorIds(ColorPalette());
    std::vector<int> repeated = Identity(23);
    repeated[5] = 6;
    std::vector<int> outOfRange = Identity(23);
    outOfRange[0] = 23;
    std::vector<int> negative = Identity(23);
    negative[22] = -1;
    // The unchanged order is refused too, so false also means "nothing to do". The others are too
    // short, empty, hold 6 twice and so lose 5, or reach just outside 0 to 22.
    for (const std::vector<int>& indexes :
         {Identity(23), std::vector<int>{1, 0}, std::vector<int>{}, repeated, outOfRange, negative}) {
        ColorPalette palette;
        EXPECT_FALSE(palette.SortWithIndexes(indexes)) << indexes.size();
        EXPECT_EQ(ColorIds(palette), unchanged);
    }
}

TEST(ColorPalette, PriorityOfAMissingColourSortsLast) {
    ColorPalette palette;
    EXPECT_EQ(palette.GetPriority(10022), 22);
    // The largest int, so an unknown colour compares behind every real position.
    EXPECT_EQ(palette.GetPriority(42), 2147483647);
    palette.items()[0].priority = 9;
    palette.UpdatePriorities();
    EXPECT_EQ(palette.items()[0].priority, 0);
}

TEST(ColorPalette, LabelsFallBackToTheTableName) {
    const ColorTable table =
        *ColorTable::LoadFromFile(std::filesystem::path(TALVORN_ASSETS_DIR) / "ColorTable.json");
    ColorPalette palette;
    ColorPaletteItem& item = palette.items()[3];
    EXPECT_EQ(item.GetLabelString(table), table.GetName(10003));
    item.name = "Night shift";
    EXPECT_TRUE(item.IsNamed());
    EXPECT_EQ(item.GetLabelString(table), "Night shift");
    // An empty name counts as no name, so the label returns to the table's.
    item.name = "";
    EXPECT_EQ(item.GetLabelString(table), item.GetDefaultName(table));
    EXPECT_FALSE(item.GetDefaultName(table).empty());

    EXPECT_LT(ColorPaletteItem::ComparePriority(palette.items()[0], palette.items()[1]), 0);
    EXPECT_EQ(ColorPaletteItem::ComparePriority(palette.items()[1], palette.items()[1]), 0);
}

TEST(ColorPalette, JsonKeepsItemsInOrderAndMissingItemsGiveANewPalette) {
    ColorPalette palette;
    // Named before the sort, to show that the name travels with its item to the front.
    palette.items()[1].name = "Mine";
    ASSERT_TRUE(palette.SortWithIndexes([] {
        std::vector<int> order = Identity(23);
        std::swap(order[0], order[1]);
        return order;
    }()));
    const std::string text = Marrowgate::Json::Serialize(palette);
    // Compared as text, so the order of the keys matters as well as their values.
    EXPECT_TRUE(text.starts_with(
        R"({"m_Items":[{"id":101,"colorID":10001,"priority":0,"name":"Mine"},{"id":100,"colorID":10000,"priority":1,)"))
        << text;
    const ColorPalette back = *Marrowgate::Json::Deserialize<ColorPalette>(text);
    EXPECT_EQ(ColorIds(back), ColorIds(palette));
    EXPECT_EQ(back.items()[0].name, "Mine");

    // Without an item list the result is a full default palette, not an empty one.
    EXPECT_EQ(Marrowgate::Json::Deserialize<ColorPalette>("{}")->items().size(), 23u);
    EXPECT_TRUE(palette.ToString().starts_with("[ColorPalette] 10001:0:Mine, 10000:1, 10002:2"))
        << palette.ToString();
}
