/*
 * Builds a gallery page with two tutorial hints, one pointing right and one left, and two tutorial
 * question cards. Each hint gets a box with a button at its foot to point at, and is shown at
 * once. A card's height is known only after the card exists, so each card is made in a temporary
 * 1-high box, which is then moved and sized once the column has given it a place.
 */
#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "app/ui/tutorial/TutorialCardDisplayHolidays.h"
#include "app/ui/tutorial/TutorialCardUseDeviceCalendar.h"
#include "app/ui/tutorial/TutorialCards.h"
#include "app/ui/tutorial/TutorialHint.h"
#include "ui/Builder.h"
#include "ui/Button.h"

namespace Talvorn::App::Gallery {

namespace {

using Marrowgate::Data::TutorialHintType;
using Marrowgate::Tutorial::TutorialHint;

// The box is 330 high and the target takes 110 at its foot, which leaves 220 above it for the
// balloon.
constexpr float kHintBox = 330.0f;
constexpr float kTargetWidth = 216.0f;
constexpr float kTargetHeight = 110.0f;

// A stand-in control at the foot of its box, and a hint over the box pointing at it.
void AddHint(Engine::ScreenObject& content, const Engine::TopLeftRect& rect, std::string_view name,
             float targetX, TutorialHint::Direction direction, TutorialHintType type) {
    auto& box = Ui::Build(content).Add<Engine::ScreenObject>(std::string(name),
                                                             {rect.x, rect.y, rect.width, rect.height});
    // Placed from the box's own corner, so targetX counts from the box's left edge and not from
    // the page's.
    auto& target = Ui::Build(box).AddButton(
        "Target", {targetX, rect.height - kTargetHeight, kTargetWidth, kTargetHeight}, "Target");
    target.SetBackgroundColor(Ui::Theme::GroupedBackground);
    target.SetContentColor(Ui::Theme::TextPrimary);
    // Half the height as radius makes the button's ends full half circles.
    target.SetCornerRadius(kTargetHeight / 2.0f);
    TutorialHint& hint = TutorialHint::Create(box, direction);
    hint.Show(type, {});
    // Two hints are open on this page at the same time, and the back key is to close neither of
    // them.
    hint.SetClosesOnBackKey(false);
    // Ties the hint to the target with no extra offset, which is why the target has to be made
    // first.
    hint.SetPosition(target, 0.0f, 0.0f);
}

} // namespace

void BuildTutorialPage(Engine::ScreenObject& content) {
    PageColumn column(content);
    const Engine::TopLeftRect right =
        column.Entry("TutorialHint", "TutorialHint: pointing right (tap the balloon to close it)", kHintBox);
    // Puts the target's right edge 120 short of the box's right edge: the width less 216 less 120
    // is its left edge.
    AddHint(content, right, "HintRight", right.width - kTargetWidth - 120.0f, TutorialHint::Direction::Right,
            TutorialHintType::ADD_NEW_EVENT);
    const Engine::TopLeftRect left =
        column.Entry("TutorialHintLeft", "TutorialHint: pointing left", kHintBox);
    AddHint(content, left, "HintLeft", 40.0f, TutorialHint::Direction::Left,
            TutorialHintType::DELETE_ALL_SHIFT);

    // The two cards, each in a box of its own height.
    const auto addCard = [&](std::string_view name, auto create) {
        // The box starts at 0, 0 and 1 high, only to give the card a parent to be made in.
        auto& probe =
            Ui::Build(content).Add<Engine::ScreenObject>(std::string(name) + "Box", {0, 0, kWidth, 1});
        auto& card = create(probe);
        const Engine::TopLeftRect rect =
            column.Entry(name, std::string(name) + ": a question card", card.Height());
        // Now that the height is known and the column has made room, the box moves to its real
        // place. Stack comes after this, when the box has its final size.
        probe.Layout().PlaceTopLeft(rect.x, rect.y, rect.width, card.Height());
        Marrowgate::Tutorial::TutorialCards::Stack(probe);
    };
    addCard("TutorialCardDisplayHolidays",
            [](Engine::ScreenObject& box) -> Marrowgate::Tutorial::TutorialCardBase& {
                return Marrowgate::Tutorial::TutorialCardDisplayHolidays::Create(box);
            });
    addCard("TutorialCardUseDeviceCalendar",
            [](Engine::ScreenObject& box) -> Marrowgate::Tutorial::TutorialCardBase& {
                return Marrowgate::Tutorial::TutorialCardUseDeviceCalendar::Create(box);
            });
}

} // namespace Talvorn::App::Gallery
