#pragma once

// The pay rule editor in a booted app (EditorScreen): a navigation header on the screen with a plain
// root view, and the editor pushed over it on a rule of an office the test owns.

#include "app/ui/editor/EditorPanelTestSupport.h"
#include "app/ui/paysetting/EditSalarySettingView.h"
#include "app/ui/paysetting/EditSalarySettingViewItem.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "engine/render/InputField.h"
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

    // Types `text` into the number row and ends the edit with Return.
    void TypeInto(PayAmountField& field, std::string_view text) {
        Tap(field.Field());
        field.Field().SetText("");
        host.Type(text);
        host.Key("return");
        host.Frames(2);
    }

    Office office;
    Talvorn::Ui::NavigationHeader* header = nullptr;
};

} // namespace PayRuleTest
