#include "app/ui/tutorial/TutorialHint.h"

#include "app/ui/tutorial/TutorialHintBackground.h"
#include "engine/layout/LayoutSystem.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DrawnIcon.h"
#include "engine/tween/Animator.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"
#include "ui/controls/TwoPoseAnimator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Marrowgate::Tutorial {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Data::TutorialHintType;
using Ui::Theme;

namespace {

constexpr std::array<std::string_view, static_cast<int>(TutorialHintType::NUM)> kMessageKeys{
    "TUTORIAL_ADD_NEW_EVENT",      "TUTORIAL_START_INPUT_SHIFT_MODE", "TUTORIAL_START_CALCURATE_SALARY",
    "TUTORIAL_SALARY_UNTIL_TODAY", "TUTORIAL_SALARY_PROSPECTIVE",     "TUTORIAL_TAP_TO_INPUT_SHIFT",
    "TUTORIAL_COPY_EVENT",         "TUTORIAL_BACKGROUND_COLOR",       "TUTORIAL_DELETE_ALL_SHIFT",
};

std::shared_ptr<const Engine::AnimatorController> ShowController() {
    static const auto controller =
        Ui::MakeTwoPoseController<TutorialHint>(Theme::TutorialHintShow, "Show", "Unshow");
    return controller;
}

// The tail as a triangle on the icon's square grid, its base on the balloon's edge and its point at
// the tip; `reach` is how far it reaches, in grid units.
Engine::DrawnIcon::Path TailPath(bool pointsUp, float reach) {
    return [pointsUp, reach](cairo_t* cairo) {
        const double grid = Engine::DrawnIcon::kGrid;
        if (pointsUp) {
            cairo_move_to(cairo, 0.0, grid);
            cairo_line_to(cairo, grid, grid);
            cairo_line_to(cairo, grid / 2.0, grid - reach);
        } else {
            cairo_move_to(cairo, 0.0, 0.0);
            cairo_line_to(cairo, grid, 0.0);
            cairo_line_to(cairo, grid / 2.0, reach);
        }
        cairo_close_path(cairo);
        cairo_fill(cairo);
    };
}

} // namespace

std::string_view TutorialHint::MessageKey(TutorialHintType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(kMessageKeys.size()) ? kMessageKeys[index]
                                                                       : std::string_view();
}

bool TutorialHint::SwallowsTapOutside(TutorialHintType type) {
    // The salary figures and the event row are no buttons to tap, and the delete hint must not let the
    // same tap erase a day by accident.
    const int index = static_cast<int>(type);
    return type == TutorialHintType::SALARY_UNTIL_TODAY || type == TutorialHintType::SALARY_PROSPECTIVE ||
           type == TutorialHintType::COPY_EVENT ||
           index > static_cast<int>(TutorialHintType::BACKGROUND_COLOR);
}

TutorialHint& TutorialHint::Create(Engine::ScreenObject& parent, Direction direction) {
    auto& hint = parent.AddChild<TutorialHint>(std::string(kObjectName));
    hint.Layout().Stretch();
    hint.Build(direction);
    return hint;
}

void TutorialHint::Build(Direction direction) {
    m_Direction = direction;
    m_BackgroundCollision = &AddChild<TutorialHintBackground>("BackgroundCollision");
    m_BackgroundCollision->Layout().Stretch();
    m_BackgroundCollision->onCatchTap.AddListener([this] { Hide(); });

    m_Locator = &AddChild<Engine::CanvasGroup>("Locator");
    m_Locator->Layout().PlaceTopLeft(0.0f, 0.0f, 0.0f, 0.0f);
    m_Locator->SetRaycastTarget(false);
    m_Locator->SetAlpha(0.0f);

    m_Tail = &m_Locator->AddChild<Engine::DrawnIcon>("Tail");
    m_Tail->SetColor(Theme::TutorialHintFill);
    m_Tail->SetRaycastTarget(false);

    m_Balloon = &Ui::Build(*m_Locator).AddButton("Balloon", {0.0f, 0.0f, 0.0f, 0.0f}, "");
    m_Balloon->SetBackgroundColor(Theme::TutorialHintFill);
    m_Balloon->SetCornerRadius(Theme::TutorialHintRadius);
    m_Balloon->SetShadow(Theme::TutorialHintShadow);
    m_Balloon->onClick = [this] { OnClickBalloon(); };

    m_Message = &Ui::Build(*m_Balloon)
                     .AddLocalizedLabel("Message", {0.0f, 0.0f, 0.0f, 0.0f}, "", Ui::TextStyle::RowTitle);
    m_Message->SetFontSize(Theme::TutorialHintType.size);
    m_Message->SetBold(Theme::TutorialHintType.bold);
    m_Message->SetColor(Theme::TutorialHintText);
    m_Message->SetWrap(true);
    m_Message->SetRaycastTarget(false);

    auto& animator = AddChild<Engine::Animator>("Animator");
    animator.SetController(ShowController());
    animator.SetTarget(this);
}

void TutorialHint::Show(TutorialHintType type, std::function<void()> onHide) {
    m_Type = type;
    m_OnHide = std::move(onHide);
    m_Message->SetKey(MessageKey(type));
    m_BackgroundCollision->SetPassTapOn(!SwallowsTapOutside(type));
    m_BackgroundCollision->SetActive(true);
    m_Showing = false;
    ShowPose(0.0f);
    if (Place()) {
        m_Showing = true;
        animator()->PlayFromStart("Show");
    }
}

void TutorialHint::Hide() {
    if (m_Hidden) {
        return;
    }
    m_Hidden = true;
    // Gone from hit tests and keys at once, so that a tap passed on (or a hint shown by onHide) does not
    // find this one again.
    SetActive(false);
    Destroy(this);
    std::function<void()> onHide = std::move(m_OnHide);
    m_OnHide = nullptr;
    if (onHide) {
        onHide();
    }
}

void TutorialHint::SetPosition(Engine::ScreenObject& target, float dx, float dy) {
    m_Target = Engine::Ref<Engine::ScreenObject>::From(target);
    m_Offset = {dx, dy};
    m_Placed = false;
    if (Place() && !m_Showing && !m_Message->Key().empty()) {
        m_Showing = true;
        animator()->PlayFromStart("Show");
    }
}

void TutorialHint::ShowPose(float pose) {
    m_Locator->SetAlpha(std::clamp(pose, 0.0f, 1.0f));
    const float scale = Theme::TutorialHintShowFromScale + (1.0f - Theme::TutorialHintShowFromScale) * pose;
    m_Locator->Layout().scale = {scale, scale};
}

bool TutorialHint::Place() {
    Engine::ScreenObject* target = m_Target.Get();
    if (target == nullptr) {
        return m_Placed; // the target has gone: the balloon stays where it was
    }
    const Engine::ScreenRect rect = target->Layout().screenRect;
    if (rect.width <= 0.0f && rect.height <= 0.0f) {
        return m_Placed; // not laid out yet
    }

    // Pass 1: the canvas and where this sheet starts on it.
    Engine::Vector2 canvas = Engine::LayoutSystem::kDefaultCanvasSize;
    if (IsAttached()) {
        if (const auto* layout = GetRuntime().FindSubsystem<Engine::LayoutSystem>()) {
            canvas = layout->CanvasSize();
        }
    }
    Engine::ScreenRect origin = Layout().screenRect;
    if (origin.width <= 0.0f && Parent() != nullptr) {
        origin = Parent()->Layout().screenRect;
    }

    // Pass 2: the text wrapped at the largest width that fits the screen, and the balloon around it.
    const float margin = Theme::TutorialHintScreenMargin;
    const float padX = Theme::TutorialHintPaddingX;
    const float padY = Theme::TutorialHintPaddingY;
    const float maxText =
        std::max(1.0f, std::min(Theme::TutorialHintMaxWidth, canvas.x - 2.0f * margin) - 2.0f * padX);
    const auto measure = [this, &canvas](float width) {
        m_Message->Layout().rect.size = {width, canvas.y};
        return m_Message->MeasureExtents();
    };
    const Engine::TextLabel::Extents extents = measure(maxText);
    float textWidth = std::ceil(std::min(extents.logicalWidth, maxText));
    const float textHeight = std::ceil(extents.logicalHeight);
    // More than one line: the narrowest width that keeps as many lines, so that the lines come out even
    // (no word, or in Japanese no single character, left alone on the last line).
    if (extents.logicalHeight > Theme::TutorialHintType.size * 2.0f) {
        float narrow = textWidth / 2.0f;
        float wide = textWidth;
        for (int step = 0; step < 8; ++step) {
            const float middle = (narrow + wide) / 2.0f;
            (measure(middle).logicalHeight <= extents.logicalHeight + 0.5f ? wide : narrow) = middle;
        }
        textWidth = std::ceil(std::min(measure(wide).logicalWidth, textWidth));
    }
    const float width = textWidth + 2.0f * padX;
    const float height = textHeight + 2.0f * padY;

    // Pass 3: above the target when the balloon fits there, else below it; the salary hints hang below
    // their figures, so that the column heads above them stay readable.
    const float tailHeight = Theme::TutorialHintTailHeight;
    const float tailWidth = Theme::TutorialHintTailWidth;
    const float top = Theme::StatusBarHeight + margin;
    float tipX = rect.x + rect.width / 2.0f + m_Offset.x;
    float tipY = rect.y - m_Offset.y;
    const bool fitsAbove = tipY - tailHeight - height >= top;
    const bool fitsBelow = rect.y + rect.height + m_Offset.y + tailHeight + height + margin <= canvas.y;
    const bool preferBelow =
        m_Type == TutorialHintType::SALARY_UNTIL_TODAY || m_Type == TutorialHintType::SALARY_PROSPECTIVE;
    m_Below = preferBelow ? fitsBelow || !fitsAbove : !fitsAbove && fitsBelow;
    if (m_Below) {
        tipY = rect.y + rect.height + m_Offset.y;
    }

    // Pass 4: across, from the pointing end, pushed back inside the screen; the tail stays under the
    // tip as far as the rounded corners allow.
    float left = m_Direction == Direction::Right ? tipX + Theme::TutorialHintTailInset - width
                                                 : tipX - Theme::TutorialHintTailInset;
    left = std::clamp(left, margin, std::max(margin, canvas.x - margin - width));
    const float tailMin = left + Theme::TutorialHintRadius + tailWidth / 2.0f;
    const float tailMax = left + width - Theme::TutorialHintRadius - tailWidth / 2.0f;
    tipX = tailMin <= tailMax ? std::clamp(tipX, tailMin, tailMax) : left + width / 2.0f;
    m_Tip = {tipX, tipY};

    // Pass 5: the nodes, relative to the tip (the Locator, which is also the pivot of "Show").
    m_Locator->Layout().PlaceTopLeft(tipX - origin.x, tipY - origin.y, 0.0f, 0.0f);
    const float reach = (tailHeight + 1.0f) * Engine::DrawnIcon::kGrid / tailWidth;
    m_Tail->SetPath(TailPath(m_Below, reach));
    if (m_Below) {
        m_Balloon->Layout().PlaceTopLeft(left - tipX, tailHeight, width, height);
        m_Tail->Layout().PlaceTopLeft(-tailWidth / 2.0f, tailHeight + 1.0f - tailWidth, tailWidth, tailWidth);
    } else {
        m_Balloon->Layout().PlaceTopLeft(left - tipX, -tailHeight - height, width, height);
        m_Tail->Layout().PlaceTopLeft(-tailWidth / 2.0f, -tailHeight - 1.0f, tailWidth, tailWidth);
    }
    // A unit to spare, so that rounding never wraps a line that was measured to fit.
    m_Message->Layout().PlaceTopLeft(padX, padY, textWidth + 1.0f, textHeight + 1.0f);
    m_Placed = true;
    return true;
}

void TutorialHint::LateUpdate() {
    if (m_Hidden || m_Message->Key().empty()) {
        return;
    }
    Engine::ScreenObject* target = m_Target.Get();
    if (target == nullptr) {
        return;
    }
    // Again only when the target moved or the text changed (a language change).
    const Engine::ScreenRect rect = target->Layout().screenRect;
    if (!m_Placed || rect != m_LastTargetRect || m_Message->Text() != m_LastText) {
        if (Place()) {
            m_LastTargetRect = rect;
            m_LastText = m_Message->Text();
        }
    }
    if (m_Placed && !m_Showing) {
        m_Showing = true;
        animator()->PlayFromStart("Show");
    }
}

bool TutorialHint::OnKeyDown(const Engine::KeyEvent& key) {
    if (!m_ClosesOnBackKey || !key.IsBack()) {
        return false;
    }
    Hide();
    return true;
}

} // namespace Marrowgate::Tutorial
