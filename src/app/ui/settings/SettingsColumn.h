#pragma once

// The scrolling column the settings screens lay their rows in: a vertical scroll view over the whole
// view on the grouped background, holding a column that stacks its children by their preferred heights
// (a hidden child takes no space), and the pieces between the rows.

#include <string>
#include <string_view>

namespace Talvorn::Engine {
class ScreenObject;
class ScrollView;
class TextLabel;
class VerticalLayoutGroup;
} // namespace Talvorn::Engine

namespace Marrowgate::Settings {

class SettingsColumn {
public:
    // "Scroll" with its content "Column" in `parent`; the wheel scrolls by about a row.
    static Talvorn::Engine::VerticalLayoutGroup& Build(Talvorn::Engine::ScreenObject& parent,
                                                       Talvorn::Engine::ScrollView** scroll = nullptr);
    // Space between two groups of rows.
    static Talvorn::Engine::ScreenObject& AddGap(Talvorn::Engine::ScreenObject& column, std::string name);
    // A section's heading in secondary grey over its group.
    static Talvorn::Engine::TextLabel& AddSectionHead(Talvorn::Engine::ScreenObject& column, std::string name,
                                                      std::string_view text);
    // Destroys every child (gone from layout and searches at once, from the tree at the frame's end).
    static void Clear(Talvorn::Engine::ScreenObject& parent);
};

} // namespace Marrowgate::Settings
