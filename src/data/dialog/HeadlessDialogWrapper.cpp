/*
 * Keeps dialogs in memory so that a caller can answer them without a screen. ShowDialogCore splits
 * a DataPattern into the visible content, kept in m_Dialogs, and the button actions, kept in
 * m_Actions under the same index, so both lists must grow and be cleared together. Press runs the
 * chosen action and marks the dialog closed but leaves it in the list, so an index stays valid
 * until Clear.
 */
#include "data/dialog/HeadlessDialogWrapper.h"

#include "base/Log.h"

#include <fmt/format.h>
#include <utility>

namespace Marrowgate::Dialog {

const std::optional<ShownButton>& ShownDialog::Button(eDialogButton button) const {
    switch (button) {
    case eDialogButton::Negative:
        return negative;
    case eDialogButton::Neutral:
        return neutral;
    case eDialogButton::Positive:
        break;
    }
    return positive;
}

void HeadlessDialogWrapper::ShowDialogCore(DataPattern pattern) {
    ShownDialog dialog;
    // A count outside 1 to 3 becomes 1: both 0 and 4 give a panel with just the positive button,
    // so there is still one to press.
    dialog.buttonNum =
        pattern.buttonNum < BUTTON_NUM_MIN || pattern.buttonNum > BUTTON_NUM_MAX ? 1 : pattern.buttonNum;
    dialog.titleKey = std::move(pattern.titleKey);
    dialog.title = std::move(pattern.title);
    dialog.message = std::move(pattern.message);
    // The single panel has one plain button: it ignores the destructive flag.
    dialog.positive = ShownButton{std::move(pattern.okTitle), dialog.buttonNum > 1 && pattern.okDesctructive};
    Actions actions{std::move(pattern.okAction), {}, {}};
    if (dialog.buttonNum >= 2) {
        dialog.negative = ShownButton{std::move(pattern.cancelTitle), false};
        actions.negative = std::move(pattern.cancelAction);
    }
    if (dialog.buttonNum == 3) {
        dialog.neutral = ShownButton{std::move(pattern.ok2Title), false};
        actions.neutral = std::move(pattern.ok2Action);
    }
    Talvorn::Base::Log::Info(fmt::format("[HeadlessDialog] {} / {}", dialog.title, dialog.message));
    m_Dialogs.push_back(std::move(dialog));
    m_Actions.push_back(std::move(actions));
}

std::size_t HeadlessDialogWrapper::OpenCount() const {
    std::size_t count = 0;
    for (const ShownDialog& dialog : m_Dialogs) {
        count += dialog.open ? 1 : 0;
    }
    return count;
}

std::optional<std::size_t> HeadlessDialogWrapper::TopOpenIndex() const {
    // Counts down without going below zero: with three dialogs i takes 2, 1, 0, and with none the
    // body does not run.
    for (std::size_t i = m_Dialogs.size(); i-- > 0;) {
        if (m_Dialogs[i].open) {
            return i;
        }
    }
    return std::nullopt;
}

const ShownDialog* HeadlessDialogWrapper::TopOpen() const {
    const std::optional<std::size_t> index = TopOpenIndex();
    // Valid only until the next ShowDialogCore or Clear, since it points into m_Dialogs.
    return index ? &m_Dialogs[*index] : nullptr;
}

bool HeadlessDialogWrapper::Press(std::size_t index, eDialogButton button) {
    if (index >= m_Dialogs.size() || !m_Dialogs[index].open || !m_Dialogs[index].Button(button)) {
        return false;
    }
    const Actions& actions = m_Actions[index];
    // Copied: the action may open another dialog, which grows the lists.
    DialogAction action = button == eDialogButton::Positive   ? actions.positive
                          : button == eDialogButton::Negative ? actions.negative
                                                              : actions.neutral;
    if (action) {
        action();
    }
    // Looked up again by index because the action may have moved the list's storage. Until here
    // the dialog still counts as open.
    m_Dialogs[index].open = false;
    return true;
}

bool HeadlessDialogWrapper::PressTop(eDialogButton button) {
    const std::optional<std::size_t> index = TopOpenIndex();
    // The index is fixed before the action runs, so a dialog the action opens stays open.
    return index && Press(*index, button);
}

void HeadlessDialogWrapper::Clear() {
    m_Dialogs.clear();
    m_Actions.clear();
}

} // namespace Marrowgate::Dialog
