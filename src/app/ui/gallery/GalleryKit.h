#pragma once

// What the gallery's pages share: their grid and the caption over each control.

#include "engine/TemplateBuilder.h"
#include "ui/Theme.h"

#include <string>
#include <string_view>

namespace Talvorn::Engine {
class ScreenObject;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::App::Gallery {

// The page grid, in reference units: 60 in from both sides of the 1080 screen; the navigation header
// takes the status-bar band and its bar; the content area is the rest of the 2340-high screen.
inline constexpr float kMargin = 60.0f;
inline constexpr float kWidth = 960.0f;
inline constexpr float kHeaderHeight = Ui::Theme::StatusBarHeight + Ui::Theme::NavigationBarHeight;
inline constexpr float kContentHeight = 2340.0f - kHeaderHeight;
// A touch target's height (the design's minimum), and the space a caption takes above its control.
inline constexpr float kTouch = 120.0f;
inline constexpr float kCaptionHeight = 50.0f;
inline constexpr float kCaptionGap = 12.0f;
inline constexpr float kEntryGap = 44.0f;

// The topmost object above `node`: where a modal panel goes, so that it covers the whole screen (the
// navigation header included).
Engine::ScreenObject& ScreenRootOf(Engine::ScreenObject& node);

// The visible text of a key in the gallery's texts.
std::string Text(std::string_view key);

// Lays a page out top down: each entry is a caption (a secondary label "Caption" + name) and the room
// for its control below it.
class PageColumn {
public:
    explicit PageColumn(Engine::ScreenObject& content, float top = 24.0f) : m_Content(content), m_Y(top) {}

    // Adds the caption (`captionWidth` wide, from the left margin) and returns the control's rectangle:
    // the full width, `height` high.
    Engine::TopLeftRect Entry(std::string_view name, std::string_view caption, float height,
                              float captionWidth = kWidth);
    // A caption at a place of its own (a column of a row).
    static Engine::TextLabel& Caption(Engine::ScreenObject& parent, std::string_view name,
                                      std::string_view caption, const Engine::TopLeftRect& rect);
    // Leaves room for something under the last control.
    void Skip(float height) { m_Y += height; }
    float Y() const { return m_Y; }

private:
    Engine::ScreenObject& m_Content;
    float m_Y;
};

// The x of column `index` of `count` equal columns across the grid, and their width.
float ColumnX(int index, int count, float gap = 30.0f);
float ColumnWidth(int count, float gap = 30.0f);

} // namespace Talvorn::App::Gallery
