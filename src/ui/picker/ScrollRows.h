#pragma once

namespace Talvorn::Engine {
class ScreenObject;
class ScrollView;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

// The row arithmetic of a plain vertical scroll list whose rows share one height: which row is nearest
// to the top of the scroll range. The snapper, the centre notifier and the cylinder all use it, so they
// agree on the row.
struct ScrollRows {
    float itemHeight = 0.0f; // a: the row height
    float range = 0.0f;      // b: content height − view height
    float offset = 0.0f;     // how far the content has moved up, clamped to 0 … b
    int itemCount = 0;

    // Reads the list: the rows are the active children of `content` (the view's content when null),
    // the row height is `itemTemplate`'s.
    static ScrollRows Measure(const Engine::ScrollView* view, const Engine::ScreenObject* content,
                              const Engine::ScreenObject* itemTemplate);

    // False for a list that cannot snap: no rows, rows of no height, or no taller than its view.
    bool Usable() const;
    // round(b × (1 − p) ÷ a) with halves to even, clamped to the rows there are; 0 when not usable.
    int ClosestIndex() const;
};

} // namespace Talvorn::Ui
