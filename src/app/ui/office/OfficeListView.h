#pragma once

#include "ui/frame/ViewBase.h"

#include <string>
#include <vector>

namespace Talvorn::Engine {
class ScrollView;
}

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::OfficeSetting {

class OfficeItem;

// The root view of the office settings: one row per office of the store, in the user's order, then
// "New workplace". A row opens its office in EditOfficeView; the new row opens a new office there.
// Under the list, "Delete workplace" switches delete mode (every row shows its delete button; the
// button then reads "Done") and "Reorder" switches sort mode (arrows move a row up or down; the order
// is saved at once). Deleting asks first, folds the row away with touches blocked, then deletes the
// office with its shift templates (stamped shift events stay in the calendar) and saves.
//
// The rows are built afresh every time the view comes up. Children of the content: "Scroll" with
// "List": "OfficeItem-0" .. , "AddNewOffice", "DeleteOfficeMode", "SortOffices".
class OfficeListView : public Talvorn::Ui::ViewBase {
public:
    std::string GetTitle() override;
    void ViewWillAppear() override;

    void Rebuild();
    void SetDeleteMode(bool on);
    bool IsDeleteMode() const { return m_IsDeleteMode; }
    void SetSortMode(bool on);
    bool IsSortMode() const { return m_IsSortMode; }

    const std::vector<OfficeItem*>& Items() const { return m_OfficeItems; }
    std::vector<std::string> RowTitles() const;

private:
    void EnsureBuilt();
    void Open(std::size_t index);
    void OpenNew();
    void AskDelete(std::size_t index);
    void Move(std::size_t index, int direction);
    void ShowModeButtons();

    Talvorn::Engine::ScrollView* m_Scroll = nullptr; // children, owned by the tree
    Talvorn::Engine::ScreenObject* m_List = nullptr;
    std::vector<OfficeItem*> m_OfficeItems;
    Talvorn::Ui::Button* m_AddNew = nullptr;
    Talvorn::Ui::Button* m_DeleteMode = nullptr;
    Talvorn::Ui::Button* m_SortMode = nullptr;
    float m_ModeTop = 0.0f;
    bool m_IsDeleteMode = false;
    bool m_IsSortMode = false;
};

} // namespace Marrowgate::OfficeSetting
