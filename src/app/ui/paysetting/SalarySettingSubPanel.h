#pragma once

#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Talvorn::Engine {
class Image;
}

namespace Talvorn::Ui {
class RadioButtonGroup;
class ToggleSwitch;
} // namespace Talvorn::Ui

namespace Marrowgate::PaySetting {

class PayAmountField;
enum class PayAmountKind;

// The base of the pay rule editor's small panels (transport costs, holiday, night, holiday-night and
// overtime wages): a modal sheet that opens with an on/off switch row on top, then the rows of the part.
// Every panel edits its record in place: the switch at once, a number when its keypad confirms it. The
// bottom bar button ("Done"), Enter and the back keys close it; a keypad still open is confirmed first,
// then the panel's own closing step runs and onEnd is called.
//
// Children of the sheet: "ActiveRow" with "ActiveTitle" and the switch "IsActive", the panel's rows,
// and "BottomBarParent".
class SalarySettingSubPanel : public Talvorn::Ui::ModalViewBase {
public:
    std::function<void()> onEnd;

    Talvorn::Ui::ToggleSwitch& ActiveSwitch() const { return *m_IsActive; }
    void Close();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    static constexpr float kWidth = 1080.0f - 2 * 60.0f;

    // The sheet, the switch row titled `title` showing `isOn`; the rows go below Top().
    void BeginLayout(std::string_view title, bool isOn);
    float Top() const { return m_Top; }
    // The next row's place (height `height`), moving Top() below it.
    float TakeRow(float height);
    // A number row at the next place; a tap on it opens the keypad.
    PayAmountField& AddAmountRow(std::string name, std::string_view title, PayAmountKind kind, double value,
                                 std::function<void(double)> onChanged);
    // A row of radio choices (id, label) with tappable labels; onChosen gets the id the user chose.
    Talvorn::Ui::RadioButtonGroup& AddChoices(std::string name,
                                              const std::vector<std::pair<int, std::string>>& choices,
                                              int selected, std::function<void(int)> onChosen);
    // Places the bottom bar button below the rows, sizes the sheet and slides it in.
    void EndLayout();
    Talvorn::Engine::Image& SheetImage() const { return *m_Sheet; }

    virtual void OnChangedActive(bool isOn) = 0;
    // Before onEnd, after the number rows are read.
    virtual void OnClose() {}

    void OnClickBottomBarButton() override { Close(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    Talvorn::Engine::Image* m_Sheet = nullptr; // children, owned by the tree
    Talvorn::Ui::ToggleSwitch* m_IsActive = nullptr;
    std::vector<PayAmountField*> m_Amounts;
    float m_Top = 0.0f;
};

} // namespace Marrowgate::PaySetting
