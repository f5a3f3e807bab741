// The drawn app's dialogs: a question asked of the dialog service is drawn over the page the boot
// routed to, in the window's and the headless host's picture alike, and survives scene loads.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "frame/dialog/Dialog.h"
#include "frame/dialog/DrawnDialogWrapper.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvorn;

// Boots the app on an empty data folder as far as the first setup page, asks a question through
// the current dialog wrapper, loads other scenes beneath it and only then answers. The tap helper
// insists on exactly one target, so a second copy of the dialog would make it return false. The
// runtime lives in an inner block, so that the wrapper in force after its end can be compared with
// the one from before.
bool TapName(Engine::Runtime& runtime, Engine::HeadlessHost& host, std::string_view name) {
    Engine::NodeQuery query(runtime, host.CanvasSize());
    const auto targets = query.Targets(query.WithName(name));
    if (targets.size() != 1) {
        return false;
    }
    host.Tap(targets.front().point);
    return true;
}

TEST(AppDialogs, TheServiceDrawsItsDialogsOverTheCurrentPageAndAcrossSceneLoads) {
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    const std::string language = Engine::TextContext::Instance().Language();
    const auto before = Marrowgate::Dialog::DialogWrapper::Current();
    {
        Engine::Runtime runtime(Engine::ClockMode::Virtual);
        Engine::HeadlessHost host(runtime);
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        for (int frame = 0; frame < 600 && runtime.FindScene("FirstSetup") == nullptr; ++frame) {
            host.Frames(1);
        }
        ASSERT_NE(runtime.FindScene("FirstSetup"), nullptr);

        int answered = 0;
        // The counter goes up only when the callback runs, so a value of 1 after the tap shows
        // that the callback outlived both scene loads and ran once.
        Marrowgate::Dialog::DialogWrapper::Current()->ShowDiscardChanges([&] { ++answered; });
        host.Wait(0.5);
        // Searches anew at each call, so the counts below are never taken from an earlier list.
        const auto dialogs = [&] { return runtime.FindObjectsOfType<Marrowgate::Dialog::Dialog>(); };
        ASSERT_EQ(dialogs().size(), 1u);
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        ASSERT_FALSE(query.Visible().empty());
        // A result of 0 from rfind with position 0 means that the path starts with this prefix.
        // The last visible node is the one drawn on top.
        EXPECT_EQ(query.Visible().back().path.rfind("DialogLayer/", 0), 0u) << "drawn over the page";

        // Another scene comes; the question stays. Loading the boot scene again keeps one layer.
        runtime.LoadScene("Main");
        host.Frames(2);
        ASSERT_EQ(dialogs().size(), 1u);
        runtime.LoadScene(App::kBootScene);
        for (int frame = 0; frame < 600 && runtime.FindScene("Main") == nullptr; ++frame) {
            host.Frames(1);
        }
        EXPECT_EQ(runtime.FindObjectsOfType<Marrowgate::Dialog::DrawnDialogWrapper>().size(), 1u);
        ASSERT_TRUE(TapName(runtime, host, "PositiveButton"));
        EXPECT_EQ(answered, 1);

        // A count of one here also shows that the answered question has closed, since otherwise
        // there would be two.
        Marrowgate::Dialog::DialogWrapper::Current()->ShowDiskFull();
        host.Wait(0.5);
        EXPECT_EQ(dialogs().size(), 1u) << "the layer that stayed is still the service";
        runtime.Quit();
        runtime.Tick();
    }
    // The drawn layer took over as the current wrapper. Once its runtime is gone, the earlier one
    // must be back.
    EXPECT_EQ(Marrowgate::Dialog::DialogWrapper::Current(), before);
    Engine::TextContext::Instance().SetLanguage(language);
}

} // namespace
