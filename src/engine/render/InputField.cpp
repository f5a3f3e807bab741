/*
 * Lets the user edit text held in a TextEditModel and shows it through a Pango layout built on
 * demand. Input handlers alter the model and then call Changed, which marks the layout stale,
 * restarts the caret's blink and may raise onValueChanged. EnsureLayout rebuilds the layout the
 * next time something has to measure, hit-test or draw, and also updates the horizontal scroll.
 * Focus goes through the InputSystem when there is one, and losing it ends the edit in
 * OnFocusChanged. Offsets in the model and in Pango are both UTF-8 byte offsets, while layout
 * positions are in Pango units.
 */
#include "engine/render/InputField.h"

#include "engine/Runtime.h"
#include "engine/input/ITextInputHost.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ShapePath.h"
#include "engine/render/TextContext.h"

#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>
#include <vector>

namespace Talvorn::Engine {

namespace {

constexpr double kBlinkPeriod = 0.5;
// In unscaled layout units; EnsureLayout also reserves this much room at the right end when it
// scrolls.
constexpr float kCaretWidth = 4.0f;

// Caret stops from the shaper's cursor positions, so that the caret never lands inside a Thai or
// Devanagari cluster or an emoji sequence.
std::size_t ShaperCaretStop(const std::string& text, std::size_t offset, int direction) {
    const glong characters = g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()));
    // Pango fills one entry per character plus one for the end of the text, hence the extra
    // element.
    std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(characters) + 1);
    pango_get_log_attrs(text.c_str(), static_cast<int>(text.size()), -1,
                        TextContext::ToPangoLanguage(TextContext::Instance().Language()), attrs.data(),
                        static_cast<int>(attrs.size()));
    // Byte offset of each character boundary.
    std::vector<std::size_t> bytes;
    bytes.reserve(attrs.size());
    for (const char* p = text.c_str(); static_cast<std::size_t>(p - text.c_str()) < text.size();
         p = g_utf8_next_char(p)) {
        bytes.push_back(static_cast<std::size_t>(p - text.c_str()));
    }
    bytes.push_back(text.size());
    // Turns the byte offset into a character index. For "aé" the boundaries are 0, 1 and 3, so
    // offset 1 gives index 1, and a step forward lands on 3. An offset in the middle of a
    // character counts as the next boundary.
    const auto here =
        static_cast<std::size_t>(std::lower_bound(bytes.begin(), bytes.end(), offset) - bytes.begin());
    if (direction > 0) {
        for (std::size_t i = here + 1; i < bytes.size(); ++i) {
            if (attrs[i].is_cursor_position) {
                return bytes[i];
            }
        }
        return text.size();
    }
    // Tests before it decrements, so the unsigned index ends at 0 without wrapping, and a caret
    // already at the start stays there.
    for (std::size_t i = here; i-- > 0;) {
        if (attrs[i].is_cursor_position) {
            return bytes[i];
        }
    }
    return 0;
}

// The text offset of a layout position: Pango answers with the byte index of the cluster a point fell
// in and, when the point lies in its trailing half, the number of characters to move past it.
std::size_t LayoutIndexToOffset(const std::string& text, int index, int trailing) {
    // The layout may be showing the placeholder while the text is empty; the clamp then turns
    // whatever index Pango gives into 0.
    std::size_t offset = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(text.size())));
    for (int i = 0; i < trailing && offset < text.size(); ++i) {
        offset = static_cast<std::size_t>(g_utf8_next_char(text.c_str() + offset) - text.c_str());
    }
    return std::min(offset, text.size());
}

} // namespace

// A plain light grey box until a theme says otherwise: the engine knows no design colours.
InputField::InputField() {
    SetColor(Color::Hex(0xEEEEEE));
    m_Model.SetCaretStops(&ShaperCaretStop);
}

InputField::~InputField() {
    if (m_Layout != nullptr) {
        g_object_unref(m_Layout);
    }
}

void InputField::SetText(std::string_view text) {
    m_Model.SetText(text);
    // The old shift belongs to the old text; EnsureLayout works out a new one from zero.
    m_ScrollX = 0.0f;
    Changed(false);
}

void InputField::SetPlaceholder(std::string_view text) {
    m_Placeholder = text;
    Changed(false);
}

void InputField::SetMultiline(bool multiline) {
    m_Model.SetMultiline(multiline);
    Changed(false);
}

void InputField::SetFontSize(float units) {
    m_FontSize = std::max(1.0f, units);
    Changed(false);
}

void InputField::SetTextColor(const Color& color) {
    m_TextColor = color;
    Changed(false);
}

void InputField::SetPlaceholderColor(const Color& color) {
    m_PlaceholderColor = color;
    Changed(false);
}

void InputField::SetSelectionColor(const Color& color) {
    m_SelectionColor = color;
    Changed(false); // the highlight is part of the text layout
}

void InputField::SetCaretColor(const Color& color) {
    m_CaretColor = color;
    // The caret is drawn separately from the layout, so a new colour needs a repaint but no new
    // layout.
    MarkChanged();
}

void InputField::SetCornerRadius(float radius) {
    m_CornerRadius = std::max(0.0f, radius);
    MarkChanged();
}

void InputField::SetPadding(float units) {
    m_Padding = std::max(0.0f, units);
    Changed(false);
}

// Common end of an edit, a caret move or a change of look. The caret is made visible and its clock
// reset, so it stays solid while the user types or moves. The callback comes last, when the
// field's own state is already up to date, and textChanged must be false for writes made by the
// program.
void InputField::Changed(bool textChanged) {
    m_LayoutStale = true;
    m_CaretVisible = true;
    m_BlinkClock = 0.0;
    MarkChanged();
    if (textChanged && onValueChanged) {
        onValueChanged(m_Model.Text());
    }
}

void InputField::Focus() {
    if (!IsAttached()) {
        return;
    }
    if (InputSystem* input = GetRuntime().FindSubsystem<InputSystem>()) {
        input->SetFocus(this);
    } else {
        // Without an input system the field has to switch its own state.
        OnFocusChanged(true);
    }
}

void InputField::Unfocus() {
    if (!m_Focused) {
        return;
    }
    InputSystem* input = IsAttached() ? GetRuntime().FindSubsystem<InputSystem>() : nullptr;
    // The focus is cleared in the input system just when it names this field, so another field's
    // focus is not taken away.
    if (input != nullptr && input->Focused() == this) {
        input->SetFocus(nullptr);
    } else {
        OnFocusChanged(false);
    }
}

void InputField::OnFocusChanged(bool focused) {
    // Repeated notices are dropped, so onEndEdit fires once for a loss of focus.
    if (focused == m_Focused) {
        return;
    }
    m_Focused = focused;
    if (!focused) {
        // A copy, not a reference: Finish may rewrite the text, and the comparison below needs the
        // earlier one. If they differ, onValueChanged is raised before onEndEdit.
        const std::string before = m_Model.Text();
        m_Model.Finish();
        m_Model.SetCaret(m_Model.Caret());
        Changed(m_Model.Text() != before);
        if (onEndEdit) {
            onEndEdit(m_Model.Text());
        }
    } else {
        Changed(false);
    }
}

void InputField::OnPointerClick(const PointerEventData& event) {
    // Has to be read before Focus, which may change it.
    const bool wasFocused = m_Focused;
    Focus();
    if (!m_Focused) {
        return;
    }
    // Place the caret where the tap landed (a first tap on a field keeps it at the end, as phones do
    // when the field was empty).
    if (wasFocused || !m_Model.Text().empty()) {
        EnsureLayout();
        const Vector2 origin = TextOrigin();
        const Vector2 scale = Layout().screenScale;
        // Goes from canvas to layout units: with the origin at 124, a scale of 2 and a tap at 224,
        // x is 50, passed to Pango as 50 * PANGO_SCALE. The test for zero avoids a division by
        // zero on a collapsed field.
        const double x = (event.position.x - origin.x) / (scale.x == 0 ? 1 : scale.x);
        const double y = (event.position.y - origin.y) / (scale.y == 0 ? 1 : scale.y);
        int index = 0;
        int trailing = 0;
        pango_layout_xy_to_index(m_Layout, static_cast<int>(x * PANGO_SCALE),
                                 static_cast<int>(y * PANGO_SCALE), &index, &trailing);
        m_Model.SetCaret(LayoutIndexToOffset(m_Model.Text(), index, trailing));
        Changed(false);
    }
}

void InputField::OnTextInput(std::string_view text) {
    // A commit replaces whatever the input method was composing.
    m_Model.SetComposition("");
    // Changed runs even if nothing was inserted, because the composition has just been cleared;
    // the result only decides whether onValueChanged is raised.
    const bool changed = m_Model.Insert(text);
    Changed(changed);
}

void InputField::OnComposition(std::string_view text) {
    m_Model.SetComposition(text);
    Changed(false);
}

// Keys that edit or move end in Changed at the bottom. Branches that give up the focus return
// earlier, since OnFocusChanged has already called Changed. Without a host, as on a detached
// field, the clipboard keys alter nothing.
void InputField::OnKey(const KeyEvent& key) {
    ITextInputHost* host = nullptr;
    if (IsAttached()) {
        if (InputSystem* input = GetRuntime().FindSubsystem<InputSystem>()) {
            host = input->TextInputHost();
        }
    }
    if (!m_Model.Composition().empty() && key.key != Key::Escape) {
        return; // the input method owns the keys while it composes
    }
    bool changed = false;
    switch (key.key) {
    case Key::Return:
        // Ctrl+Return ends the edit in a multi-line field too.
        if (m_Model.Multiline() && !key.ctrl) {
            changed = m_Model.Insert("\n");
        } else {
            Unfocus();
            return;
        }
        break;
    case Key::Escape:
        // The first Escape drops the composition and keeps the focus; a second one leaves the
        // field.
        if (!m_Model.Composition().empty()) {
            m_Model.SetComposition("");
            Changed(false);
            return;
        }
        Unfocus();
        return;
    case Key::Backspace:
        changed = m_Model.Backspace();
        break;
    case Key::Delete:
        changed = m_Model.DeleteForward();
        break;
    case Key::Left:
        m_Model.MoveLeft(key.shift);
        break;
    case Key::Right:
        m_Model.MoveRight(key.shift);
        break;
    case Key::Home:
        m_Model.MoveHome(key.shift);
        break;
    case Key::End:
        m_Model.MoveEnd(key.shift);
        break;
    case Key::Up:
        MoveVertically(-1, key.shift);
        break;
    case Key::Down:
        MoveVertically(1, key.shift);
        break;
    case Key::A:
        if (key.ctrl) {
            m_Model.SelectAll();
        }
        break;
    case Key::C:
        // The selection test keeps an empty selection from overwriting what the clipboard holds.
        if (key.ctrl && host != nullptr && m_Model.HasSelection()) {
            host->SetClipboardText(m_Model.SelectedText());
        }
        break;
    case Key::X:
        if (key.ctrl && host != nullptr && m_Model.HasSelection()) {
            host->SetClipboardText(m_Model.Cut());
            changed = true;
        }
        break;
    case Key::V:
        if (key.ctrl && host != nullptr) {
            changed = m_Model.Insert(host->ClipboardText());
        }
        break;
    case Key::Tab:
    case Key::Unknown:
    // Typed characters arrive as text input; these keys are the screen's.
    case Key::PageUp:
    case Key::PageDown:
    case Key::Space:
    case Key::Back:
    case Key::Digit0:
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
    case Key::Digit4:
    case Key::Digit5:
    case Key::Digit6:
    case Key::Digit7:
    case Key::Digit8:
    case Key::Digit9:
    case Key::Period:
    case Key::Comma:
        return;
    }
    Changed(changed);
}

// On a single line, up acts as Home and down as End. Otherwise the caret goes to the nearest
// position at the same x on the target line. That x is measured from the present caret on each
// call; no column is kept between presses.
void InputField::MoveVertically(int lines, bool extend) {
    if (!m_Model.Multiline()) {
        lines < 0 ? m_Model.MoveHome(extend) : m_Model.MoveEnd(extend);
        return;
    }
    EnsureLayout();
    int line = 0;
    int x = 0;
    // The model's caret can serve as a layout index here because OnKey lets no arrow key through
    // while a composition is shown.
    pango_layout_index_to_line_x(m_Layout, static_cast<int>(m_Model.Caret()), 0, &line, &x);
    const int target = line + lines;
    if (target < 0) {
        m_Model.SetCaret(0, extend);
        return;
    }
    if (target >= pango_layout_get_line_count(m_Layout)) {
        m_Model.SetCaret(m_Model.Text().size(), extend);
        return;
    }
    PangoLayoutLine* targetLine = pango_layout_get_line_readonly(m_Layout, target);
    int index = 0;
    int trailing = 0;
    pango_layout_line_x_to_index(targetLine, x, &index, &trailing);
    m_Model.SetCaret(LayoutIndexToOffset(m_Model.Text(), index, trailing), extend);
}

void InputField::Update() {
    if (!m_Focused || !IsAttached()) {
        return;
    }
    m_BlinkClock += GetRuntime().DeltaTime();
    if (m_BlinkClock >= kBlinkPeriod) {
        // Keeps the remainder so the rhythm does not drift: a clock of 0.58 toggles the caret and
        // goes on from 0.08. A long frame still toggles once.
        m_BlinkClock = std::fmod(m_BlinkClock, kBlinkPeriod);
        m_CaretVisible = !m_CaretVisible;
        MarkChanged();
    }
}

// Builds the layout in unscaled units, from rect and not screenRect, so a change of screenScale
// alone needs no new layout; Draw applies the scale. Callers must run this before they touch
// m_Layout, which is null until the first call.
void InputField::EnsureLayout() {
    const float innerWidth = std::max(1.0f, Layout().rect.size.x - 2 * m_Padding);
    // A resize does not pass through Changed, so the width is compared as well as the flag.
    if (m_Layout != nullptr && !m_LayoutStale && innerWidth == m_LayoutWidth) {
        return;
    }
    TextContext& text = TextContext::Instance();
    if (m_Layout == nullptr) {
        m_Layout = pango_layout_new(text.Context());
    } else {
        // Tells the reused layout to drop what it computed from the shared context, whose settings
        // may have changed since.
        pango_layout_context_changed(m_Layout);
    }
    PangoFontDescription* font = pango_font_description_from_string(text.FamilyFor("").c_str());
    // An absolute size is in device units, not points, so text keeps to canvas units whatever the
    // font resolution.
    pango_font_description_set_absolute_size(font, m_FontSize * PANGO_SCALE);
    pango_layout_set_font_description(m_Layout, font);
    pango_font_description_free(font);

    const bool showPlaceholder = m_Model.Text().empty() && m_Model.Composition().empty();
    const std::string shown = showPlaceholder ? m_Placeholder : m_Model.DisplayText();
    pango_layout_set_text(m_Layout, shown.c_str(), static_cast<int>(shown.size()));
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes,
                           pango_attr_language_new(TextContext::ToPangoLanguage(text.Language())));
    // An unfocused field shows no highlight, which is why a change of focus also makes the layout
    // stale.
    if (!showPlaceholder && m_Focused && m_Model.HasSelection()) {
        PangoAttribute* selection =
            pango_attr_background_new(static_cast<guint16>(m_SelectionColor.r * 65535),
                                      static_cast<guint16>(m_SelectionColor.g * 65535),
                                      static_cast<guint16>(m_SelectionColor.b * 65535));
        selection->start_index = static_cast<guint>(m_Model.SelectionStart());
        selection->end_index = static_cast<guint>(m_Model.SelectionEnd());
        pango_attr_list_insert(attributes, selection);
        // Pango keeps a background's opacity in an attribute of its own, which must span the same
        // bytes as the colour.
        PangoAttribute* alpha =
            pango_attr_background_alpha_new(static_cast<guint16>(m_SelectionColor.a * 65535));
        alpha->start_index = selection->start_index;
        alpha->end_index = selection->end_index;
        pango_attr_list_insert(attributes, alpha);
    }
    if (!m_Model.Composition().empty()) {
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = static_cast<guint>(m_Model.CompositionStart());
        underline->end_index = static_cast<guint>(m_Model.CompositionStart() + m_Model.Composition().size());
        pango_attr_list_insert(attributes, underline);
    }
    pango_layout_set_attributes(m_Layout, attributes);
    // The layout holds its own reference to the list, so this one can be given up.
    pango_attr_list_unref(attributes);
    if (m_Model.Multiline()) {
        pango_layout_set_width(m_Layout, static_cast<int>(innerWidth * PANGO_SCALE));
        pango_layout_set_wrap(m_Layout, PANGO_WRAP_WORD_CHAR);
    } else {
        // A width of -1 turns wrapping off; a line too long for the box is scrolled instead.
        pango_layout_set_width(m_Layout, -1);
    }
    m_LayoutWidth = innerWidth;
    m_LayoutStale = false;

    // Keep the caret of a single line in view.
    if (!m_Model.Multiline() && !showPlaceholder) {
        PangoRectangle strong;
        // The composition is shown at the caret but is not yet in the text, so the visible caret
        // sits after it.
        const std::size_t caret = m_Model.Caret() + m_Model.Composition().size();
        pango_layout_get_cursor_pos(m_Layout, static_cast<int>(caret), &strong, nullptr);
        const float caretX = static_cast<float>(strong.x) / PANGO_SCALE;
        // With an inner width of 300 and the caret at 350, the scroll becomes 54 and the caret
        // shows at 296, leaving its 4 units. If it then moves back to 40, the scroll drops to 40.
        // In between, the text stays put.
        if (caretX - m_ScrollX > innerWidth - kCaretWidth) {
            m_ScrollX = caretX - innerWidth + kCaretWidth;
        } else if (caretX < m_ScrollX) {
            m_ScrollX = caretX;
        }
    } else {
        m_ScrollX = 0.0f;
    }
}

Vector2 InputField::TextOrigin() {
    // Must come before m_ScrollX is read below, because a rebuild may change it.
    EnsureLayout();
    const ScreenRect& rect = Layout().screenRect;
    const Vector2 scale = Layout().screenScale;
    float y = rect.y + m_Padding * scale.y;
    // A single line is centred by its logical height: 60 units in a box of 100 start 20 down.
    // Multi-line text starts at the top padding.
    if (!m_Model.Multiline()) {
        PangoRectangle logical;
        pango_layout_get_extents(m_Layout, nullptr, &logical);
        const float height = static_cast<float>(logical.height) / PANGO_SCALE * scale.y;
        y = rect.y + (rect.height - height) / 2.0f;
    }
    return {rect.x + (m_Padding - m_ScrollX) * scale.x, y};
}

ScreenRect InputField::CaretRect() const {
    // The layout is a cache filled on demand, so this const query may have to build it.
    auto* self = const_cast<InputField*>(this);
    self->EnsureLayout();
    const Vector2 origin = self->TextOrigin();
    const Vector2 scale = Layout().screenScale;
    PangoRectangle strong;
    const std::size_t caret = m_Model.Caret() + m_Model.Composition().size();
    const bool showPlaceholder = m_Model.Text().empty() && m_Model.Composition().empty();
    // While the placeholder shows, the layout holds its text and not the model's, so the caret
    // goes to its start.
    pango_layout_get_cursor_pos(m_Layout, showPlaceholder ? 0 : static_cast<int>(caret), &strong, nullptr);
    return {origin.x + static_cast<float>(strong.x) / PANGO_SCALE * scale.x,
            origin.y + static_cast<float>(strong.y) / PANGO_SCALE * scale.y, kCaretWidth * scale.x,
            std::max(m_FontSize, static_cast<float>(strong.height) / PANGO_SCALE) * scale.y};
}

void InputField::Draw(DrawContext& context) {
    const ScreenRect& rect = Layout().screenRect;
    const Vector2 scale = Layout().screenScale;
    // A zero scale would make the matrix below impossible to invert, and Cairo would put the whole
    // context into an error state.
    if (rect.IsEmpty() || scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    cairo_t* cairo = context.cairo;
    if (GetColor().a > 0.0f) {
        context.SetSource(GetColor());
        ShapePath::RoundedRectangle(cairo, rect, m_CornerRadius * std::min(scale.x, scale.y));
        cairo_fill(cairo);
    }
    EnsureLayout();
    const Vector2 origin = TextOrigin();
    const bool showPlaceholder = m_Model.Text().empty() && m_Model.Composition().empty();

    cairo_save(cairo);
    // The clip reaches half the padding beyond the text area on both sides: with width 400,
    // padding 24 and scale 1 it runs from 12 to 388, while unscrolled text starts at 24. Scrolled
    // text is cut off there.
    cairo_rectangle(cairo, rect.x + m_Padding * scale.x * 0.5f, rect.y, rect.width - m_Padding * scale.x,
                    rect.height);
    cairo_clip(cairo);
    cairo_save(cairo);
    cairo_translate(cairo, origin.x, origin.y);
    cairo_scale(cairo, scale.x, scale.y);
    cairo_move_to(cairo, 0, 0);
    context.SetSource(showPlaceholder ? m_PlaceholderColor : m_TextColor);
    pango_cairo_show_layout(cairo, m_Layout);
    // Ends the move and scale but keeps the clip: CaretRect already answers in canvas coordinates,
    // and scaling them again would misplace the caret.
    cairo_restore(cairo);
    if (m_Focused && m_CaretVisible && !m_Model.HasSelection()) {
        const ScreenRect caret = CaretRect();
        context.SetSource(m_CaretColor);
        cairo_rectangle(cairo, caret.x, caret.y, caret.width, caret.height);
        cairo_fill(cairo);
    }
    cairo_restore(cairo);
}

} // namespace Talvorn::Engine
