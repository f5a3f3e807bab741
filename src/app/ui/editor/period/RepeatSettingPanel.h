#pragma once

#include "calendar/EventData.h"
#include "calendar/RecurrenceRule.h"
#include "ui/frame/ModalViewBase.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Talvorn::Engine {
class CanvasGroup;
class DrawnIcon;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::EventEditor {

class RepeatSettingDetailPanel;

// The modal sheet that edits an event's repeat rule: one cell per pattern (no repetition, daily,
// weekly, every two weeks, monthly, yearly; a seventh, "Custom", when the event's rule is one the app
// does not make), the check mark on the event's, and under them the detail for the rule (the monthly
// variants, the end of the repetition). A tap on a pattern replaces the rule with a fresh copy of it;
// a tap on the custom cell only moves the mark. The end row opens SelectRepeatEndDay. The bottom bar
// button, Enter and the back keys close it and call onEnd. Up and Down move the mark along the cells.
//
// Children of the sheet: "Title", "RepeatCell-0".."RepeatCell-6" (each in a group that fades in, with
// "Label" and "Check"), "RepeatSettingDetailPanel", "BottomBarParent".
class RepeatSettingPanel : public Talvorn::Ui::ModalViewBase {
public:
    static constexpr int kCustomCell = 6;

    static RepeatSettingPanel* Show(Data::EventData& event, std::function<void()> onEnd);

    // The six patterns, in the order of the cells; index 0 (no repetition) is an unused rule.
    static const std::array<Data::RecurrenceRule, 6>& Rules();

    void SelectCell(int index);
    int checkedIndex() const { return m_CheckedIndex; }
    int cellCount() const { return static_cast<int>(m_Cells.size()); }
    Talvorn::Ui::Button& Cell(int index) const { return *m_Cells[static_cast<std::size_t>(index)].button; }
    RepeatSettingDetailPanel& Detail() const { return *m_Detail; }

    void Close();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override { Close(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    struct CellParts {
        Talvorn::Engine::CanvasGroup* group = nullptr;
        Talvorn::Ui::Button* button = nullptr;
        Talvorn::Engine::DrawnIcon* check = nullptr;
    };

    void Open(Data::EventData& event, std::function<void()> onEnd);
    void AddCell(int index, const std::string& title);
    void MoveCheck(int index);
    void PlaceDetail();
    void OpenEndDay();

    Data::EventData* m_Event = nullptr;
    std::function<void()> m_OnEnd;
    std::optional<Data::RecurrenceRule> m_RuleAtOpening;
    std::vector<CellParts> m_Cells;
    int m_CheckedIndex = -1;
    Talvorn::Engine::ScreenObject* m_Sheet = nullptr; // children, owned by the tree
    RepeatSettingDetailPanel* m_Detail = nullptr;
    Talvorn::Engine::ScreenObject* m_BottomBar = nullptr;
};

} // namespace Marrowgate::EventEditor
