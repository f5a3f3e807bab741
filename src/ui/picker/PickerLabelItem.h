#pragma once

#include "engine/render/TextLabel.h"
#include "ui/picker/IPickerItem.h"

namespace Talvorn::Ui {

// A wheel row that is one centred line of text in the row-title style, fading towards the wheel's
// edges. The wheels' items derive from it and only say what text a row shows.
class PickerLabelItem : public Engine::TextLabel, public IPickerItem {
public:
    void SetCentreDistance(float rows) override;

protected:
    void Awake() override;
};

} // namespace Talvorn::Ui
