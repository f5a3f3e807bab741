/*
 * Keeps a list of the radio buttons below it and listens to each one through its callback. A
 * tapped button has already turned itself on when OnActive runs, so the group only turns off the
 * others and then raises the event. Setup goes through SetOn, which runs no callback and so raises
 * nothing.
 */
#include "ui/controls/RadioButtonGroup.h"

#include "ui/controls/RadioButton.h"

namespace Talvorn::Ui {

void RadioButtonGroup::Start() {
    CollectButtons();
}

void RadioButtonGroup::CollectButtons() {
    m_RadioButtons.clear();
    for (RadioButton* button : GetAllInChildren<RadioButton>()) {
        // Replaces the earlier callback, so collecting twice does not report twice.
        button->SetOnActive([this](int id) { OnActive(id); });
        m_RadioButtons.push_back(Engine::Ref<RadioButton>::From(button));
    }
}

void RadioButtonGroup::Setup(int id) {
    CollectButtons();
    for (const auto& ref : m_RadioButtons) {
        if (RadioButton* button = ref.Get()) {
            button->SetOn(button->ID() == id, false);
        }
    }
}

int RadioButtonGroup::SelectedID() const {
    for (const auto& ref : m_RadioButtons) {
        if (RadioButton* button = ref.Get(); button != nullptr && button->IsOn()) {
            return button->ID();
        }
    }
    return -1;
}

void RadioButtonGroup::OnActive(int id) {
    for (const auto& ref : m_RadioButtons) {
        RadioButton* button = ref.Get();
        // The tapped button is on already; so may be others that share its id.
        if (button != nullptr && button->IsOn() && button->ID() != id) {
            button->SetOn(false, true);
        }
    }
    // Raised last, so a listener that reads SelectedID() no longer finds the old choice.
    onValueChanged.Invoke(id);
}

} // namespace Talvorn::Ui
