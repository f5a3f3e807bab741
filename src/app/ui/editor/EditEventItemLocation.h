#pragma once

// The location row: for an ordinary event a one-line text input for the place; for a shift event a plain
// row with the workplace's name that opens the workplace list. Both are named "EditLocation".

#include "app/ui/editor/EditEventTextRow.h"

#include <functional>
#include <string>
#include <string_view>

namespace Marrowgate::EventEditor {

class EditEventItem;

class EditEventItemLocation : public EditEventTextRow {
public:
    static constexpr const char* kName = "EditLocation";

    // (onEndEdit: the free text was edited, ordinary event.) The workplace row was tapped (shift event).
    std::function<void()> onClickWorkplace;

    void Build(float height);
    // Shift event: the workplace row; otherwise the text input.
    void SetWorkplaceMode(bool workplace);
    bool IsWorkplaceMode() const { return m_WorkplaceMode; }
    void SetText(std::string_view text);
    std::string Text() const;
    // The text input is being edited: the screen keeps it in view.
    bool IsEditing() const override;

    EditEventItem& WorkplaceRow() const { return *m_Workplace; }

private:
    EditEventItem* m_Workplace = nullptr;
    bool m_WorkplaceMode = false;
};

} // namespace Marrowgate::EventEditor
