#pragma once

// A dialog service without a screen: it keeps every dialog asked for (title, message, the buttons the
// drawn dialog would show) and lets a caller press a button of a dialog that is still open. Used by the
// headless app and by tests; the drawn dialog follows the same button rules.

#include "data/dialog/DialogWrapper.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::Dialog {

enum class eDialogButton {
    Positive,
    Negative,
    Neutral,
};

struct ShownButton {
    std::string title;
    // Drawn in the warning colour; only the two- and three-button panels do that.
    bool destructive = false;
};

struct ShownDialog {
    int buttonNum = 1; // 1 to 3, after correction
    std::string titleKey;
    std::string title;
    std::string message; // empty: no message shown
    std::optional<ShownButton> positive;
    std::optional<ShownButton> negative; // two and three buttons
    std::optional<ShownButton> neutral;  // three buttons only
    bool open = true;

    const std::optional<ShownButton>& Button(eDialogButton button) const;
};

class HeadlessDialogWrapper final : public DialogWrapper {
public:
    static constexpr int BUTTON_NUM_MIN = 1;
    static constexpr int BUTTON_NUM_MAX = 3;

    void ShowDialogCore(DataPattern pattern) override;

    // Every dialog shown so far, oldest first (closed ones included).
    const std::vector<ShownDialog>& Dialogs() const { return m_Dialogs; }
    std::size_t OpenCount() const;
    // The newest dialog that is still open, or null.
    const ShownDialog* TopOpen() const;
    std::optional<std::size_t> TopOpenIndex() const;

    // Presses a button of the dialog at `index`: runs its action, if any, and closes the dialog. False
    // (and nothing happens) when the dialog is closed or has no such button.
    bool Press(std::size_t index, eDialogButton button);
    // Presses a button of the newest open dialog.
    bool PressTop(eDialogButton button);

    void Clear();

private:
    struct Actions {
        DialogAction positive;
        DialogAction negative;
        DialogAction neutral;
    };
    std::vector<ShownDialog> m_Dialogs;
    std::vector<Actions> m_Actions;
};

} // namespace Marrowgate::Dialog
