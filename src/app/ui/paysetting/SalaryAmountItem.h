#pragma once

// The row of a shift's or an event's fixed pay in an editor: one line of text, dark when an amount is
// set and grey when the pay is calculated, highlighted while held; a tap raises onClick (the editor
// opens InputSalaryPanel). Scripts find it by its object name or its title.

#include "ui/Button.h"

#include <string_view>

namespace Marrowgate::PaySetting {

class SalaryAmountItem : public Talvorn::Ui::Button {
public:
    static float Height();

    SalaryAmountItem();

    // The title, in the primary text colour when `active`, else in grey.
    void Setup(std::string_view title, bool active);
    bool IsActive() const { return m_Active; }

protected:
    void Awake() override;
    void ApplyState() override;

private:
    bool m_Active = false;
};

} // namespace Marrowgate::PaySetting
