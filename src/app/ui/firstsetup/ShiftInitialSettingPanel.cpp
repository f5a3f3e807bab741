/*
 * Leads the user through two steps, a workplace and its first shift, and stores both together at
 * the end. Show creates the panel and Setup resets it to step 1; the fields write into
 * m_NewOfficeData and m_NewShiftData, and the Refresh methods derive from these what is shown and
 * whether the step's button is visible. OnClickNext moves on to step 2, and OnClickComplete adds
 * the workplace and then the shift to the local data and saves. Every way out goes through End,
 * which calls the callback once with whether the setup was completed.
 */
#include "app/ui/firstsetup/ShiftInitialSettingPanel.h"

#include "app/ui/editor/InputFieldItem.h"
#include "app/ui/editor/lists/PanelParent.h"
#include "app/ui/editor/period/PeriodSettingPanel.h"
#include "app/ui/office/OfficeWheelPanel.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "app/ui/paysetting/PayTexts.h"
#include "app/ui/shift/BreakTimeSettingPanel.h"
#include "base/Log.h"
#include "data/ApplicationSetting.h"
#include "data/Database.h"
#include "data/GlobalConstant.h"
#include "data/LocalData.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Ref.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "engine/render/Mask.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "localization/LocalizeManager.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/ColorConversion.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

#include <algorithm>
#include <utility>

namespace Marrowgate::FirstSetup {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {

constexpr float kWidth = 1080.0f;
constexpr float kMargin = Theme::PanelMargin;
constexpr float kRow = Theme::SetupRowHeight;
constexpr float kTop = kMargin / 2.0f;
constexpr float kStepsTop = kTop + Theme::SetupHeadingHeight;
// Four rows (the colours take the fourth in step 2), the step's button under them.
constexpr float kActionTop = 4.0f * kRow + kMargin;
// Both steps share this height and the same button position, so the button does not jump between
// them; the fourth row stays empty in step 1.
constexpr float kStepsHeight = kActionTop + Theme::SetupActionHeight + kMargin / 2.0f;
constexpr float kBarTop = kStepsTop + kStepsHeight + kMargin / 2.0f;
constexpr float kSheetHeight = kBarTop + Theme::BottomBarButtonHeight + kMargin;

std::string Localized(std::string_view key) {
    return Localization::LocalizeManager::GetLocalizedString(key);
}

// Cuts blanks from both ends and keeps those inside: "  Main Street " becomes "Main Street". Text
// of nothing but blanks becomes empty, which the Refresh methods treat as no name given.
std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Expects a parent as wide as the sheet, since the line is placed with kWidth; height is the
// parent's own, and the line sits on its lower edge.
void AddHairline(Engine::ScreenObject& parent, float height) {
    auto& line = Ui::Build(parent).Add<Engine::Image>(
        "Line", {kMargin, height - Theme::SeparatorLine, kWidth - kMargin, Theme::SeparatorLine});
    line.SetColor(Theme::Hairline);
    line.SetRaycastTarget(false);
}

} // namespace

std::string ShiftInitialSettingPanel::ColorCircleName(int index) {
    return "ShiftColor-" + std::to_string(index);
}

// On a missing parent the result is nullptr and onEnd is never called, so the caller has to handle
// that case itself.
ShiftInitialSettingPanel* ShiftInitialSettingPanel::Show(OnEndTutorial onEnd) {
    Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[ShiftInitialSettingPanel.Show] no screen to show the setup on");
        return nullptr;
    }
    auto& panel = parent->AddChild<ShiftInitialSettingPanel>(std::string(kObjectName));
    panel.Setup(std::move(onEnd));
    return &panel;
}

// Build may already have run through Setup or may run there later; its own guard makes the order
// irrelevant.
void ShiftInitialSettingPanel::Awake() {
    Build();
}

// Returns the row with both texts empty, to be filled by the Setup and Refresh methods. Title and
// value share the width between the margins equally, and neither takes raycasts, so a tap on the
// text still reaches the row's button.
ShiftInitialSettingPanel::ValueRow ShiftInitialSettingPanel::AddValueRow(Engine::ScreenObject& parent,
                                                                         std::string_view name, float y) {
    ValueRow row;
    row.button = &Ui::Build(parent).AddButton(std::string(name), {0.0f, y, kWidth, kRow}, "");
    row.button->SetBackgroundColor(Theme::Background);
    const float half = (kWidth - 2.0f * kMargin) / 2.0f;
    row.title =
        &Ui::Build(*row.button).AddLabel("Title", {kMargin, 0.0f, half, kRow}, "", Ui::TextStyle::RowTitle);
    row.title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    row.title->SetEllipsis(true);
    row.title->SetRaycastTarget(false);
    row.value = &Ui::Build(*row.button)
                     .AddLabel("Value", {kMargin + half, 0.0f, half, kRow}, "", Ui::TextStyle::RowTitle);
    row.value->SetColor(Theme::TextSecondary);
    row.value->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    row.value->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    row.value->SetEllipsis(true);
    row.value->SetRaycastTarget(false);
    AddHairline(*row.button, kRow);
    return row;
}

// Gives both steps' buttons one look. The caller sets onClick and decides on visibility; the
// button is not tied to a step here.
Ui::Button& ShiftInitialSettingPanel::AddActionButton(Engine::ScreenObject& parent, std::string_view name,
                                                      std::string_view key, float y) {
    const float width = kWidth - 2.0f * kMargin;
    auto& button = Ui::Build(parent).AddButton(std::string(name),
                                               {kMargin, y, width, Theme::SetupActionHeight}, Localized(key));
    button.SetCornerRadius(Theme::SetupActionRadius);
    button.SetBackgroundColor(Theme::SetupActionFill);
    button.SetContentColor(Theme::Background);
    if (Engine::TextLabel* label = button.Label()) {
        label->SetBold(true);
    }
    return button;
}

// Builds both steps once and fills in no user data; m_Step1 serves as the "already built" mark.
// Everything that must be fresh on a new start belongs in SetupStep1 or SetupStep2 instead.
void ShiftInitialSettingPanel::Build() {
    if (m_Step1 != nullptr) {
        return;
    }
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, kSheetHeight};
    Engine::Image& sheet = AddSheet();
    auto build = Ui::Build(sheet);

    m_Heading =
        &build.AddLabel("Heading", {kMargin, kTop, kWidth - 2.0f * kMargin, Theme::SetupHeadingHeight}, "",
                        Ui::TextStyle::RowTitle);
    m_Heading->SetFontSize(Theme::NavigationTitle.size);
    m_Heading->SetBold(Theme::NavigationTitle.bold);
    m_Heading->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Heading->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Heading->SetEllipsis(true);

    // The steps lie side by side in a window one step wide; the second slides in over the first's place.
    auto& steps = build.Add<Engine::Mask>("Steps", {0.0f, kStepsTop, kWidth, kStepsHeight});
    // Both steps are created at x = 0; SetupStep1 then moves the second one a full width to the
    // right and switches it off.
    m_Step1 = &Ui::Build(steps).Add<Engine::ScreenObject>("Step1", {0.0f, 0.0f, kWidth, kStepsHeight});
    m_Step2 = &Ui::Build(steps).Add<Engine::ScreenObject>("Step2", {0.0f, 0.0f, kWidth, kStepsHeight});

    // Step 1: the workplace.
    m_OfficeName = &Ui::Build(*m_Step1).Add<EventEditor::InputFieldItem>(std::string(kOfficeName),
                                                                         {0.0f, 0.0f, kWidth, kRow});
    m_OfficeName->Build("OFFICE_NAME", "", kRow);
    m_OfficeName->Field().SetPlaceholder(Localized("OFFICE_NAME"));
    m_OfficeName->onEndEdit = [this](const std::string& text) { OnEndEditOfficeName(text); };
    // The Next button follows the typing, not just the end of the edit.
    m_OfficeName->Field().onValueChanged = [this](const std::string& text) {
        // Trimmed before it is stored, so typing just spaces does not bring up the Next button.
        m_NewOfficeData.name = Trimmed(text);
        RefreshNext();
    };

    // The field starts PayRowInset before the margin and ends as far beyond the right one, so
    // content that it indents by PayRowInset lines up with the other rows.
    const float inset = kMargin - Theme::PayRowInset;
    m_Salary = &Ui::Build(*m_Step1).Add<PaySetting::PayAmountField>(
        std::string(kSalary), {inset, kRow, kWidth - 2.0f * inset, kRow});
    m_Salary->Build(kWidth - 2.0f * inset, kRow);
    m_Salary->SetColor(Theme::Background);
    m_Salary->SetTitle(Localized("HOURLY_WAGE"));
    m_Salary->SetKind(PaySetting::PayAmountKind::Money);
    m_Salary->onValueChanged = [this](double value) { OnEndEditSalary(value); };
    // The line gets a parent of full sheet width because AddHairline counts from the sheet's edge;
    // inside the salary field it would be shifted by the inset.
    auto& salaryLine =
        Ui::Build(*m_Step1).Add<Engine::ScreenObject>("SalaryLine", {0.0f, kRow, kWidth, kRow});
    AddHairline(salaryLine, kRow);

    m_PayFrequency = AddValueRow(*m_Step1, kPayFrequency, 2.0f * kRow);
    m_PayFrequency.button->onClick = [this] { OnClickPayFrequency(); };
    m_NextButton = &AddActionButton(*m_Step1, kNextButton, "NEXT", kActionTop);
    m_NextButton->onClick = [this] { OnClickNext(); };

    // Step 2: the first shift.
    m_ShiftName = &Ui::Build(*m_Step2).Add<EventEditor::InputFieldItem>(std::string(kShiftName),
                                                                        {0.0f, 0.0f, kWidth, kRow});
    m_ShiftName->Build("SHIFT_NAME", "", kRow);
    m_ShiftName->Field().SetPlaceholder(Localized("SHIFT_NAME"));
    m_ShiftName->onEndEdit = [this](const std::string& text) { OnEndEditShiftName(text); };
    m_ShiftName->Field().onValueChanged = [this](const std::string& text) {
        // Same pattern as the office name: the trimmed title is stored on each change, so the
        // Complete button appears and goes while the user types.
        m_NewShiftData.eventData.SetTitle(Trimmed(text));
        RefreshStep2();
    };
    m_ShiftTime = AddValueRow(*m_Step2, kShiftTime, kRow);
    m_ShiftTime.title->SetText(Localized("WORKING_TIME"));
    m_ShiftTime.button->onClick = [this] { OnClickShiftTime(); };
    m_ShiftBreakTime = AddValueRow(*m_Step2, kShiftBreakTime, 2.0f * kRow);
    m_ShiftBreakTime.button->onClick = [this] { OnClickBreakTime(); };

    const float circle = Theme::EditorPaletteCircle;
    // Spreads the circles from margin to margin: the first starts at kMargin and the last ends at
    // kWidth - kMargin. The division needs a PALETTE_COLOR_NUM of at least 2.
    const float gap =
        (kWidth - 2.0f * kMargin - PALETTE_COLOR_NUM * circle) / static_cast<float>(PALETTE_COLOR_NUM - 1);
    // The fourth row starts at 3 * kRow; the circle is centred in its height.
    const float circleTop = 3.0f * kRow + (kRow - circle) / 2.0f;
    for (int i = 0; i < PALETTE_COLOR_NUM; ++i) {
        const float x = kMargin + static_cast<float>(i) * (circle + gap);
        const float ring = Theme::EditorPaletteRing;
        // The ring reaches 2 * ring past the circle on each side, which makes it 4 * ring wider
        // and higher while both keep the same centre.
        auto& mark = Ui::Build(*m_Step2).Add<Engine::Image>(
            "Ring-" + std::to_string(i),
            {x - 2 * ring, circleTop - 2 * ring, circle + 4 * ring, circle + 4 * ring});
        mark.SetShape(Engine::Image::Shape::Circle);
        // A clear fill leaves just the stroke visible. The ring stays off until RefreshStep2 finds
        // the chosen colour at its position.
        mark.SetColor(Engine::Color::Clear());
        mark.SetStroke(Theme::EditorPaletteRingColor, ring);
        mark.SetRaycastTarget(false);
        mark.SetActive(false);
        auto& button = Ui::Build(*m_Step2).AddButton(ColorCircleName(i), {x, circleTop, circle, circle}, "");
        button.SetShape(Engine::Image::Shape::Circle);
        button.onClick = [this, i] { OnClickColor(i); };
        m_Circles[static_cast<std::size_t>(i)] = &button;
        m_Rings[static_cast<std::size_t>(i)] = &mark;
    }
    m_CompleteButton = &AddActionButton(*m_Step2, kCompleteButton, "COMPLETE", kActionTop);
    m_CompleteButton->onClick = [this] { OnClickComplete(); };

    build.Add<Engine::ScreenObject>(
        std::string(kBottomBarParentName),
        {kMargin, kBarTop, kWidth - 2.0f * kMargin, Theme::BottomBarButtonHeight});
}

// Can start the setup afresh on a panel that was already built: it replaces the callback, clears
// m_Ended so that End works again, and goes back to step 1.
void ShiftInitialSettingPanel::Setup(OnEndTutorial onEnd) {
    Build();
    m_OnEndTutorial = std::move(onEnd);
    m_Ended = false;
    SetupStep1();
    ShowCommonUI();
}

void ShiftInitialSettingPanel::SetupStep1() {
    m_Step = 1;
    // The new workplace already has a pay cycle by default, but it does not count until the user
    // has picked one; until then Next stays hidden and the title keeps its pending colour.
    m_SelectPayFrequencyDone = false;
    m_NewOfficeData = Data::Office::CreateDefault();
    m_Heading->SetText(Localized("OFFICE"));
    m_Step1->Layout().localPosition.x = 0.0f;
    m_Step2->Layout().localPosition.x = kWidth;
    m_Step2->SetActive(false);
    m_OfficeName->SetText("");
    // Shows the wage the default workplace starts with, so the user may leave this field alone.
    m_Salary->SetValue(m_NewOfficeData.GetDefaultSalarySetting().salary);
    m_PayFrequency.title->SetText(Localized("PAY_FREQ"));
    m_PayFrequency.title->SetColor(Theme::SetupPendingText);
    m_PayFrequency.value->SetText("");
    RefreshNext();
}

// Reads the button's own active flag, and false before Build. The flag says nothing about the
// step, which is why callers test m_Step as well.
bool ShiftInitialSettingPanel::IsNextVisible() const {
    return m_NextButton != nullptr && m_NextButton->ActiveSelf();
}

bool ShiftInitialSettingPanel::IsCompleteVisible() const {
    return m_CompleteButton != nullptr && m_CompleteButton->ActiveSelf();
}

// Next needs a name and a picked cycle; the wage does not count. A name alone, or a cycle with the
// name deleted again, keeps it hidden. In step 2 it is off in any case.
void ShiftInitialSettingPanel::RefreshNext() {
    m_NextButton->SetActive(m_Step == 1 && !m_NewOfficeData.name.empty() && m_SelectPayFrequencyDone);
}

void ShiftInitialSettingPanel::OnEndEditOfficeName(const std::string& text) {
    m_NewOfficeData.name = Trimmed(text);
    RefreshNext();
}

void ShiftInitialSettingPanel::OnEndEditSalary(double value) {
    // The field has read the text by the pay editor's rules; one that did not read never gets here.
    m_NewOfficeData.GetDefaultSalarySetting().salary = value;
    // Writes the number back to the field, so that what is shown matches what was stored.
    m_Salary->SetValue(value);
    RefreshNext();
}

// The callback holds a Ref instead of a bare this, because the picker can report after this panel
// is gone; it then does nothing.
void ShiftInitialSettingPanel::OnClickPayFrequency() {
    Engine::Ref<ShiftInitialSettingPanel> self = Engine::Ref<ShiftInitialSettingPanel>::From(this);
    // The office editor's own cycle picker: the first workplace is set up as any later one is edited.
    OfficeSetting::OfficeWheelPanel::ShowPayCycles(m_NewOfficeData.paymentFrequency(),
                                                   [self](Data::PaymentFrequency frequency) {
                                                       if (ShiftInitialSettingPanel* panel = self.Get()) {
                                                           panel->OnSelectPayFrequency(frequency);
                                                       }
                                                   });
}

void ShiftInitialSettingPanel::OnSelectPayFrequency(Data::PaymentFrequency frequency) {
    m_NewOfficeData.SetPaymentFrequency(frequency);
    m_SelectPayFrequencyDone = true;
    // The chosen cycle takes the place of the "PAY_FREQ" caption in the title label; the value
    // label on the right stays empty in this row.
    m_PayFrequency.title->SetText(m_NewOfficeData.GetPayCyclesString());
    m_PayFrequency.title->SetColor(Theme::SetupChosenText);
    RefreshNext();
}

// Enter and the button both come here. The step check stops a second call during the slide, since
// SetupStep2 has by then set m_Step to 2.
void ShiftInitialSettingPanel::OnClickNext() {
    if (m_Step != 1 || !IsNextVisible()) {
        return;
    }
    // The name is stored at each change, but the wage arrives through the field's own callback.
    // Ending the edit first gets a wage still being typed into m_NewOfficeData before the step
    // changes.
    m_Salary->EndEdit();
    SetupStep2();
    SlideToStep2();
}

// Runs after SetupStep2, so the second step is already filled in when it comes into view.
void ShiftInitialSettingPanel::SlideToStep2() {
    // "Step1to2": the first step leaves to the left while the second comes in from the right.
    m_Step2->SetActive(true);
    Engine::Tween tween(0.0f, 1.0f, Theme::SetupStepSlide.seconds, Theme::SetupStepSlide.ease);
    tween.OnUpdate([this](float t) {
        // The two positions always differ by kWidth, so the steps move as one strip: at t = 0.25
        // the first is at -270 and the second at 810.
        m_Step1->Layout().localPosition.x = -kWidth * t;
        m_Step2->Layout().localPosition.x = kWidth * (1.0f - t);
    });
    // Step 1 must stay active until the slide ends, or it would vanish at once instead of moving
    // out.
    tween.OnComplete([this] { m_Step1->SetActive(false); });
    Engine::TweenRunner::Start(*this, std::move(tween));
}

void ShiftInitialSettingPanel::SetupStep2() {
    // Set before RefreshStep2 at the end, which shows the Complete button just when m_Step is 2.
    m_Step = 2;
    // The local calendar is the fallback for when there is no device calendar manager; otherwise
    // the manager's default calendar is used.
    std::string calendarId(Data::GlobalConstant::DEFAULT_LOCAL_CALENDAR_ID);
    if (Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance()) {
        calendarId = manager->GetDefaultCalendarID();
    }
    // Starts a new shift each time, so nothing of an earlier step 2 is carried over.
    m_NewShiftData = Data::Shift::CreateNewShift(calendarId, m_NewOfficeData.name);
    m_Heading->SetText(m_NewOfficeData.name);
    m_ShiftName->SetText("");
    m_NextButton->SetActive(false);
    const std::vector<int> ids = PaletteColorIds();
    for (std::size_t i = 0; i < m_Circles.size(); ++i) {
        // A circle without a palette entry is hidden: with three ids, circles 0 to 2 are coloured
        // and shown and the rest are switched off. Without a database none is shown.
        if (i < ids.size() && Data::Database::IsLoaded()) {
            m_Circles[i]->SetBackgroundColor(
                Ui::ToEngineColor(Data::Database::colorTable().GetColor(ids[i])));
            m_Circles[i]->SetActive(true);
        } else {
            m_Circles[i]->SetActive(false);
        }
    }
    RefreshStep2();
}

// Redraws the whole step from m_NewShiftData, so every change to the shift in step 2 is followed
// by a call to it. It leaves the name field alone, as it also runs while the user types there.
void ShiftInitialSettingPanel::RefreshStep2() {
    m_ShiftTime.value->SetText(m_NewShiftData.GetTimeString());
    m_ShiftTime.value->SetColor(Theme::SetupChosenText);
    m_ShiftBreakTime.title->SetText(Localized("BREAK_TIME"));
    if (m_NewShiftData.isBreakTimeActive()) {
        m_ShiftBreakTime.value->SetText(m_NewShiftData.GetBreakTimeString());
        m_ShiftBreakTime.title->SetColor(Theme::SetupChosenText);
    } else {
        // Without an active break the value is cleared and the title gets the pending colour, but
        // unlike the cycle in step 1 this does not hold back the button.
        m_ShiftBreakTime.value->SetText("");
        m_ShiftBreakTime.title->SetColor(Theme::SetupPendingText);
    }
    m_ShiftBreakTime.value->SetColor(Theme::SetupChosenText);
    const std::vector<int> ids = PaletteColorIds();
    for (std::size_t i = 0; i < m_Rings.size(); ++i) {
        // Matches by colour id, not by position, so the default colour of a new shift is ringed
        // without a click. If the id is not in the palette, no ring shows.
        m_Rings[i]->SetActive(i < ids.size() && ids[i] == m_NewShiftData.eventColorID);
    }
    // The title is the one thing the user must enter here; time, break and colour may stay as the
    // new shift has them.
    m_CompleteButton->SetActive(m_Step == 2 && !m_NewShiftData.eventData.title().empty());
}

void ShiftInitialSettingPanel::OnEndEditShiftName(const std::string& text) {
    m_NewShiftData.eventData.SetTitle(Trimmed(text));
    RefreshStep2();
}

// The period panel is given the shift's event data, and its callback brings no value, so the new
// time is read again from m_NewShiftData. The Ref covers the case that this panel is gone by then.
void ShiftInitialSettingPanel::OnClickShiftTime() {
    Engine::Ref<ShiftInitialSettingPanel> self = Engine::Ref<ShiftInitialSettingPanel>::From(this);
    EventEditor::PeriodSettingPanel::Show(
        m_NewShiftData.eventData,
        [self] {
            if (ShiftInitialSettingPanel* panel = self.Get()) {
                panel->RefreshStep2();
            }
        },
        true);
}

// Here the result comes as an argument, so the callback has to store it before the refresh.
void ShiftInitialSettingPanel::OnClickBreakTime() {
    Engine::Ref<ShiftInitialSettingPanel> self = Engine::Ref<ShiftInitialSettingPanel>::From(this);
    ShiftSetting::BreakTimeSettingPanel::Show(m_NewShiftData.breakTime, [self](std::string breakTime) {
        if (ShiftInitialSettingPanel* panel = self.Get()) {
            panel->m_NewShiftData.breakTime = std::move(breakTime);
            panel->RefreshStep2();
        }
    });
}

// Gives the event palette's colour ids in order, so that position i belongs to circle i, and stops
// at PALETTE_COLOR_NUM because there are no more circles. It reads the settings on each call and
// is empty when no database is loaded.
std::vector<int> ShiftInitialSettingPanel::PaletteColorIds() const {
    std::vector<int> ids;
    if (!Data::Database::IsLoaded()) {
        return ids;
    }
    for (const auto& item : Data::Database::applicationSetting().colorPaletteForEvent().items()) {
        if (static_cast<int>(ids.size()) == PALETTE_COLOR_NUM) {
            break;
        }
        ids.push_back(item.colorID);
    }
    return ids;
}

// The palette is read again at the click, so the index is checked against its present length and
// not against the number of circles.
void ShiftInitialSettingPanel::OnClickColor(int index) {
    const std::vector<int> ids = PaletteColorIds();
    if (index < 0 || index >= static_cast<int>(ids.size())) {
        return;
    }
    m_NewShiftData.SetColorID(ids[static_cast<std::size_t>(index)]);
    RefreshStep2();
}

// Checks the same conditions as the button's visibility, plus m_Ended, so that a repeated click or
// Enter cannot add the workplace twice.
void ShiftInitialSettingPanel::OnClickComplete() {
    if (m_Step != 2 || !IsCompleteVisible() || m_Ended) {
        return;
    }
    // Both failure exits return without End: the panel stays open with all input kept, and the
    // callback is not called.
    if (!Data::Database::IsLoaded()) {
        Talvorn::Base::Log::Error("[ShiftInitialSettingPanel.OnClickComplete] the store is not loaded");
        return;
    }
    Data::LocalData& local = Data::Database::localData();
    // The shift belongs to the workplace through its location, which is exactly the workplace's name.
    m_NewShiftData.eventData.SetLocationRawData(m_NewOfficeData.name);
    // The workplace goes in before its shift; if it is refused, the shift is not added either and
    // nothing is saved.
    if (!local.AddNewOffice(m_NewOfficeData)) {
        Talvorn::Base::Log::Error(
            "[ShiftInitialSettingPanel.OnClickComplete] the workplace could not be added");
        return;
    }
    local.AddNewShift(m_NewShiftData);
    // Stored and saved first: whoever hears of the completion (stamping, the salary screen) reads them.
    Data::Database::Save(SaveData::eSaveFile::LocalData);
    End(true);
}

// Leaves the setup from either step. What was typed so far is dropped, because nothing reaches the
// local data before OnClickComplete.
void ShiftInitialSettingPanel::OnClickBottomBarButton() {
    End(false);
}

// The single way out: m_Ended lets just the first call through, so the callback gets one answer,
// true or false, even if the bottom bar is clicked again while the panel hides.
void ShiftInitialSettingPanel::End(bool completed) {
    if (m_Ended) {
        return;
    }
    m_Ended = true;
    // Moved to a local before Hide, so the call below does not depend on the panel's members.
    OnEndTutorial onEnd = std::move(m_OnEndTutorial);
    Hide();
    if (onEnd) {
        onEnd(completed);
    }
}

// Enter acts as the visible button of the current step. While that button is hidden, Enter goes to
// the base class like any other key.
bool ShiftInitialSettingPanel::OnKeyDown(const Engine::KeyEvent& key) {
    if (IsHiding()) {
        return false;
    }
    if (key.key == Engine::Key::Return) {
        if (m_Step == 1 && IsNextVisible()) {
            OnClickNext();
            return true;
        }
        if (m_Step == 2 && IsCompleteVisible()) {
            OnClickComplete();
            return true;
        }
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::FirstSetup
