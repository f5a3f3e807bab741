/*
 * Draws and animates one row of a choice list: a title, an optional second line, an optional
 * colour circle and a check mark. Build makes the children once, and most setters call it first,
 * so a row can be filled before Awake. Look changes go through two pose functions, ShowPose for
 * the row and CheckPose for the mark, which are either set directly or driven over time by an
 * animator. The row starts out invisible until PlayShow runs.
 */
#include "app/ui/editor/lists/ChoiceListCell.h"

#include "engine/Awaitables.h"
#include "engine/Step.h"
#include "engine/render/DrawnIcon.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"
#include "engine/tween/Easing.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cairo.h>
#include <memory>

namespace Marrowgate::EventEditor {

using Talvorn::Engine::LayoutRect;
using Talvorn::Engine::ScreenObject;
using Talvorn::Engine::TextLabel;
using Talvorn::Ui::TextStyle;
using Talvorn::Ui::Theme;

namespace {

constexpr float kLeft = Theme::PanelMargin;
constexpr float kRight = Theme::PanelMargin;
// The text column leaves room for the check mark at the right end.
constexpr float kTextRight = kRight + Theme::ChoiceCellCheckSize + Theme::ChoiceCellGap;
// Title and second line: two lines in the row, or the title alone in its middle (CJK lines are the
// tallest: 1.45 of the type size).
constexpr float kTitleHeight = 68.0f;
constexpr float kSubTitleHeight = 54.0f;
// Centres the pair of lines: what the row height leaves after 68 + 54 = 122 is split evenly above
// and below.
constexpr float kTwoLinesTop = (Theme::ChoiceCellHeight - kTitleHeight - kSubTitleHeight) / 2.0f;

// A fixed height at `y` from the top, stretched between the two side insets.
void PlaceRow(LayoutRect& layout, float left, float right, float y, float height) {
    layout.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    layout.pivot = {0.0f, 1.0f};
    // Anchored to the top edge with y pointing up, so distances down from the top become negative.
    // With y 68 and height 54 the row spans -122 to -68.
    layout.offsetMin = {left, -(y + height)};
    layout.offsetMax = {-right, -y};
}

// A square of `size` centred on the row's height, `x` in from the left or (x < 0) -x in from the right.
void PlaceSquare(LayoutRect& layout, float x, float size) {
    const float anchorX = x < 0.0f ? 1.0f : 0.0f;
    layout.SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    layout.pivot = {0.5f, 0.5f};
    // Offsets count from the anchored edge, so on the right the square ends at x and starts one
    // size further left: x = -40 with size 30 spans -70 to -40.
    const float left = x < 0.0f ? x - size : x;
    layout.offsetMin = {left, -size / 2.0f};
    layout.offsetMax = {left + size, size / 2.0f};
}

// The check mark on the icon grid.
void DrawCheckMark(cairo_t* cairo) {
    cairo_set_line_width(cairo, Theme::CheckMarkStroke);
    cairo_move_to(cairo, 10.0, 25.0);
    cairo_line_to(cairo, 19.5, 34.5);
    cairo_line_to(cairo, 38.0, 14.0);
    cairo_stroke(cairo);
}

// One controller serves all the cells, so its states hold no cell and get theirs as the target.
// The casts below rely on that target being a ChoiceListCell, which Build ensures by passing
// itself.
std::shared_ptr<const Talvorn::Engine::AnimatorController> Controller() {
    static const auto controller = [] {
        auto c = std::make_shared<Talvorn::Engine::AnimatorController>();
        const auto show = [](bool withCheck) {
            const auto motion = Theme::ChoiceCellShow;
            return Talvorn::Engine::AnimatorState{
                motion.seconds, false, "Base", [motion, withCheck](ScreenObject& target, float t) {
                    static_cast<ChoiceListCell&>(target).ShowPose(
                        Talvorn::Engine::Easing::Evaluate(motion.ease, t), withCheck);
                }};
        };
        c->AddState(ChoiceListCell::kStateShow, show(false));
        c->AddState(ChoiceListCell::kStateShowWithChecked, show(true));
        const auto check = [](bool on) {
            const auto motion = Theme::ChoiceCellCheckMotion;
            return Talvorn::Engine::AnimatorState{
                motion.seconds, false, "Check", [motion, on](ScreenObject& target, float t) {
                    const float eased = Talvorn::Engine::Easing::Evaluate(motion.ease, t);
                    // Unchecking runs the same curve backwards: an eased value of 0.25 poses the
                    // mark at 0.75.
                    static_cast<ChoiceListCell&>(target).CheckPose(on ? eased : 1.0f - eased);
                }};
        };
        c->AddState(ChoiceListCell::kStateChecked, check(true));
        c->AddState(ChoiceListCell::kStateUnChecked, check(false));
        return c;
    }();
    return controller;
}

} // namespace

void ChoiceListCell::Awake() {
    CanvasGroup::Awake();
    Build();
}

void ChoiceListCell::Build() {
    // The background is the first child made, so its pointer doubles as the sign that the row is
    // already built.
    if (m_Background != nullptr) {
        return;
    }
    m_Background = &AddChild<Talvorn::Engine::Image>("Background");
    m_Background->Layout().Stretch();

    m_Circle = &AddChild<Talvorn::Engine::Image>("Circle");
    PlaceSquare(m_Circle->Layout(), kLeft, Theme::ChoiceCellCircleSize);
    m_Circle->SetCornerRadius(Theme::ChoiceCellCircleSize / 2.0f);
    m_Circle->SetRaycastTarget(false);
    // Stays hidden until SetCircleColor gives it a colour.
    m_Circle->SetActive(false);

    m_Title = &AddChild<TextLabel>("Title");
    Theme::Apply(*m_Title, TextStyle::RowTitle);
    m_SubTitle = &AddChild<TextLabel>("SubTitle");
    Theme::Apply(*m_SubTitle, TextStyle::RowSubtitle);
    m_SubTitle->SetColor(Theme::TextSecondary);
    m_SubTitle->SetActive(false);
    for (TextLabel* label : {m_Title, m_SubTitle}) {
        label->SetWrap(false);
        label->SetEllipsis(true);
        label->SetVerticalAlignment(TextLabel::VerticalAlignment::Middle);
        label->SetRaycastTarget(false);
    }

    m_Checkmark = &AddChild<Talvorn::Engine::DrawnIcon>("Checkmark");
    // The negative inset places the mark at the right end.
    PlaceSquare(m_Checkmark->Layout(), -kRight, Theme::ChoiceCellCheckSize);
    m_Checkmark->SetColor(Theme::ChoiceCellCheck);
    m_Checkmark->SetPath(DrawCheckMark);
    m_Checkmark->SetRaycastTarget(false);

    auto& separator = AddChild<Talvorn::Engine::Image>("Separator");
    separator.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    separator.Layout().pivot = {0.5f, 0.0f};
    // The line starts at the left margin but runs on to the row's right edge.
    separator.Layout().offsetMin = {kLeft, 0.0f};
    separator.Layout().offsetMax = {0.0f, Theme::SeparatorLine};
    separator.SetColor(Theme::Hairline);
    separator.SetRaycastTarget(false);

    m_Animator = &AddChild<Talvorn::Engine::Animator>("Animator");
    m_Animator->SetController(Controller());
    m_Animator->SetTarget(this);

    // These calls come last because they need the children above. They also apply state that was
    // set before the row was built, such as a highlight.
    PlaceTexts();
    ApplyBackground();
    CheckPose(m_IsChecked ? 1.0f : 0.0f);
    // Passing false leaves the check pose of the line above as it is; true would overwrite it with
    // the show amount.
    ShowPose(m_Shown ? 1.0f : 0.0f, false);
}

void ChoiceListCell::PlaceTexts() {
    // The texts move right only when a circle colour has been set, so rows without one start at
    // the margin.
    const float left = m_CircleColor ? kLeft + Theme::ChoiceCellCircleSize + Theme::ChoiceCellGap : kLeft;
    // The second line's active flag decides the layout, so PlaceTexts has to run after each change
    // to it.
    if (m_SubTitle->ActiveSelf()) {
        PlaceRow(m_Title->Layout(), left, kTextRight, kTwoLinesTop, kTitleHeight);
        PlaceRow(m_SubTitle->Layout(), left, kTextRight, kTwoLinesTop + kTitleHeight, kSubTitleHeight);
    } else {
        PlaceRow(m_Title->Layout(), left, kTextRight, 0.0f, Theme::ChoiceCellHeight);
    }
}

std::string ChoiceListCell::Title() const {
    return m_Title != nullptr ? m_Title->Text() : std::string();
}

std::string ChoiceListCell::SubTitle() const {
    return m_SubTitle != nullptr && m_SubTitle->ActiveSelf() ? m_SubTitle->Text() : std::string();
}

// Sets the check mark at once, without motion; SetChecked is the animated way.
void ChoiceListCell::SetupCell(int index, std::string_view title, bool checked) {
    Build();
    m_Index = index;
    m_Title->SetText(title);
    m_IsChecked = checked;
    CheckPose(checked ? 1.0f : 0.0f);
}

void ChoiceListCell::SetSubTitle(std::string_view text) {
    Build();
    m_SubTitle->SetText(text);
    // An empty text hides the second line, and PlaceTexts then gives the title the whole row
    // height.
    m_SubTitle->SetActive(!text.empty());
    PlaceTexts();
}

void ChoiceListCell::SetTitleColor(const Talvorn::Engine::Color& color) {
    Build();
    m_Title->SetColor(color);
}

void ChoiceListCell::SetCircleColor(const Talvorn::Engine::Color& color) {
    Build();
    m_CircleColor = color;
    m_Circle->SetColor(color);
    m_Circle->SetActive(true);
    PlaceTexts();
}

void ChoiceListCell::SetChecked(bool checked) {
    Build();
    // Setting the same state again must not replay the motion.
    if (checked == m_IsChecked) {
        return;
    }
    m_IsChecked = checked;
    m_Animator->PlayFromStart(checked ? kStateChecked : kStateUnChecked);
}

// A delay of zero or less starts the motion without waiting.
void ChoiceListCell::PlayShow(double delay) {
    Build();
    StartStep([this, delay]() -> Talvorn::Engine::Step {
        if (delay > 0.0) {
            co_await Talvorn::Engine::Seconds(delay);
        }
        m_Shown = true;
        // The check state is read after the wait, so a change made during the delay still picks
        // the matching motion.
        m_Animator->PlayFromStart(m_IsChecked ? kStateShowWithChecked : kStateShow);
    });
}

// Does not build the row: before Build only the flag is kept, and Build applies it.
void ChoiceListCell::SetHighlighted(bool highlighted) {
    m_Highlighted = highlighted;
    ApplyBackground();
}

void ChoiceListCell::ApplyBackground() {
    if (m_Background == nullptr) {
        return;
    }
    // Pressed wins over highlighted, and the highlight returns when the pointer is released.
    m_Background->SetColor(m_Pressed       ? Theme::ChoiceCellPressed
                           : m_Highlighted ? Theme::ChoiceCellHighlight
                                           : Theme::Background);
}

// Poses the row between hidden (0) and shown (1). At 0.25 it has a quarter of its opacity and sits
// three quarters of the rise away from its place, reaching offset 0 at the end.
void ChoiceListCell::ShowPose(float amount, bool withCheck) {
    const float t = std::clamp(amount, 0.0f, 1.0f);
    SetAlpha(t);
    Layout().localPosition.y = -Theme::ChoiceCellShowRise * (1.0f - t);
    // The mark then appears in step with the row, as used for a row that is already checked.
    if (withCheck) {
        CheckPose(t);
    }
}

void ChoiceListCell::CheckPose(float amount) {
    if (m_Checkmark == nullptr) {
        return;
    }
    // Clamping keeps opacity and scale in range even if an easing curve overshoots.
    const float t = std::clamp(amount, 0.0f, 1.0f);
    // At 0 the mark is switched off entirely instead of being drawn fully transparent.
    m_Checkmark->SetActive(t > 0.0f);
    m_Checkmark->SetColor(Theme::ChoiceCellCheck.WithAlpha(t));
    // Runs from the starting scale at 0 to full size at 1.
    const float scale = Theme::ChoiceCellCheckFromScale + (1.0f - Theme::ChoiceCellCheckFromScale) * t;
    m_Checkmark->Layout().scale = {scale, scale};
}

void ChoiceListCell::OnPointerDown(const Talvorn::Engine::PointerEventData&) {
    m_Pressed = true;
    ApplyBackground();
}

void ChoiceListCell::OnPointerUp(const Talvorn::Engine::PointerEventData&) {
    m_Pressed = false;
    ApplyBackground();
}

void ChoiceListCell::OnPointerClick(const Talvorn::Engine::PointerEventData&) {
    if (onClick) {
        // Hands back the index given to SetupCell, so the listener can tell which row was tapped.
        onClick(m_Index);
    }
}

} // namespace Marrowgate::EventEditor
