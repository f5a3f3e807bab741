#pragma once

// The pay rule editor in a booted app (EditorScreen): a navigation header on the screen with a plain
// root view, and the editor pushed over it on a rule of an office the test owns.

#include "app/ui/editor/EditorPanelTestSupport.h"
#include "app/ui/paysetting/EditSalarySettingView.h"
#include "app/ui/paysetting/EditSalarySettingViewItem.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "app/ui/paysetting/PayAmountPanel.h"
#include "app/ui/paysetting/TenKey.h"
#include "salary/Office.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"
#include "ui/frame/ViewBase.h"

namespace PayRuleTest {

using EditorPanelTest::EditorScreen;
using Marrowgate::Data::Office;
using Marrowgate::Data::SalarySetting;
using Marrowgate::PaySetting::EditSalarySettingView;
using Marrowgate::PaySetting::EditSalarySettingViewItem;
using Marrowgate::PaySetting::PayAmountField;
using Marrowgate::PaySetting::PayAmountKind;
using Marrowgate::PaySetting::PayAmountPanel;
using Marrowgate::PaySetting::TenKey;

struct PayRuleScreen : EditorScreen {
    explicit PayRuleScreen(const std::string& locale = "en-US") : EditorScreen(locale) {
        Talvorn::Engine::ScreenObject& root = *runtime.FindScene("Editor")->Roots().front();
        header = &Talvorn::Ui::Build(root).Add<Talvorn::Ui::NavigationHeader>("Header", {0, 0, 1080, 2340});
        auto& home = root.AddChild<Talvorn::Ui::ViewBase>("Home");
        header->Setup(home, "Workplace", nullptr);
        host.Frames(2);
    }

    // Opens the editor on office.salarySettings[index].
    EditSalarySettingView& Open(std::size_t index, bool addNew = false) {
        Talvorn::Engine::ScreenObject& root = *runtime.FindScene("Editor")->Roots().front();
        auto& view = root.AddChild<EditSalarySettingView>("EditSalarySettingView");
        view.Setup(office.salarySettings.at(index), office, addNew, index == 0);
        header->Push(view);
        host.Wait(Talvorn::Ui::Theme::NavigationMove.seconds + 0.2);
        return view;
    }

    // Opens the row's keypad with a tap and lets it slide in.
    Marrowgate::PaySetting::PayAmountPanel& OpenKeypad(PayAmountField& field) {
        Tap(field);
        host.Wait(0.5);
        Marrowgate::PaySetting::PayAmountPanel* keypad = field.Keypad();
        EXPECT_NE(keypad, nullptr) << field.Name() << " opened no keypad";
        return *keypad;
    }
    // Taps keys of the open keypad: digits, "." the decimal-point key, "<" delete, "=" confirm.
    void TapKeys(std::string_view keys) {
        for (const char c : keys) {
            const std::string name = c == '.'   ? TenKey::kDecimalPointKeyName
                                     : c == '<' ? TenKey::kDeleteKeyName
                                     : c == '=' ? TenKey::kConfirmKeyName
                                                : "Key" + std::string(1, c);
            EXPECT_TRUE(TapName(name)) << name;
        }
    }
    // Types `text` on the keyboard into the row's keypad, after deleting the value it starts with, and
    // confirms with Return: digits, "." and "," as their keys, anything else as typed text (which
    // reaches no keypad).
    void TypeInto(PayAmountField& field, std::string_view text) {
        OpenKeypad(field);
        for (int i = 0; i < 20 && field.Keypad() != nullptr && field.Keypad()->tenKey().engine().canDelete();
             ++i) {
            host.Key("backspace");
        }
        for (const char c : text) {
            if (c >= '0' && c <= '9') {
                host.Key(std::string(1, c));
            } else if (c == '.') {
                host.Key("period");
            } else if (c == ',') {
                host.Key("comma");
            } else {
                host.Type(std::string(1, c));
            }
        }
        host.Key("return");
        host.Wait(0.6);
    }

    Office office;
    Talvorn::Ui::NavigationHeader* header = nullptr;
};

} // namespace PayRuleTest
