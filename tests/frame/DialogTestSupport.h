#pragma once

// A headless screen with the dialog layer on it, the texts of one of the app's languages, and taps by
// name or by text the way a script makes them.

#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "frame/dialog/Dialog.h"
#include "frame/dialog/DrawnDialogWrapper.h"
#include "localization/LocalizeManager.h"
#include "platform/TextSource.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Marrowgate::Dialog::Testing {

// The texts of one language table of the app's assets (dates are not needed here).
class TableTexts final : public Talvorn::Platform::ITextSource {
public:
    explicit TableTexts(const std::string& language) {
        std::ifstream file(std::string(TALVORN_ASSETS_DIR) + "/Localize/" + language + ".json");
        std::stringstream json;
        json << file.rdbuf();
        if (auto table = Localization::LocalizeManager::ParseTable(json.str())) {
            for (const auto& pair : table->m_Datas) {
                // The tables write a line break as backslash and "n".
                std::string text = pair.value;
                for (std::size_t at = text.find("\\n"); at != std::string::npos;
                     at = text.find("\\n", at + 1)) {
                    text.replace(at, 2, "\n");
                }
                m_Texts[pair.key] = std::move(text);
            }
        }
    }
    std::string GetLocalizedString(std::string_view key) const override {
        const auto found = m_Texts.find(key);
        return found != m_Texts.end() ? found->second : "null";
    }
    std::string GetDateString(int, int, int, std::string_view) const override { return "null"; }
    std::string GetLocalizedDayOfWeekString(int, bool) const override { return "null"; }
    std::string GetLocalizedMonthSymbol(int) const override { return "null"; }
    std::size_t Size() const { return m_Texts.size(); }

private:
    std::map<std::string, std::string, std::less<>> m_Texts;
};

struct DialogScreen {
    explicit DialogScreen(const std::string& language = "en")
        : texts(std::make_shared<TableTexts>(language)), textOverride(texts), host(runtime),
          wrapper(&DrawnDialogWrapper::AddDialogLayer(runtime.ActiveScene())) {
        host.Frames(1);
    }

    Talvorn::Engine::NodeQuery Query() { return Talvorn::Engine::NodeQuery(runtime, host.CanvasSize()); }

    // Taps the one interactable match of a name path or a text; false when there is not exactly one.
    bool TapName(std::string_view path) {
        return TapOne(Query(), [&](auto& q) { return q.WithName(path); });
    }
    bool TapText(std::string_view text) {
        return TapOne(Query(), [&](auto& q) { return q.WithText(text); });
    }
    bool ShowsText(std::string_view text) { return !Query().WithText(text).empty(); }

    // Frames enough for a dialog to settle and finish its animation.
    void Settle() { host.Wait(0.5); }

    std::vector<Dialog*> OpenDialogs() { return runtime.FindObjectsOfType<Dialog>(); }

    std::shared_ptr<TableTexts> texts;
    Talvorn::Platform::ScopedTextSourceOverride textOverride;
    Talvorn::Engine::Runtime runtime{Talvorn::Engine::ClockMode::Virtual};
    Talvorn::Engine::HeadlessHost host;
    DrawnDialogWrapper* wrapper;

private:
    template <class F> bool TapOne(Talvorn::Engine::NodeQuery query, F&& find) {
        const auto targets = query.Targets(find(query));
        if (targets.size() != 1) {
            return false;
        }
        host.Tap(targets.front().point);
        return true;
    }
};

} // namespace Marrowgate::Dialog::Testing
