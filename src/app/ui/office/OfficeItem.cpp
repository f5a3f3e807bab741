/*
 * Builds one row of the office list: a button with a left-aligned name, and over its right end a
 * delete button or two arrows. Build has to run before the mode setters, since they use the
 * children and the size it stores. Both setters place the same label, so the later call decides
 * how much room the name gets. Taps leave through the callbacks, and the row itself changes
 * nothing in the list.
 */
#include "app/ui/office/OfficeItem.h"

#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "localization/LocalizeManager.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <utility>

namespace Marrowgate::OfficeSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void OfficeItem::Build(float width, float height) {
    // A second call does nothing: the children and the size of the first one stay.
    if (m_Delete != nullptr) {
        return;
    }
    m_Width = width;
    m_Height = height;
    SetCornerRadius(Theme::EditorRowRadius);
    SetBackgroundColor(Theme::GroupedBackground);
    // The button sets its label to this colour on every press: the name must stay dark text.
    SetContentColor(Theme::TextPrimary);
    SetText("");
    Engine::TextLabel& label = *Label();
    Theme::Apply(label, Ui::TextStyle::RowTitle);
    label.SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    label.SetEllipsis(true);
    label.SetWrap(false);
    label.Layout().PlaceTopLeft(Theme::PayRowInset, 0, width - 2 * Theme::PayRowInset, height);
    auto build = Ui::Build(*this);
    // Half of the height left over goes above the button, which centres it in the row. The arrows
    // use the same top, as their side equals the delete button's height.
    const float buttonTop = (height - Theme::EventItemDeleteHeight) / 2;
    m_Delete = &build.AddButton("Delete",
                                {width - Theme::PayRowInset / 2 - Theme::EventItemDeleteWidth, buttonTop,
                                 Theme::EventItemDeleteWidth, Theme::EventItemDeleteHeight},
                                Localization::LocalizeManager::GetLocalizedString("DELETE"));
    m_Delete->SetCornerRadius(Theme::EventItemDeleteRadius);
    m_Delete->SetBackgroundColor(Theme::EventItemDelete);
    m_Delete->SetContentColor(Theme::PayFieldFill);
    m_Delete->onClick = [this] {
        if (onClickDelete && !m_Deleting) {
            onClickDelete();
        }
    };
    const float arrow = Theme::EventItemDeleteHeight;
    // A radius of half the side makes the square buttons round. The direction is passed on to
    // onMove as it is.
    const auto addArrow = [&](const char* name, float left, const char* glyph, int direction) {
        Ui::Button& button = build.AddButton(name, {left, buttonTop, arrow, arrow}, glyph);
        button.SetCornerRadius(arrow / 2);
        button.SetBackgroundColor(Theme::PayFieldFill);
        button.SetContentColor(Theme::Accent);
        button.onClick = [this, direction] {
            if (onMove && !m_Deleting) {
                onMove(direction);
            }
        };
        return &button;
    };
    // Counted from the right edge: half an inset, the down arrow, half an inset, the up arrow.
    m_MoveDown = addArrow("MoveDown", width - Theme::PayRowInset / 2 - arrow, "\u25BC", 1);
    m_MoveUp = addArrow("MoveUp", width - Theme::PayRowInset - 2 * arrow, "\u25B2", -1);
    SetDeleteMode(false);
    SetSortMode(false, false, false);
}

void OfficeItem::SetTitle(std::string_view title) {
    SetText(title);
}

void OfficeItem::SetDeleteMode(bool on) {
    m_DeleteMode = on;
    m_Delete->SetActive(on);
    // The name gives the button room.
    const float right = on ? Theme::EventItemDeleteWidth + Theme::PayRowInset : Theme::PayRowInset;
    // The name ends half an inset before the delete button when it shows, otherwise one inset
    // before the row's end.
    Label()->Layout().PlaceTopLeft(Theme::PayRowInset, 0, m_Width - Theme::PayRowInset - right, m_Height);
}

void OfficeItem::SetSortMode(bool on, bool canUp, bool canDown) {
    m_MoveUp->SetActive(on);
    m_MoveDown->SetActive(on);
    m_MoveUp->SetEnabled(canUp);
    m_MoveDown->SetEnabled(canDown);
    if (on) {
        // With an inset of 40, arrows of 60 and a row of 1000, the up arrow starts at 840 and the
        // name ends at 820, half an inset before it.
        const float right = 2 * Theme::EventItemDeleteHeight + 1.5f * Theme::PayRowInset;
        Label()->Layout().PlaceTopLeft(Theme::PayRowInset, 0, m_Width - Theme::PayRowInset - right, m_Height);
    } else {
        // Gives the label back the width that fits the delete mode still in force.
        SetDeleteMode(m_DeleteMode);
    }
}

void OfficeItem::PlayDeleted(std::function<void()> onEnd) {
    m_Deleting = true;
    // An earlier fold is stopped first, so that two tweens never drive the scale together.
    m_Fold.Kill();
    m_Fold = Engine::TweenRunner::Start(
        *this, Engine::Tween(1.0f, 0.0f, Theme::EventItemDeleted.seconds, Theme::EventItemDeleted.ease)
                   .OnUpdate([this](float shown) { ShowFold(shown); })
                   .OnComplete([onEnd = std::move(onEnd)] {
                       if (onEnd) {
                           onEnd();
                       }
                   }));
}

void OfficeItem::ShowFold(float shown) {
    // Only the height shrinks. The row stays folded at the end: the list view puts the scale back
    // when it rebuilds.
    Layout().scale = {1.0f, shown};
    SetBackgroundColor(Theme::Mix(Theme::EventItemDelete, Theme::GroupedBackground, shown));
}

} // namespace Marrowgate::OfficeSetting
