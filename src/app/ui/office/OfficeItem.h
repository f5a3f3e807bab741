#pragma once

#include "engine/tween/TweenHandle.h"
#include "ui/Button.h"

#include <functional>
#include <string>
#include <string_view>

namespace Marrowgate::OfficeSetting {

// A row of the office list: the office's name, tappable to open the office. In delete mode it shows a
// delete button at its right end; in sort mode two arrows that move it up or down the list. Deleting
// plays a short fade-and-fold ("Deleted") and then runs the given action.
//
// Children: "Label" (the name), "Delete", "MoveUp", "MoveDown".
class OfficeItem : public Talvorn::Ui::Button {
public:
    std::function<void()> onClickDelete;
    std::function<void(int direction)> onMove; // -1 up, +1 down

    void Build(float width, float height);
    void SetTitle(std::string_view title);
    std::string TitleText() const { return Text(); }

    void SetDeleteMode(bool on);
    bool IsDeleteMode() const { return m_DeleteMode; }
    // Arrows shown; `canUp` / `canDown` say which of them can move the row.
    void SetSortMode(bool on, bool canUp, bool canDown);
    Talvorn::Ui::Button& DeleteButton() const { return *m_Delete; }

    // The "Deleted" animation, then onEnd.
    void PlayDeleted(std::function<void()> onEnd);
    bool IsPlayingDeleted() const { return m_Deleting; }

private:
    void ShowFold(float shown);

    Talvorn::Ui::Button* m_Delete = nullptr; // children, owned by the tree
    Talvorn::Ui::Button* m_MoveUp = nullptr;
    Talvorn::Ui::Button* m_MoveDown = nullptr;
    Talvorn::Engine::TweenHandle m_Fold;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    bool m_DeleteMode = false;
    bool m_Deleting = false;
};

} // namespace Marrowgate::OfficeSetting
