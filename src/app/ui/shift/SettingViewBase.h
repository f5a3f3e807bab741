#pragma once

// The base of the settings lists (shifts, workplaces): a scrolling column of rows and, under it, a tool
// row with the delete-mode button at the left and the sort button at the right. The delete-mode button
// reads its "off" title, or its "on" title while the list is in delete mode.

#include "ui/frame/ViewBase.h"

#include <string>

namespace Talvorn::Engine {
class ScrollView;
class VerticalLayoutGroup;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::ShiftSetting {

class SettingViewBase : public Talvorn::Ui::ViewBase {
public:
    bool IsDeleteMode() const { return m_IsDeleteMode; }
    Talvorn::Engine::ScrollView& Scroll() const { return *m_Scroll; }
    Talvorn::Engine::VerticalLayoutGroup& Column() const { return *m_Column; }
    Talvorn::Ui::Button& DeleteButton() const { return *m_DeleteButton; }
    Talvorn::Ui::Button& SortButton() const { return *m_SortButton; }

protected:
    // Once: the column and the tool row, the buttons named as given; the texts are text keys.
    void BuildBase(const char* deleteName, const char* sortName, std::string deleteOffKey,
                   std::string deleteOnKey);
    virtual void OnClickDeleteMode() { SetDeleteMode(!m_IsDeleteMode); }
    virtual void OnClickSort() {}
    // Stores the mode and retitles the button; subclasses show or hide their rows' delete buttons.
    virtual void SetDeleteMode(bool on);

private:
    bool m_IsDeleteMode = false;
    std::string m_DeleteOffKey;
    std::string m_DeleteOnKey;
    // Children, owned by the tree.
    Talvorn::Engine::ScrollView* m_Scroll = nullptr;
    Talvorn::Engine::VerticalLayoutGroup* m_Column = nullptr;
    Talvorn::Ui::Button* m_DeleteButton = nullptr;
    Talvorn::Ui::Button* m_SortButton = nullptr;
};

} // namespace Marrowgate::ShiftSetting
