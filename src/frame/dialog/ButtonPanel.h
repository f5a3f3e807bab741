#pragma once

#include "color/SystemColors.h"
#include "engine/Ref.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "frame/dialog/DialogButton.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::Dialog {

// What the buttons of a panel call when pressed: the dialog's handlers.
struct ButtonHandlers {
    std::function<void()> positive;
    std::function<void()> negative;
    std::function<void()> neutral;
};

// The common part of the three button panels at the foot of a dialog: a column that starts with a
// hairline under the dialog's text. Each panel makes its own buttons in Build and shows the titles it
// has buttons for.
class ButtonPanel : public Talvorn::Engine::VerticalLayoutGroup {
public:
    static constexpr const char* kPositiveButtonName = "PositiveButton";
    static constexpr const char* kNegativeButtonName = "NegativeButton";
    static constexpr const char* kNeutralButtonName = "NeutralButton";

    ButtonPanel();

    virtual void Build(const ButtonHandlers& handlers) = 0;
    virtual void SetPositiveButton(std::string_view title, bool destructive) = 0;
    virtual void SetNegativeButton(std::string_view title) { static_cast<void>(title); }
    virtual void SetNeutralButton(std::string_view title) { static_cast<void>(title); }
    // Whether the positive button is drawn as destructive (only panels with a way out can be).
    virtual bool IsPositiveDestructive() const { return false; }

    DialogButton* PositiveButton() const { return m_PositiveButton.Get(); }
    DialogButton* NegativeButton() const { return m_NegativeButton.Get(); }
    DialogButton* NeutralButton() const { return m_NeutralButton.Get(); }

protected:
    // A hairline across (a row's height of 0) or, in a row, between two buttons.
    static Talvorn::Engine::Image& AddSeparator(Talvorn::Engine::ScreenObject& parent, std::string name,
                                                bool betweenColumns);
    static DialogButton& AddButton(Talvorn::Engine::ScreenObject& parent, std::string name,
                                   std::function<void()> onClick);
    // The title colour of a button: the system red for a destructive one, else the accent.
    Talvorn::Engine::Color TitleColor(bool destructive) const;
    static Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> TitleOf(DialogButton& button);

    Marrowgate::Data::SystemColors m_SystemColors;
    Talvorn::Engine::Ref<DialogButton> m_PositiveButton;
    Talvorn::Engine::Ref<DialogButton> m_NegativeButton;
    Talvorn::Engine::Ref<DialogButton> m_NeutralButton;
    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_PositiveButtonTitle;
    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_NegativeButtonTitle;
    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_NeutralButtonTitle;
};

} // namespace Marrowgate::Dialog
