#pragma once

#include "engine/ScreenObjectBase.h"
#include "ui/controls/ControlEvent.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class InputField;
}

namespace Talvorn::Ui {

class Button;

// A themed text field with a "hide keyboard" button beside its right end that shows while the user
// types (unless ShowKeyboardIcon is off). Whatever ends the edit (the button, Return, a tap
// elsewhere) hides the button and raises onEndInput with the text.
//
// Children: "InputField", "HideKeyboard" (a Button).
class InputFieldController : public Engine::ScreenObjectBase {
public:
    ControlEvent<const std::string&> onEndInput;

    // The placeholder, and a listener for the end of every edit.
    void Init(std::string_view placeholder, std::function<void(const std::string&)> onEndEdit);
    // Shows the text, not editing.
    void Setup(std::string_view text);
    // Shows the text and starts editing it (the keyboard opens).
    void StartEdit(std::string_view text);
    // Ends the edit (the keyboard closes).
    void OnHideKeyboard();

    bool ShowKeyboardIcon() const { return m_ShowKeyboardIcon; }
    void SetShowKeyboardIcon(bool show) { m_ShowKeyboardIcon = show; }
    std::string Text() const;
    Engine::InputField& Field();
    Button& HideKeyboardIcon();

protected:
    void Awake() override;
    // A tap straight into the field starts an edit too: the button follows the focus.
    void Update() override;

private:
    void EnsureBuilt();
    void ShowIcon(bool show);

    bool m_ShowKeyboardIcon = true;
    Engine::InputField* m_InputField = nullptr; // children, owned by the tree
    Button* m_HideKeyboardIcon = nullptr;
};

} // namespace Talvorn::Ui
