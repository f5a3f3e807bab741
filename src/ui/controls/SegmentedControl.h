#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"
#include "ui/controls/ControlEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Talvorn::Ui {

// Two segments side by side in one outlined pill: the highlight fills the chosen half in the
// outline's colour, whose title turns white; the other title takes the outline's colour. A tap on the
// other segment moves the highlight and raises onValueChanged; a tap on the current one does nothing.
// Left and Right arrow keys are not handled: the engine gives key focus to text fields only.
//
// The control is its own outline. Children: "Highlight", then "Title0" and "Title1" (TextLabels).
class SegmentedControl : public Engine::Image, public Engine::IPointerClickHandler {
public:
    static constexpr int kSegmentCount = 2;

    SegmentedControl();

    // Raised with the segment the user tapped; never by Setup.
    ControlEvent<int> onValueChanged;

    // The segments' texts (the screen passes localised ones), left first.
    void SetTitles(const std::vector<std::string>& titles);
    std::string Title(int index) const;
    int HighlightedSegmentIndex() const { return m_HighlightedSegmentIndex; }
    // Highlights the segment (0 or 1) without raising the event.
    void Setup(int index);
    // A tap on a segment; ignored for the current one and for an index outside the segments.
    void OnClickSegment(int index);

    void OnPointerClick(const Engine::PointerEventData& event) override;
    bool ClickActsWhereTouched() const override { return true; }

    Engine::Image* HighlightedBase() const { return m_HighlightedBase; }
    Engine::TextLabel* TitleLabel(int index) const;

protected:
    void Awake() override;

private:
    void EnsureBuilt();
    void ShowHighlight();

    Engine::Image* m_HighlightedBase = nullptr; // children, owned by the tree
    std::vector<Engine::TextLabel*> m_Titles;
    int m_HighlightedSegmentIndex = 0;
};

} // namespace Talvorn::Ui
