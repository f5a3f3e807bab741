#pragma once

// The page of the "BootError" scene: tells the user, in the device's system language, that the data
// could not be loaded, and offers two ways out: retry the whole boot, or delete all saved data and
// start again after a confirmation. Its texts come from BootErrorText, never from the text tables,
// which may not have been loaded.
//
// States: the error (Retry / Reset data), the reset question (Cancel / Delete: the same two buttons
// relabelled), then retrying or resetting, while both buttons are dead. Retry and reset end in a new
// boot with services made afresh; a reset that cannot delete the files comes back to the error
// texts with the reset-failed message, and both buttons work again.
//
// Keys: Escape (or Back) in the question cancels it; Return in the error retries.

#include "boot/BootErrorMessage.h"
#include "boot/BootResetMessage.h"
#include "boot/SystemLanguage.h"
#include "engine/Ref.h"
#include "engine/StepHandle.h"
#include "engine/input/IKeyHandler.h"
#include "engine/render/Image.h"

namespace Talvorn::Engine {
class Scene;
class TextLabel;
} // namespace Talvorn::Engine
namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::Boot {

class BootErrorIcon;

class BootErrorPage : public Talvorn::Engine::Image, public Talvorn::Engine::IKeyHandler {
public:
    static constexpr const char* kRetryButtonName = "RetryButton";
    static constexpr const char* kResetButtonName = "ResetButton";
    static constexpr const char* kLogPrefix = "Boot data reset failed: ";

    // Builds the page, with every part, as the root of a scene.
    static BootErrorPage& AddTo(Talvorn::Engine::Scene& scene);

    // The parts the page shows its texts in; each may be absent (left unset), and is then skipped.
    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_TitleText;
    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_MessageText;
    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_RetryButtonText;
    Talvorn::Engine::Ref<Talvorn::Ui::Button> m_RetryButton;
    Talvorn::Engine::Ref<Talvorn::Ui::Button> m_ResetButton;
    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_ResetButtonText;
    // The picture above the title: an alert, or a bin while the reset question shows.
    Talvorn::Engine::Ref<BootErrorIcon> m_Icon;

    // Shows the error texts of a language (and takes it as the page's language).
    void ApplyText(SystemLanguage language);
    // The reset texts of the page's language.
    BootResetMessage ResetText() const;

    void OnClickRetry();
    void OnClickReset();

    SystemLanguage Language() const { return m_Language; }
    const BootErrorMessage& ErrorText() const { return m_ErrorText; }
    bool IsRetrying() const { return m_IsRetrying; }
    bool IsConfirmingReset() const { return m_IsConfirmingReset; }

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Talvorn::Engine::Step Retry();
    Talvorn::Engine::Step Reset();
    void SetButtonsInteractable(bool interactable);
    // The look of the two buttons and the icon: offering (retry first) or asking (delete in red).
    void ApplyLook();
    void SetText(Talvorn::Engine::Ref<Talvorn::Engine::TextLabel>& label, const std::string& text);

    bool m_IsRetrying = false;
    bool m_IsConfirmingReset = false;
    SystemLanguage m_Language = SystemLanguage::English;
    BootErrorMessage m_ErrorText;
    Talvorn::Engine::StepHandle m_Run;
};

} // namespace Marrowgate::Boot
