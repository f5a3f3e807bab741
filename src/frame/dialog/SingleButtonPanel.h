#pragma once

#include "frame/dialog/ButtonPanel.h"

namespace Marrowgate::Dialog {

// One button across the dialog: a message to acknowledge. It is never drawn as destructive, since
// there is nothing else to choose.
class SingleButtonPanel : public ButtonPanel {
public:
    void Build(const ButtonHandlers& handlers) override;
    void SetPositiveButton(std::string_view title, bool destructive) override;
};

} // namespace Marrowgate::Dialog
