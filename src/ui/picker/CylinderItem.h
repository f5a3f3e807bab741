#pragma once

#include "engine/render/TextLabel.h"

#include <string>

namespace Talvorn::Ui {

// One row of a cylinder: its title, one centred line in the row-title style.
class CylinderItem : public Engine::TextLabel {
public:
    void Initialize(std::string title);
    const std::string& Title() const { return m_Title; }

protected:
    void Awake() override;

private:
    std::string m_Title;
};

} // namespace Talvorn::Ui
