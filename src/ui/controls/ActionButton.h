#pragma once

#include "ui/Button.h"
#include "ui/controls/ControlEvent.h"

#include <string_view>

namespace Talvorn::Ui {

// A filled action button ("Save", "Add shift") that the screen shows, hides and retitles as its state
// changes. A tap raises onClicked.
class ActionButton : public Button {
public:
    ControlEvent<> onClicked;

    // Shows or hides the whole button.
    void SetVisible(bool visible) { SetActive(visible); }
    bool IsVisible() const { return ActiveSelf(); }
    // Sets the first text label below the button (its own label, or one the screen put in it); does
    // nothing when there is none.
    void SetTitle(std::string_view text);

protected:
    void OnClick() override;
};

} // namespace Talvorn::Ui
