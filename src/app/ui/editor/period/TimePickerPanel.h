#pragma once

#include "app/ui/editor/period/TypedTime.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::EventEditor {

class TimeWheels;

// A small modal sheet that picks a time of day: a guide message, the time it will report, an hour
// wheel and a minutes wheel in steps of five. It opens on the time given as "H:mm" (split at ":" into
// exactly two parts; a part that is not a number counts as 0) and, closed with the bottom bar button
// or Enter, reports "HH:mm". A wheel that was never moved keeps the time's own value, so 22:07 comes
// back as 22:07 although the minutes wheel shows 5. Digits typed on the keyboard ("2207", "7.30")
// set the time and turn the wheels; Escape closes it and reports the text it was given.
class TimePickerPanel : public Talvorn::Ui::ModalViewBase {
public:
    static TimePickerPanel* Show(const std::string& timeText, std::function<void(std::string)> onEnd,
                                 const std::string& guideMessage);

    // The "HH:mm" the panel would report now.
    std::string TimeText() const;
    TimeWheels& Wheels() const { return *m_Wheels; }
    Talvorn::Engine::TextLabel& Guide() const { return *m_Guide; }

    void Close();
    void Cancel();

    // Nullopt when the text is not "<part>:<part>".
    static std::optional<TypedTime::Time> ParseTimeText(const std::string& text);

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override { Close(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    void Open(const std::string& timeText, std::function<void(std::string)> onEnd, const std::string& guide);
    void Finish(std::string text);
    void ShowReadout();

    TimeWheels* m_Wheels = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_Guide = nullptr;
    Talvorn::Engine::TextLabel* m_Readout = nullptr;
    std::function<void(std::string)> m_OnEnd;
    std::string m_GivenText;
    int m_Hour = 0;
    int m_Minutes = 0;
    TypedTime m_Typed;
};

} // namespace Marrowgate::EventEditor
