#pragma once

#include "ui/Button.h"
#include "ui/controls/ControlEvent.h"

namespace Talvorn::Ui {

// A button that is only its text, in the accent colour (a dialog's or a bar's text action). Its
// click is the standard button's, passed on to onClicked.
class TextButton : public Button {
public:
    TextButton();

    ControlEvent<> onClicked;

protected:
    void OnClick() override;
};

} // namespace Talvorn::Ui
