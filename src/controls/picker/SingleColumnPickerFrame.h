#pragma once

#include "engine/ScreenObject.h"

namespace Talvorn::Engine {
class Image;
}

namespace Talvorn::Ui {
class Button;
class PickerView;
} // namespace Talvorn::Ui

namespace Talvorn::Controls {

// The frame of a panel with one picker wheel: a dimmed cover over the screen (it takes the taps meant
// for what lies below), and a sheet that slides up from the bottom with the wheel (child "Picker")
// and the bottom bar button ("Done", labelled from the text tables) that closes the panel. It fills
// its parent; SingleColumnPickerPanel<T> adds the value type.
class SingleColumnPickerFrame : public Engine::ScreenObject {
public:
    static constexpr int kVisibleRows = 5;

    Ui::PickerView& Picker() const { return *m_Picker; }
    Ui::Button& BottomButton() const { return *m_Button; }
    bool IsHiding() const { return m_Hiding; }

protected:
    void Awake() override;
    // The bottom bar button; the typed panel closes with the chosen value.
    virtual void OnBottomButton() = 0;
    // Slides the sheet away and destroys the panel when it is gone.
    void StartHiding();

private:
    Engine::Image* m_Sheet = nullptr;
    Ui::PickerView* m_Picker = nullptr;
    Ui::Button* m_Button = nullptr;
    bool m_Hiding = false;
};

} // namespace Talvorn::Controls
