#pragma once

// The amount entry panel on a headless screen in one device locale: the desktop plugin's real number
// formats (ICU), the texts of one of the app's language tables, and a dialog service that keeps what
// is asked. Taps go by object name, keys by their script names, as a script makes them.

#include "app/ui/paysetting/InputSalaryPanel.h"
#include "calendar/SalaryAmount.h"
#include "data/dialog/HeadlessDialogWrapper.h"
#include "desktop/DesktopPlugins.h"
#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "frame/DialogTestSupport.h"
#include "platform/DeviceLocale.h"
#include "platform/plugin/PluginFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PaySettingTest {

using Marrowgate::Data::SalaryAmount;
using Marrowgate::PaySetting::InputSalaryPanel;
using Marrowgate::PaySetting::TenKey;

struct Saved {
    bool inputIsEmpty = false;
    double value = 0.0;
};

class PanelScreen {
public:
    // The locale decides the currency and the decimal point; the language the texts.
    explicit PanelScreen(const std::string& locale = "en-US", const std::string& language = "en")
        : m_Locale(locale), m_Texts(std::make_shared<Marrowgate::Dialog::Testing::TableTexts>(language)),
          m_TextScope(m_Texts) {
        Talvorn::Platform::Desktop::RegisterDesktopPlugins(*m_Plugins);
        Talvorn::Engine::TextContext::Instance().SetLanguage(language);
        host.Frames(1);
    }
    ~PanelScreen() {
        runtime.Quit();
        runtime.Tick();
        Talvorn::Engine::TextContext::Instance().SetLanguage(m_TextLanguage);
    }
    PanelScreen(const PanelScreen&) = delete;
    PanelScreen& operator=(const PanelScreen&) = delete;

    // Opens the panel the way an editor does, and lets it slide in.
    InputSalaryPanel& Open(const SalaryAmount& amount = SalaryAmount()) {
        InputSalaryPanel::Show(
            amount,
            [this](bool isEmpty, double value) {
                saves.push_back({isEmpty, value});
            },
            [this] { ++cancels; });
        host.Wait(0.5);
        return *panel();
    }
    InputSalaryPanel* panel() { return runtime.FindObjectOfType<InputSalaryPanel>(); }
    TenKey& tenKey() { return panel()->tenKey(); }

    Talvorn::Engine::NodeQuery Query() { return Talvorn::Engine::NodeQuery(runtime, host.CanvasSize()); }
    // Taps the one tappable node of that name path; false when there is not exactly one (a disabled key
    // is not tappable).
    bool TapName(std::string_view name) {
        const Talvorn::Engine::NodeQuery query = Query();
        const auto targets = query.Targets(query.WithName(name));
        if (targets.size() != 1) {
            return false;
        }
        host.Tap(targets.front().point);
        host.Frames(2);
        return true;
    }
    // Taps the keys of a text: digits, "." for the decimal-point key, "<" for delete, "=" for confirm.
    void TapKeys(std::string_view keys) {
        for (const char c : keys) {
            std::string name = c == '.'   ? TenKey::kDecimalPointKeyName
                               : c == '<' ? TenKey::kDeleteKeyName
                               : c == '=' ? TenKey::kConfirmKeyName
                                          : "Key" + std::string(1, c);
            EXPECT_TRUE(TapName(name)) << name;
        }
    }
    bool Tappable(std::string_view name) {
        const Talvorn::Engine::NodeQuery query = Query();
        return query.Targets(query.WithName(name)).size() == 1;
    }
    bool Shows(std::string_view name) { return !Query().WithName(name).empty(); }
    bool ShowsText(std::string_view text) { return !Query().WithText(text).empty(); }
    std::string Text(std::string_view key) const { return m_Texts->GetLocalizedString(key); }

    Marrowgate::Dialog::HeadlessDialogWrapper& dialogs() { return *m_Dialogs; }

    std::vector<Saved> saves;
    int cancels = 0;

private:
    // Order matters: what the panel reads outlives the runtime.
    Talvorn::Platform::ScopedDeviceLocaleOverride m_Locale;
    std::shared_ptr<Talvorn::Platform::PluginFactory> m_Plugins =
        std::make_shared<Talvorn::Platform::PluginFactory>();
    Talvorn::Platform::ScopedPluginFactoryOverride m_PluginScope{m_Plugins};
    std::shared_ptr<Marrowgate::Dialog::Testing::TableTexts> m_Texts;
    Talvorn::Platform::ScopedTextSourceOverride m_TextScope;
    std::shared_ptr<Marrowgate::Dialog::HeadlessDialogWrapper> m_Dialogs =
        std::make_shared<Marrowgate::Dialog::HeadlessDialogWrapper>();
    Marrowgate::Dialog::ScopedDialogWrapperOverride m_DialogScope{m_Dialogs};
    std::string m_TextLanguage = Talvorn::Engine::TextContext::Instance().Language();

public:
    Talvorn::Engine::Runtime runtime{Talvorn::Engine::ClockMode::Virtual};
    Talvorn::Engine::HeadlessHost host{runtime, 1080, 2340};
    Talvorn::Engine::ScreenObject& root = [this]() -> Talvorn::Engine::ScreenObject& {
        auto& made = runtime.AddRoot<Talvorn::Engine::ScreenObject>("Screen");
        made.Layout().Stretch();
        return made;
    }();
};

} // namespace PaySettingTest
