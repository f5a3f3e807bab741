#pragma once

#include "engine/render/DrawnIcon.h"

namespace Talvorn::Ui {

// The app's line icons, drawn in code on the 48-unit grid with a 2-unit stroke and round caps, in the
// node's colour.
class Icon : public Engine::DrawnIcon {
public:
    enum class Kind {
        Plus,
        Close,
        BackChevron,
        Today,
        SalaryCoin,
        MenuDots,
        Shift,
        Share,
        Bell,
        Repeat,
        Calendar,
        Trash,
        Backspace,
        UpChevron,
        Gear,
    };

    explicit Icon(Kind kind = Kind::Plus) : m_Kind(kind) {}

    Kind GetKind() const { return m_Kind; }
    void SetKind(Kind kind);

protected:
    void DrawPath(cairo_t* cairo) override;

private:
    Kind m_Kind;
};

} // namespace Talvorn::Ui
