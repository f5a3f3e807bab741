#include "app/ui/GalleryScene.h"

#include "engine/render/InputField.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "host/HostTestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace Talvorn::App {
namespace {

using namespace Engine;
using Engine::Testing::HostedScreen;

TEST(GallerySceneTest, ShowsTheSampleKeyInEveryLanguage) {
    const auto texts = GalleryScene::SampleTexts(TALVORN_ASSETS_DIR);
    ASSERT_EQ(texts.size(), 19u);
    std::set<std::string> codes;
    for (const auto& [code, text] : texts) {
        codes.insert(code);
        EXPECT_FALSE(text.empty()) << code;
    }
    EXPECT_EQ(codes.size(), 19u);
    EXPECT_EQ(texts.front(), (std::pair<std::string, std::string>{"ja", "シフト設定"}));
}

TEST(GallerySceneTest, BuildsAndItsFieldAndListWork) {
    HostedScreen screen;
    GalleryScene::Register(screen.runtime, TALVORN_ASSETS_DIR);
    screen.runtime.LoadScene(GalleryScene::kSceneName);
    screen.host.Frames(3);
    auto* field = screen.runtime.FindObjectOfType<InputField>();
    auto* scroll = screen.runtime.FindObjectOfType<ScrollView>();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(scroll, nullptr);
    const ScreenRect& rect = field->Layout().screenRect;
    screen.host.Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
    EXPECT_TRUE(field->IsFocused());
    screen.host.Type("夜勤");
    EXPECT_EQ(field->Text(), "夜勤");
    const ScreenRect& list = scroll->Layout().screenRect;
    screen.host.Drag({540, list.Bottom() - 50}, {540, list.y + 50}, 0.3);
    screen.host.Wait(3.0);
    EXPECT_GT(scroll->Offset().y, 0.0f);
    EXPECT_FALSE(field->IsFocused()); // the press on the list ended the edit
}

} // namespace
} // namespace Talvorn::App
