/*
 * Builds the scrolling list that settings screens put their rows in, and the spacers and headings
 * between the rows. Build comes first and returns the column, which callers then fill from top to
 * bottom. Heights are given as preferred heights that the column's layout reads, so no piece is
 * placed by hand.
 */
#include "app/ui/settings/SettingsColumn.h"

#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

namespace Marrowgate::Settings {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

Engine::VerticalLayoutGroup& SettingsColumn::Build(Engine::ScreenObject& parent,
                                                   Engine::ScrollView** scroll) {
    auto& view = parent.AddChild<Engine::ScrollView>("Scroll");
    view.Layout().Stretch();
    view.SetColor(Theme::SettingListBackground);
    view.SetVertical(true);
    view.SetHorizontal(false);
    view.SetScrollSensitivity(Theme::SettingRowHeight);
    auto& column = view.AddChild<Engine::VerticalLayoutGroup>("Column");
    column.Layout().HangFromTop();
    // Without this the column could share out spare height among its children; rows and gaps are
    // meant to keep their preferred heights.
    column.forceExpandHeight = false;
    // Being a child is not enough: the scroll view has to be told which object it moves.
    view.SetContent(&column);
    // The scroll view is handed out only to callers that asked for it.
    if (scroll != nullptr) {
        *scroll = &view;
    }
    return column;
}

Engine::ScreenObject& SettingsColumn::AddGap(Engine::ScreenObject& column, std::string name) {
    auto& gap = column.AddChild<Engine::ScreenObject>(std::move(name));
    gap.Layout().element.preferredHeight = Theme::SettingGroupGap;
    return gap;
}

Engine::TextLabel& SettingsColumn::AddSectionHead(Engine::ScreenObject& column, std::string name,
                                                  std::string_view text) {
    // The band carries the height in the column, and the label stretches inside it.
    auto& band = column.AddChild<Engine::ScreenObject>(std::move(name));
    band.Layout().element.preferredHeight = Theme::SettingSectionHeadHeight;
    auto& label = band.AddChild<Engine::TextLabel>("Label");
    Theme::Apply(label, Ui::TextStyle::SectionHead);
    label.SetColor(Theme::TextSecondary);
    label.SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Bottom);
    label.SetWrap(false);
    label.SetEllipsis(true);
    label.SetRaycastTarget(false);
    // The side insets use the same margin as the row titles, so the heading lines up with them.
    label.Layout().Stretch(Theme::PanelMargin, Theme::SeparatorGap, Theme::PanelMargin, 0.0f);
    label.SetText(text);
    return label;
}

void SettingsColumn::Clear(Engine::ScreenObject& parent) {
    for (const auto& child : parent.Children()) {
        // Destruction waits for the end of the frame, so the child is switched off first;
        // otherwise old and new rows would be laid out together if the column is refilled at once.
        // The wait also keeps the child list intact while this loop walks it.
        child->SetActive(false);
        Engine::ScreenObject::Destroy(child.get());
    }
}

} // namespace Marrowgate::Settings
