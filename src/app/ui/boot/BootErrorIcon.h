#pragma once

// The boot error page's picture: a line icon on a tinted disc. Offering, it is an alert (a ring with an
// exclamation mark) in the accent colour; asking whether to delete everything, a bin in the destructive
// colour.

#include "engine/render/Image.h"

namespace Talvorn::Ui {
class Icon;
}

namespace Marrowgate::Boot {

class BootErrorIcon : public Talvorn::Engine::Image {
public:
    BootErrorIcon();

    bool IsAsking() const { return m_Asking; }
    void SetAsking(bool asking);

protected:
    void Awake() override;

private:
    void ApplyLook();

    Talvorn::Ui::Icon* m_Line = nullptr; // child, owned by the tree
    bool m_Asking = false;
};

} // namespace Marrowgate::Boot
