/*
 * Shows one salary result full screen and can save it as CSV. Setup copies the result, builds the
 * header, the office name and a scrolling card, and fits the card to the height that the detail
 * content reports. Export works from the copied result, not from what is on the screen, and
 * reports success or failure in a dialog. Close destroys the page at once, without an animation.
 */
#include "app/ui/salary/CalcurateSalaryPage.h"

#include "app/ui/salary/CalcurateSalaryContentDetail.h"
#include "app/ui/salary/SalaryCsvExport.h"
#include "app/ui/salary/SalaryText.h"
#include "base/Log.h"
#include "data/dialog/DataPattern.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/Image.h"
#include "engine/render/ScrollView.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

namespace Marrowgate::CalculateSalary {

using Talvorn::Ui::Theme;
namespace Engine = Talvorn::Engine;

namespace {
constexpr float kWidth = 1080.0f;
constexpr float kButton = 110.0f;
constexpr float kExportWidth = 220.0f;

std::string Text(std::string_view key) {
    return Talvorn::Platform::TextSource::GetLocalizedString(key);
}
} // namespace

// Call it once per page: it adds its children without removing earlier ones. OpenDetail does so
// right after creating the page.
void CalcurateSalaryPage::Setup(const Data::CalcurateSalaryResult& result, float height) {
    // Kept as a copy because Export may run long after this call, when the screen below has
    // replaced its own results.
    m_Result = result;
    auto build = Talvorn::Ui::Build(*this);
    auto& background = build.Add<Engine::Image>("Background", {0.0f, 0.0f, kWidth, height});
    background.SetColor(Theme::GroupedBackground);

    const float top = Theme::StatusBarHeight;
    const float bar = Theme::NavigationBarHeight;
    auto& header = build.Add<Engine::Image>("Header", {0.0f, 0.0f, kWidth, top + bar});
    header.SetColor(Theme::Background);
    auto& close = Talvorn::Ui::Build(header).AddButton(
        kCloseName, {Theme::SalaryMargin / 2.0f, top + (bar - kButton) / 2.0f, kButton, kButton}, "");
    close.SetIcon(Talvorn::Ui::Icon::Kind::Close);
    close.SetBackgroundColor(Theme::Background);
    close.SetContentColor(Theme::NavigationTint);
    close.onClick = [this] { Close(); };
    auto& exportButton =
        Talvorn::Ui::Build(header).AddButton(kExportName,
                                             {kWidth - Theme::SalaryMargin / 2.0f - kExportWidth,
                                              top + (bar - kButton) / 2.0f, kExportWidth, kButton},
                                             Text("EXPORT_CSV"));
    exportButton.SetBackgroundColor(Theme::Background);
    exportButton.SetContentColor(Theme::NavigationTint);
    exportButton.Label()->SetFontSize(Theme::SalaryCellDetail.size);
    exportButton.onClick = [this] { Export(); };
    // The title runs from the close button to the export button. With a margin of 40 it starts at
    // 150, 20 past the close button, and ends at 820, 20 before the export button at 840.
    const float titleX = Theme::SalaryMargin + kButton;
    m_PaydayTitle = &SalaryText::Add(
        header, "PaydayTitle", {titleX, top, kWidth - titleX - kExportWidth - Theme::SalaryMargin, bar},
        result.GetPaydayString(), Theme::NavigationTitle, SalaryText::Align::Center);

    const float officeTop = top + bar;
    m_OfficeName = &SalaryText::Add(
        *this, "OfficeName",
        {Theme::SalaryMargin, officeTop, kWidth - 2.0f * Theme::SalaryMargin, Theme::SalaryTableTitleHeight},
        result.m_OfficeName, Theme::SalaryCellTitle);
    const float listTop = officeTop + Theme::SalaryTableTitleHeight;
    // The list gets all the height below the office name, which stays in place while the rows
    // scroll.
    m_List = &build.Add<Engine::ScrollView>(kListName, {0.0f, listTop, kWidth, height - listTop});
    m_List->SetScrollSensitivity(Theme::SalaryTableRowHeight * 2.0f);
    // The card and the detail start without a height because it depends on the number of rows and
    // tables.
    auto& card = Talvorn::Ui::Build(*m_List).Add<Engine::Image>("Content", {0.0f, 0.0f, kWidth, 0.0f});
    card.SetColor(Theme::SalaryCardFill);
    m_Detail =
        &Talvorn::Ui::Build(card).Add<CalcurateSalaryContentDetail>("Detail", {0.0f, 0.0f, kWidth, 0.0f});
    // The detail must be set up before its height is read. The card then takes the same height,
    // which sets how far the list can scroll, and is handed to the list last.
    m_Detail->Setup(result, kWidth);
    m_Detail->Layout().PlaceTopLeft(0.0f, 0.0f, kWidth, m_Detail->Height());
    card.Layout().PlaceTopLeft(0.0f, 0.0f, kWidth, m_Detail->Height());
    m_List->SetContent(&card);
}

void CalcurateSalaryPage::Close() {
    // Guards against a second call, for example from the button and the Back key, once the page is
    // already destroyed.
    if (!IsDestroyed()) {
        Engine::ScreenObject::Destroy(this);
    }
}

// An empty folder means the documents folder. The dialog appears in both outcomes: on success its
// message is the path of the saved file, on failure the error text, which also goes to the log.
void CalcurateSalaryPage::Export(const std::filesystem::path& folder) {
    std::string error;
    const auto saved =
        SalaryCsvExport::Save(m_Result, folder.empty() ? SalaryCsvExport::DocumentsFolder() : folder, error);
    Dialog::DataPattern pattern;
    if (saved) {
        pattern.titleKey = "CSV_SAVED";
        pattern.title = Text("CSV_SAVED");
        pattern.message = saved->string();
    } else {
        Talvorn::Base::Log::Error("The salary CSV could not be saved: " + error);
        pattern.titleKey = "CSV_SAVE_FAILED";
        pattern.title = Text("CSV_SAVE_FAILED");
        pattern.message = error;
    }
    Dialog::DialogWrapper::Current()->ShowDialogCore(std::move(pattern));
}

// Empty until Setup has created the label.
std::string CalcurateSalaryPage::PaydayTitle() const {
    return m_PaydayTitle != nullptr ? m_PaydayTitle->Text() : std::string();
}

std::string CalcurateSalaryPage::OfficeName() const {
    return m_OfficeName != nullptr ? m_OfficeName->Text() : std::string();
}

// Back closes only this page, not the salary screen below. The left and right keys are not handled
// here, since the page shows a single result.
bool CalcurateSalaryPage::OnKeyDown(const Engine::KeyEvent& key) {
    if (key.IsBack()) {
        Close();
        return true;
    }
    // The list exists only after Setup, hence the null check.
    if (m_List != nullptr && (key.key == Engine::Key::PageDown || key.key == Engine::Key::PageUp)) {
        const float page = m_List->Layout().SizeDelta().y * 0.8f;
        const float y = m_List->Offset().y + (key.key == Engine::Key::PageDown ? page : -page);
        // Keeps the target between the top and the furthest offset: from 100 with 1000 visible,
        // PageUp asks for -700 and stops at 0. Content shorter than the list leaves 0 as the only
        // position.
        m_List->ScrollTo({0.0f, std::clamp(y, 0.0f, std::max(m_List->MaxOffset().y, 0.0f))});
        return true;
    }
    return false;
}

} // namespace Marrowgate::CalculateSalary
