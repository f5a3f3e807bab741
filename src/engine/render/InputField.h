#pragma once

#include "engine/input/ITextInputReceiver.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/TextEditModel.h"
#include "engine/render/VisualNode.h"

#include <functional>
#include <pango/pango.h>
#include <string>
#include <string_view>

namespace Talvorn::Engine {

// A text box the user types into: single or multi-line, a placeholder while empty, a blinking caret,
// a selection, the input method's composition underlined at the caret, copy, cut and paste through the
// host's clipboard, live and post filters (TextEditModel), and an end-of-edit event when it loses the
// focus or Return ends a single line. A tap focuses it (the keyboard shows) and places the caret.
// The node's colour is the box's fill.
class InputField : public VisualNode, public IPointerClickHandler, public ITextInputReceiver {
public:
    InputField();
    ~InputField() override;

    const std::string& Text() const { return m_Model.Text(); }
    // The program's write: no filters, no change event.
    void SetText(std::string_view text);
    const std::string& Placeholder() const { return m_Placeholder; }
    void SetPlaceholder(std::string_view text);
    bool Multiline() const { return m_Model.Multiline(); }
    void SetMultiline(bool multiline);
    void SetCharacterLimit(std::size_t limit) { m_Model.SetCharacterLimit(limit); }
    void SetLiveFilter(TextEditModel::LiveFilter filter) { m_Model.SetLiveFilter(std::move(filter)); }
    void SetPostFilter(TextEditModel::PostFilter filter) { m_Model.SetPostFilter(std::move(filter)); }

    float FontSize() const { return m_FontSize; }
    void SetFontSize(float units);
    void SetTextColor(const Color& color);
    void SetPlaceholderColor(const Color& color);
    const Color& TextColor() const { return m_TextColor; }
    const Color& PlaceholderColor() const { return m_PlaceholderColor; }
    // The selection's highlight is drawn over the text, so it wants a low alpha.
    void SetSelectionColor(const Color& color);
    const Color& SelectionColor() const { return m_SelectionColor; }
    void SetCaretColor(const Color& color);
    const Color& CaretColor() const { return m_CaretColor; }
    void SetCornerRadius(float radius);
    void SetPadding(float units);

    // Raised on every change the user makes, with the new text.
    std::function<void(const std::string&)> onValueChanged;
    // Raised when an edit ends (focus lost, Return on a single line), after the post filter.
    std::function<void(const std::string&)> onEndEdit;

    bool IsFocused() const { return m_Focused; }
    // Gives this field the focus (shows the keyboard) or takes it away.
    void Focus();
    void Unfocus();
    const TextEditModel& Model() const { return m_Model; }
    TextEditModel& Model() { return m_Model; }

    void OnPointerClick(const PointerEventData& event) override;
    void OnTextInput(std::string_view text) override;
    void OnComposition(std::string_view text) override;
    void OnKey(const KeyEvent& key) override;
    void OnFocusChanged(bool focused) override;
    ScreenRect CaretRect() const override;

    void Draw(DrawContext& context) override;

protected:
    void Update() override;

private:
    void Changed(bool textChanged);
    void EnsureLayout();
    // The layout's origin on the canvas.
    Vector2 TextOrigin();
    void MoveVertically(int lines, bool extend);

    TextEditModel m_Model;
    std::string m_Placeholder;
    float m_FontSize = 44.0f;
    Color m_TextColor = Color::Black();
    Color m_PlaceholderColor = Color::Hex(0x808080);
    Color m_SelectionColor = Color::Black().WithAlpha(0.2f);
    Color m_CaretColor = Color::Black();
    float m_CornerRadius = 16.0f;
    float m_Padding = 24.0f;

    bool m_Focused = false;
    bool m_CaretVisible = true;
    double m_BlinkClock = 0.0;
    float m_ScrollX = 0.0f; // single line: how far the text is shifted left to keep the caret in view

    PangoLayout* m_Layout = nullptr;
    bool m_LayoutStale = true;
    float m_LayoutWidth = -1.0f;
};

} // namespace Talvorn::Engine
