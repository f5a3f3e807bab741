#pragma once

#include "frame/dialog/ButtonPanel.h"

namespace Marrowgate::Dialog {

// Two buttons side by side, the way out on the left and the answer on the right; a destructive answer
// is drawn in the system red.
class DoubleButtonPanel : public ButtonPanel {
public:
    void Build(const ButtonHandlers& handlers) override;
    void SetPositiveButton(std::string_view title, bool destructive) override;
    void SetNegativeButton(std::string_view title) override;
    bool IsPositiveDestructive() const override { return m_Destructive; }

private:
    bool m_Destructive = false;
};

} // namespace Marrowgate::Dialog
