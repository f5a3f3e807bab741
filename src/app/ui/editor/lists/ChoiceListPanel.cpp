/*
 * Lays out a bottom sheet of selectable rows and drives it by tap and keyboard. A subclass calls
 * BuildSheet first, then adds rows, which PlaceCell stacks by their count, and then Open brings
 * the sheet and its rows in. Taps and the Space and Return keys end in the subclass's OnClickCell,
 * which gets the row's own index, while the highlight is a position in m_Cells. Close starts the
 * hiding and runs the subclass's report before it returns.
 */
#include "app/ui/editor/lists/ChoiceListPanel.h"

#include "engine/input/KeyEvent.h"
#include "engine/render/Image.h"
#include "engine/render/ScrollView.h"
#include "ui/Builder.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

#include <algorithm>
#include <stdexcept>

namespace Marrowgate::EventEditor {

using Talvorn::Ui::Theme;

namespace {
constexpr float kWidth = 1080.0f;
constexpr float kTop = Theme::PanelMargin / 2.0f;
constexpr float kListTop = kTop + Theme::ChoiceListTitleHeight;
} // namespace

// No rows still gives the height of one, so the empty-list text has room, and a long list stops
// growing at the visible-row limit. With a limit of 5, 0 rows and 1 row give one cell height, 3
// give three and 12 give five.
float ChoiceListPanel::ListHeight(int rowCount) {
    return std::min(static_cast<float>(std::max(rowCount, 1)), Theme::ChoiceListVisibleRows) *
           Theme::ChoiceCellHeight;
}

void ChoiceListPanel::BuildSheet(std::string_view titleKey, int rowCount) {
    if (m_List != nullptr) {
        throw std::logic_error("ChoiceListPanel::BuildSheet runs once");
    }
    const float listHeight = ListHeight(rowCount);
    // Stacked from the top: title band, list, half a margin, button, one margin. The title band
    // keeps its height even when titleKey is empty.
    const float barTop = kListTop + listHeight + Theme::PanelMargin / 2.0f;
    const float sheetHeight = barTop + Theme::BottomBarButtonHeight + Theme::PanelMargin;
    // The sheet hangs from the bottom edge, full width; its rounded top corners show, the bottom ones
    // lie below the screen.
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, sheetHeight};
    Talvorn::Engine::Image& sheet = AddSheet();

    auto build = Talvorn::Ui::Build(sheet);
    if (!titleKey.empty()) {
        auto& title = build.AddLocalizedLabel(
            kTitleName,
            {Theme::PanelMargin, kTop, kWidth - 2.0f * Theme::PanelMargin, Theme::ChoiceListTitleHeight},
            std::string(titleKey), Talvorn::Ui::TextStyle::RowTitle);
        title.SetBold(Theme::NavigationTitle.bold);
        title.SetAlignment(Talvorn::Engine::TextLabel::HorizontalAlignment::Center);
        title.SetVerticalAlignment(Talvorn::Engine::TextLabel::VerticalAlignment::Middle);
        title.SetWrap(false);
        title.SetEllipsis(true);
    }
    // The hairline takes up the last strip of the title band, so it ends exactly where the first
    // row begins.
    auto& line = build.Add<Talvorn::Engine::Image>(
        "TitleLine", {0.0f, kListTop - Theme::SeparatorLine, kWidth, Theme::SeparatorLine});
    line.SetColor(Theme::Hairline);
    line.SetRaycastTarget(false);

    m_List = &build.Add<Talvorn::Engine::ScrollView>(kListName, {0.0f, kListTop, kWidth, listHeight});
    m_List->SetScrollSensitivity(Theme::ChoiceCellHeight);
    // The content has the full height of all rows while the list around it is capped; the
    // difference is what can be scrolled.
    m_Content = &Talvorn::Ui::Build(*m_List).Add<Talvorn::Engine::ScreenObject>(
        "Content", {0.0f, 0.0f, kWidth, static_cast<float>(rowCount) * Theme::ChoiceCellHeight});
    m_List->SetContent(m_Content);

    build.Add<Talvorn::Engine::ScreenObject>(
        kBottomBarParentName,
        {Theme::PanelMargin, barTop, kWidth - 2.0f * Theme::PanelMargin, Theme::BottomBarButtonHeight});
}

Talvorn::Engine::ScreenObject& ChoiceListPanel::CellParent() const {
    // AddCell comes through here before PlaceCell, so a row added too early throws instead of
    // reaching a null m_Content.
    if (m_Content == nullptr) {
        throw std::logic_error("ChoiceListPanel: BuildSheet first");
    }
    return *m_Content;
}

void ChoiceListPanel::PlaceCell(ChoiceListCell& cell) {
    // Must be read before the push_back below: the number of rows already placed is this row's
    // position. The third row sees a size of 2 and starts two cell heights down.
    const float y = static_cast<float>(m_Cells.size()) * Theme::ChoiceCellHeight;
    cell.Layout().PlaceTopLeft(0.0f, y, kWidth, Theme::ChoiceCellHeight);
    // Taps that arrive while the sheet slides away are dropped, so a row cannot be chosen after
    // the panel has begun to close.
    cell.onClick = [this](int index) {
        if (!IsHiding()) {
            OnClickCell(index);
        }
    };
    m_Cells.push_back(&cell);
    // Rows added after the sheet was sized still fit into the list's content.
    const float height = static_cast<float>(m_Cells.size()) * Theme::ChoiceCellHeight;
    // The content grows but does not shrink here, so space reserved by BuildSheet for more rows
    // stays.
    if (m_Content->Layout().SizeDelta().y < height) {
        m_Content->Layout().PlaceTopLeft(0.0f, 0.0f, kWidth, height);
    }
}

void ChoiceListPanel::Open() {
    // The text goes into the list itself rather than m_Content, whose height is zero when the
    // sheet was built for no rows.
    if (m_Cells.empty() && m_List != nullptr) {
        // Nothing to choose (no workplace yet): say so rather than show a blank sheet.
        auto& empty = Talvorn::Ui::Build(*m_List).AddLocalizedLabel(
            kEmptyName, {Theme::PanelMargin, 0.0f, kWidth - 2.0f * Theme::PanelMargin, ListHeight(0)},
            "NO_DATA", Talvorn::Ui::TextStyle::RowTitle);
        empty.SetColor(Theme::TextSecondary);
        empty.SetAlignment(Talvorn::Engine::TextLabel::HorizontalAlignment::Center);
        empty.SetVerticalAlignment(Talvorn::Engine::TextLabel::VerticalAlignment::Middle);
        empty.SetRaycastTarget(false);
    }
    ShowCommonUI();
    // Rows start one delay step apart: the first at once, the fourth after three steps.
    for (std::size_t i = 0; i < m_Cells.size(); ++i) {
        m_Cells[i]->PlayShow(Theme::ChoiceCellShowDelay * static_cast<double>(i));
    }
}

void ChoiceListPanel::Close(const std::function<void()>& report) {
    // The first close wins. The flag is set before the report runs, so a report that closes the
    // panel again returns here and nothing is reported twice.
    if (m_Closed || IsHiding()) {
        return;
    }
    m_Closed = true;
    Hide();
    if (report) {
        report();
    }
}

void ChoiceListPanel::SetHighlight(int index) {
    if (m_Cells.empty()) {
        return;
    }
    // Out-of-range positions stop at the ends and do not wrap, which lets the key handler pass
    // plain sums such as -1 or a whole page too far. The empty case has to leave earlier, because
    // the upper bound would be -1.
    index = std::clamp(index, 0, static_cast<int>(m_Cells.size()) - 1);
    if (m_Highlighted >= 0 && m_Highlighted < static_cast<int>(m_Cells.size())) {
        m_Cells[static_cast<std::size_t>(m_Highlighted)]->SetHighlighted(false);
    }
    m_Highlighted = index;
    m_Cells[static_cast<std::size_t>(index)]->SetHighlighted(true);
    ScrollIntoView(index);
}

// Scrolls by the least that shows the whole row. With five rows visible and the offset at 0, row 6
// ends at seven cell heights, so the offset becomes two; a row already in full view causes no
// scroll.
void ChoiceListPanel::ScrollIntoView(int index) {
    const float view = m_List->Layout().SizeDelta().y;
    const float top = static_cast<float>(index) * Theme::ChoiceCellHeight;
    const float bottom = top + Theme::ChoiceCellHeight;
    float offset = m_List->Offset().y;
    if (top < offset) {
        offset = top;
    } else if (bottom > offset + view) {
        offset = bottom - view;
    } else {
        return;
    }
    // The inner max keeps the upper bound from going below 0, since std::clamp needs its bounds in
    // order.
    m_List->ScrollTo({0.0f, std::clamp(offset, 0.0f, std::max(m_List->MaxOffset().y, 0.0f))},
                     Theme::PressMotion.seconds);
}

bool ChoiceListPanel::OnKeyDown(const Talvorn::Engine::KeyEvent& key) {
    using Talvorn::Engine::Key;
    // Before BuildSheet, or while hiding, there is nothing to move over or choose, so the base
    // class handles the key.
    if (IsHiding() || m_List == nullptr) {
        return ModalViewBase::OnKeyDown(key);
    }
    if (key.IsBack()) {
        OnBack();
        return true;
    }
    const int count = static_cast<int>(m_Cells.size());
    const int page = static_cast<int>(Theme::ChoiceListVisibleRows);
    switch (key.key) {
    case Key::Up:
        // With no highlight yet, Up and Down both start at the first row.
        SetHighlight(m_Highlighted < 0 ? 0 : m_Highlighted - 1);
        return true;
    case Key::Down:
        SetHighlight(m_Highlighted < 0 ? 0 : m_Highlighted + 1);
        return true;
    case Key::PageUp:
        SetHighlight(m_Highlighted - page);
        return true;
    case Key::PageDown:
        // Without a highlight the page counts from row 0, not from -1, so a page of 5 lands on row
        // 5.
        SetHighlight(std::max(m_Highlighted, 0) + page);
        return true;
    case Key::Home:
        SetHighlight(0);
        return true;
    case Key::End:
        // For an empty list this passes -1, which SetHighlight ignores.
        SetHighlight(count - 1);
        return true;
    case Key::Space:
    case Key::Return:
        // The key is consumed even when no row is highlighted, so it does not fall through to the
        // base class.
        if (m_Highlighted >= 0 && m_Highlighted < count) {
            OnClickCell(m_Cells[static_cast<std::size_t>(m_Highlighted)]->Index());
        }
        return true;
    default:
        return ModalViewBase::OnKeyDown(key);
    }
}

} // namespace Marrowgate::EventEditor
