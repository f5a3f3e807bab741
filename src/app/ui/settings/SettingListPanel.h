#pragma once

#include "app/ui/editor/lists/ChoiceListPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace Marrowgate::Settings {

// A single-choice list of a setting over the current screen: the guide above the rows, one row per
// choice with the check mark on the current one, the rows coming in one after another (0.04 s apart); a
// list without choices says there is nothing here yet. A tap on a row reports it and closes the list;
// the bottom bar button ("Close") and the back keys run m_OnClose, when set, and close it. Up and Down
// move a highlight, Enter and Space choose it (those of the choice lists).
class SettingListPanel : public EventEditor::ChoiceListPanel {
public:
    static constexpr const char* kObjectName = "SettingListPanel";
    static constexpr const char* kCellPrefix = "SettingListCell-";

    struct Param {
        // The text key of the guide over the rows.
        std::string m_GuideMessage;
        // The choices, as shown.
        std::vector<std::string> m_ItemStrings;
        // The choice shown checked (none when no choice equals it).
        std::string m_CheckedString;
        std::function<void(const std::string& text, int index)> m_OnSelectCell;
        std::function<void()> m_OnClose;
        // The choices are the holiday styles: each row also pictures its style.
        bool m_HolidayStylePictures = false;
    };

    // Opens a list over the current screen; null when there is no screen.
    static SettingListPanel* Show(Param param);
    void Setup(Param param);

protected:
    void OnClickCell(int index) override;
    void OnClickBottomBarButton() override;
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CLOSE"; }

private:
    Param m_Param;
};

} // namespace Marrowgate::Settings
