#pragma once

#include "ui/frame/ModalViewBase.h"

#include <optional>
#include <string>

namespace Talvorn::Ui {
class Button;
class PickerView;
} // namespace Talvorn::Ui

namespace Talvorn::Controls {

// The frame of a panel with one picker wheel: a modal sheet hanging from the bottom edge, full width,
// with the wheel (child "Picker") and under it the bottom bar button ("Done", from the text tables)
// that closes the panel. The blurred copy of the screen behind it, the slide and the button come
// from ModalViewBase; SingleColumnPickerPanel<T> adds the value type.
class SingleColumnPickerFrame : public Ui::ModalViewBase {
public:
    static constexpr int kVisibleRows = 5;

    Ui::PickerView& Picker() const { return *m_Picker; }
    Ui::Button& BottomButton() const;

    // The keys of a desktop: Up and Down turn the wheel one row, Page Up and Page Down a page of rows,
    // Enter is the bottom bar button; the back keys close the panel as the base does.
    bool OnKeyDown(const Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    // The bottom bar button; the typed panel closes with the chosen value.
    virtual void OnBottomButton() = 0;
    // Slides the sheet away and destroys the panel when it is gone.
    void StartHiding() { ModalViewBase::Hide(); }

    void OnClickBottomBarButton() override { OnBottomButton(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    Ui::PickerView* m_Picker = nullptr;
};

} // namespace Talvorn::Controls
