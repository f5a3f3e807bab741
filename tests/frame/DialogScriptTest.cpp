#include "engine/host/ScriptDriver.h"
#include "frame/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace Marrowgate::Dialog {
namespace {

// A script answers a dialog the way a person does: it waits for the screen to settle, then taps.
TEST(DialogScript, WaitIdleWaitsForADialogToAppearSoItCanBeTappedByNameOrText) {
    Testing::DialogScreen screen;
    Talvorn::Engine::ScriptDriver script(screen.host, "");
    int deleted = 0;
    DialogWrapper::Current()->ShowDeleteShift([&] { ++deleted; });
    const std::string title = screen.texts->GetLocalizedString("DELETE_SHIFT_QUESTION");
    auto result = script.Run("wait-idle\nexpect-text " + title + "\ntap-name NegativeButton\nwait-idle\n" +
                             "expect-no-text " + title + "\n");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(deleted, 0);

    DialogWrapper::Current()->ShowDeleteShift([&] { ++deleted; });
    result =
        script.Run("wait-idle\ntap-text " + screen.texts->GetLocalizedString("DELETE") + "\nwait-idle\n");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(screen.OpenDialogs().empty());
}

} // namespace
} // namespace Marrowgate::Dialog
