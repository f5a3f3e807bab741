#pragma once

// A tappable row of the event editor: a caption at the left and the value beside it, dark when a value
// is set and placeholder grey when the row shows what it would hold. It can be disabled (drawn struck
// through, deaf to taps), highlighted while its panel is open, and slid in and out of the column (a row
// that is out takes no room).

#include "ui/Button.h"

#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::EventEditor {

class EditEventItem : public Talvorn::Ui::Button {
public:
    // Places the caption (a text key; empty: none) and the value in a row `height` high.
    void Build(std::string_view captionKey, float height);
    // Shows `title`: in the primary colour when `isBlackText`, else as a placeholder.
    void Setup(std::string_view title, bool isBlackText);
    bool IsBlackText() const { return m_IsBlackText; }

    void SetDisabled(bool disabled);
    bool IsDisabled() const { return m_Disabled; }
    void SetHighlight(bool on);
    bool IsHighlighted() const { return m_Highlight; }
    // In: the row takes its place in the column; out: it folds away.
    void SlideIn();
    void SlideOut();
    bool IsIn() const { return m_In; }

protected:
    void Awake() override;
    // The value's area, right of the caption.
    float ValueLeft() const { return m_ValueLeft; }
    float RowHeight() const { return m_Height; }

private:
    void Refresh();

    Talvorn::Engine::TextLabel* m_Caption = nullptr;
    Talvorn::Engine::Image* m_Strike = nullptr;
    float m_Height = 0.0f;
    float m_ValueLeft = 0.0f;
    bool m_IsBlackText = false;
    bool m_Disabled = false;
    bool m_Highlight = false;
    bool m_In = true;
};

} // namespace Marrowgate::EventEditor
