#pragma once

// The memo panel: a sheet with a multi-line text input whose placeholder is the "MENU_MEMO" text. Editing
// starts by itself half a second after the panel opens; ending the edit (Escape, or a tap outside the
// field) or the bottom bar button closes the panel and reports the text once.

#include "engine/StepHandle.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class InputField;
}

namespace Marrowgate::EventEditor {

class MemoPanel : public Talvorn::Ui::ModalViewBase {
public:
    static constexpr const char* kFieldName = "MemoField";
    static constexpr const char* kObjectName = "MemoPanel";

    // Opens the panel over `parent` with the memo; `onEnd` gets the text when it closes.
    static MemoPanel& Show(Talvorn::Engine::ScreenObject& parent, std::string_view memo,
                           std::function<void(const std::string&)> onEnd);

    Talvorn::Engine::InputField& Field() const { return *m_Field; }

protected:
    void Awake() override;
    void Start() override;
    void OnClickBottomBarButton() override { Finish(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    void Finish();

    Talvorn::Engine::InputField* m_Field = nullptr;
    std::function<void(const std::string&)> m_OnEnd;
    Talvorn::Engine::StepHandle m_AutoEdit;
    bool m_Finished = false;
};

} // namespace Marrowgate::EventEditor
