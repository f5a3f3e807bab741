/*
 * Draws the error picture as a coloured disc with a line drawing as its child. The m_Asking flag
 * decides everything: ApplyLook derives from it the colour of both parts and which drawing the
 * child shows.
 */
#include "app/ui/boot/BootErrorIcon.h"

#include "ui/Icon.h"
#include "ui/Theme.h"

#include <numbers>

namespace Marrowgate::Boot {

using Talvorn::Ui::Theme;

namespace {

// The app's bin, plus an alert of the same line style for the error itself.
class AlertOrBin : public Talvorn::Ui::Icon {
public:
    // The base is built as the bin, so DrawPath can leave that drawing to Icon and add only the
    // alert.
    AlertOrBin() : Icon(Kind::Trash) {}
    void SetAlert(bool alert) {
        if (alert != m_Alert) {
            m_Alert = alert;
            MarkChanged();
        }
    }

protected:
    void DrawPath(cairo_t* cairo) override {
        if (!m_Alert) {
            Icon::DrawPath(cairo);
            return;
        }
        // A new sub-path keeps cairo from joining the arc to an earlier point with a line.
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, 24, 24, 18, 0.0, 2.0 * std::numbers::pi);
        cairo_move_to(cairo, 24, 14.5);
        cairo_line_to(cairo, 24, 26.5);
        cairo_stroke(cairo);
        // The stroke above cleared the path, so the fill covers only the dot. It spans 30.9 to
        // 34.1, below the stem's end at 26.5.
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, 24, 32.5, 1.6, 0.0, 2.0 * std::numbers::pi);
        cairo_fill(cairo);
    }

private:
    bool m_Alert = true;
};

} // namespace

BootErrorIcon::BootErrorIcon() {
    SetShape(Shape::Circle);
    SetRaycastTarget(false);
}

void BootErrorIcon::Awake() {
    m_Line = &AddChild<AlertOrBin>("Line");
    m_Line->Layout().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    m_Line->Layout().SetSize({Theme::NoticeIconSize, Theme::NoticeIconSize});
    ApplyLook();
}

void BootErrorIcon::SetAsking(bool asking) {
    if (asking != m_Asking) {
        m_Asking = asking;
        ApplyLook();
    }
}

void BootErrorIcon::ApplyLook() {
    const Talvorn::Engine::Color color = m_Asking ? Theme::NoticeDestructive : Theme::Accent;
    SetColor(color.WithAlpha(Theme::NoticeIconDiscAlpha));
    // Before Awake there is no child yet, so only the disc is coloured; Awake calls this again to
    // bring the child in line.
    if (m_Line == nullptr) {
        return;
    }
    m_Line->SetColor(color);
    // The cast holds because Awake is the only place that sets m_Line, always to an AlertOrBin.
    static_cast<AlertOrBin*>(m_Line)->SetAlert(!m_Asking);
}

} // namespace Marrowgate::Boot
