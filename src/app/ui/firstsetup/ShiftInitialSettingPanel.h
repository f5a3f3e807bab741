#pragma once

#include "salary/Office.h"
#include "salary/Shift.h"
#include "ui/frame/ModalViewBase.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::EventEditor {
class InputFieldItem;
}

namespace Marrowgate::PaySetting {
class PayAmountField;
}

namespace Marrowgate::FirstSetup {

// The first-run setup, a modal sheet in two steps that makes the user's first workplace and its first
// shift template. Step 1: the workplace's name, its hourly wage (the default rule's, typed as the pay rule
// editor reads numbers; a text that does not read keeps the wage) and its pay cycle, whose row stays grey
// until a cycle is chosen; "Next" shows once there is a name and a cycle. Step 2 slides in: the shift's
// name, its working time (the period panel in its times-only form), its break and its colour out of the
// first colours of the event palette; "Complete" shows once the shift has a name.
//
// Complete stores the workplace and the shift, saves the local data and only then reports true, so that
// whatever the caller does next sees them. The bottom bar button, "Cancel setup", reports false and
// stores nothing; so do the back keys. Enter acts like the step's button while it shows.
//
// Children of the sheet: "Heading", "Steps" with "Step1" ("OfficeName", "Salary", "PayFrequency",
// "NextButton") and "Step2" ("ShiftName", "ShiftTime", "ShiftBreakTime", "ShiftColor-0".."ShiftColor-5",
// "CompleteButton"), "BottomBarParent".
class ShiftInitialSettingPanel : public Talvorn::Ui::ModalViewBase {
public:
    static constexpr int PALETTE_COLOR_NUM = 6;
    static constexpr std::string_view kObjectName = "ShiftInitialSettingPanel";
    static constexpr std::string_view kOfficeName = "OfficeName";
    static constexpr std::string_view kSalary = "Salary";
    static constexpr std::string_view kPayFrequency = "PayFrequency";
    static constexpr std::string_view kNextButton = "NextButton";
    static constexpr std::string_view kShiftName = "ShiftName";
    static constexpr std::string_view kShiftTime = "ShiftTime";
    static constexpr std::string_view kShiftBreakTime = "ShiftBreakTime";
    static constexpr std::string_view kCompleteButton = "CompleteButton";
    static std::string ColorCircleName(int index);

    // True when the setup was completed, false when it was cancelled.
    using OnEndTutorial = std::function<void(bool)>;

    // Opens the setup over the current screen at step 1; null when there is no screen.
    static ShiftInitialSettingPanel* Show(OnEndTutorial onEnd);

    // Starts over at step 1 with a fresh workplace.
    void Setup(OnEndTutorial onEnd);

    int Step() const { return m_Step; }
    const Data::Office& NewOffice() const { return m_NewOfficeData; }
    const Data::Shift& NewShift() const { return m_NewShiftData; }
    bool IsNextVisible() const;
    bool IsCompleteVisible() const;

    // What the rows do, as their taps and edits do.
    void OnEndEditOfficeName(const std::string& text);
    void OnEndEditSalary(double value);
    void OnSelectPayFrequency(Data::PaymentFrequency frequency);
    void OnClickNext();
    void OnEndEditShiftName(const std::string& text);
    void OnClickColor(int index);
    void OnClickComplete();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override;
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CANCEL_SETUP"; }
    // A warning: leaving drops what was typed.
    Data::ColorName GetBottomBarButtonTitleColor() const override { return Data::ColorName::RED; }

private:
    struct ValueRow {
        Talvorn::Ui::Button* button = nullptr;
        Talvorn::Engine::TextLabel* title = nullptr;
        Talvorn::Engine::TextLabel* value = nullptr;
    };

    void Build();
    ValueRow AddValueRow(Talvorn::Engine::ScreenObject& parent, std::string_view name, float y);
    Talvorn::Ui::Button& AddActionButton(Talvorn::Engine::ScreenObject& parent, std::string_view name,
                                         std::string_view key, float y);
    void SetupStep1();
    void SetupStep2();
    void RefreshNext();
    void RefreshStep2();
    void SlideToStep2();
    void OnClickPayFrequency();
    void OnClickShiftTime();
    void OnClickBreakTime();
    std::vector<int> PaletteColorIds() const;
    void End(bool completed);

    Data::Office m_NewOfficeData;
    Data::Shift m_NewShiftData;
    bool m_SelectPayFrequencyDone = false;
    OnEndTutorial m_OnEndTutorial;
    int m_Step = 1;
    bool m_Ended = false;

    // Children, owned by the tree.
    Talvorn::Engine::TextLabel* m_Heading = nullptr;
    Talvorn::Engine::ScreenObject* m_Step1 = nullptr;
    Talvorn::Engine::ScreenObject* m_Step2 = nullptr;
    EventEditor::InputFieldItem* m_OfficeName = nullptr;
    PaySetting::PayAmountField* m_Salary = nullptr;
    ValueRow m_PayFrequency;
    Talvorn::Ui::Button* m_NextButton = nullptr;
    EventEditor::InputFieldItem* m_ShiftName = nullptr;
    ValueRow m_ShiftTime;
    ValueRow m_ShiftBreakTime;
    std::array<Talvorn::Ui::Button*, PALETTE_COLOR_NUM> m_Circles{};
    std::array<Talvorn::Engine::Image*, PALETTE_COLOR_NUM> m_Rings{};
    Talvorn::Ui::Button* m_CompleteButton = nullptr;
};

} // namespace Marrowgate::FirstSetup
