#pragma once

#include "app/ui/editor/lists/ChoiceListCell.h"

#include <array>

namespace Talvorn::Engine {
class Image;
}

namespace Marrowgate::Settings {

// A row of the holiday style list that also pictures its style beside the title: a small day with a
// holiday's number, and under it the holiday's bar for the style that draws one.
//
// Children: those of the choice row and "Base" with the pictures "Style-0" and "Style-1" (the row's
// own shown).
class DisplayHolidayStyleCell : public EventEditor::ChoiceListCell {
public:
    // After SetupCell: shows the picture of `style` (0 without a bar, 1 with one).
    void SetStyle(int style);

private:
    std::array<Talvorn::Engine::Image*, 2> m_Images{}; // children, owned by the tree
};

} // namespace Marrowgate::Settings
