#pragma once

// The list of shift templates in the user's order, each row followed by a separator, and at the end the
// row that adds a new shift. A tap on a row opens the shift editor; a saved change is written to the
// store's file and the rows are built again. In delete mode every row shows its delete button: after the
// question the row folds away (touches wait meanwhile), the shift goes and the file is written. The sort
// button opens the sort panel over copies of the rows; a new order is applied and written.

#include "app/ui/shift/SettingViewBase.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Marrowgate::ShiftSetting {

class EditShiftView;
class ShiftItem;

class ShiftListView : public SettingViewBase {
public:
    static constexpr const char* kObjectName = "ShiftListView";
    static constexpr const char* kAddRowName = "ShiftAddRow";
    static constexpr const char* kDeleteModeName = "ShiftDeleteMode";
    static constexpr const char* kSortName = "ShiftSort";

    static ShiftListView& Create(Talvorn::Engine::ScreenObject& parent);

    // Leaves delete mode and makes the rows afresh from the store.
    void RebuildRows();
    const std::vector<ShiftItem*>& Items() const { return m_ShiftItems; }

    // What the rows do.
    void OnClickItem(int index);
    void OnClickAddNew();
    void OnClickDeleteItem(int index);
    void OnClickSort() override;

    std::string GetTitle() override;
    void ViewWillAppear() override;

protected:
    void SetDeleteMode(bool on) override;

private:
    void Push(EditShiftView& view);
    Talvorn::Engine::Ref<ShiftListView> Self();

    std::vector<ShiftItem*> m_ShiftItems; // children, owned by the tree
    bool m_Deleting = false;
};

} // namespace Marrowgate::ShiftSetting
