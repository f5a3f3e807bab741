// The downloadable-content page: clearing the download cache really deletes the folder (and nothing
// outside it), says what it did, and the download button says it is not built yet; its texts come from
// the text tables, in English while none is loaded.

#include "app/ui/boot/LoadingPage.h"

#include "engine/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextLabel.h"
#include "frame/DialogTestSupport.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "testing/SimulatedFileSystem.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

namespace {

using namespace Talvorn;
using Marrowgate::Boot::LoadingPage;

// Shows the downloadable-content page alone in a headless host, without the app's boot, and
// presses its buttons by their text. The page works on whatever file system, cache folder and text
// source are current, so a test puts its environment and text override in place before it builds a
// ShownLoadingPage. A tap acts at once: the files and the status can be checked right after it.
// The tests compare the page's own status with what the nodes show and with what is left on the
// disk.
struct ShownLoadingPage {
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};

    ShownLoadingPage() {
        runtime.RegisterScene("Loading", [](Engine::Scene& scene) { LoadingPage::AddTo(scene); });
        runtime.LoadScene("Loading");
        host.Frames(2);
    }
    ~ShownLoadingPage() {
        // Runs while the host still exists; the environment of the test was built earlier and so
        // also outlives this last tick.
        runtime.Quit();
        runtime.Tick();
    }
    // Reads through the result unchecked, so it may only be called while the scene is loaded, as
    // it is once the constructor has returned.
    LoadingPage& Page() { return *runtime.FindObjectOfType<LoadingPage>(); }
    bool TapText(std::string_view text) {
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        const auto targets = query.Targets(query.WithText(text));
        // The text has to lead to exactly one tappable node; none or several give false, and
        // nothing is pressed.
        if (targets.size() != 1) {
            return false;
        }
        host.Tap(targets.front().point);
        return true;
    }
    // Looks at the nodes on the canvas, while StatusText asks the page: checking both shows that
    // the status also reaches the screen.
    bool Shows(std::string_view text) {
        return !Engine::NodeQuery(runtime, host.CanvasSize()).WithText(text).empty();
    }
};

TEST(LoadingPage, ClearingTheDownloadCacheDeletesItsFolderAndSaysSo) {
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, (scratch / "data").string(), (scratch / "cache").string()};
    // Depends on the environment set just above: the cache folder with "DownloadedAssets" added.
    // Asked for earlier, it would name some other folder.
    const std::string folder = LoadingPage::DownloadCacheDirectory();
    EXPECT_EQ(folder, (scratch / "cache/DownloadedAssets").string());
    // Two levels of folders with a file at the bottom: a folder can only be removed when it is
    // empty, so the clearing has to work from the inside out.
    ASSERT_TRUE(files.CreateDirectories(folder + "/Emoji/apple"));
    ASSERT_TRUE(files.WriteFile(folder + "/Emoji/apple/sheet", "png"));
    // Sits beside the folder, in the same cache, to show that the deletion stops at its edge.
    ASSERT_TRUE(files.WriteFile((scratch / "cache/other").string(), "kept"));

    ShownLoadingPage shown;
    ASSERT_TRUE(shown.TapText("Clear download cache"));
    EXPECT_EQ(shown.Page().StatusText(), "The download cache was cleared.");
    EXPECT_TRUE(shown.Shows("The download cache was cleared."));
    EXPECT_FALSE(files.Exists(folder));
    EXPECT_TRUE(files.Exists((scratch / "cache/other").string()));

    // The folder is gone by now; a second clearing is not an error but gets an answer of its own.
    ASSERT_TRUE(shown.TapText("Clear download cache"));
    EXPECT_EQ(shown.Page().StatusText(), "The download cache is already empty.");
    // Not built yet: the tap says so instead of doing nothing.
    ASSERT_TRUE(shown.TapText("Download content"));
    EXPECT_TRUE(shown.Shows("Downloading content is not available yet in this version."));
}

TEST(LoadingPage, ACacheThatCannotBeDeletedIsReportedWithItsError) {
    Platform::SimulatedFileSystem files;
    Platform::ScopedEnvironment env{files, "/data", "/cache"};
    files.PutDurableFile("/cache/DownloadedAssets/sheet", "png");
    Platform::SimulatedFileSystem::Fault fault;
    // Only the removal of the file fails, so the page finds the folder but cannot empty it.
    fault.op = Platform::SimulatedFileSystem::Op::Unlink;
    fault.pathContains = "sheet";
    fault.error = EBUSY;
    files.InjectFault(fault);

    ShownLoadingPage shown;
    ASSERT_TRUE(shown.TapText("Clear download cache"));
    const std::string status = shown.Page().StatusText();
    EXPECT_TRUE(status.starts_with("Could not clear the download cache: ")) << status;
    // The reason after the colon has to name the file that held up the deletion.
    EXPECT_NE(status.find("/cache/DownloadedAssets/sheet"), std::string::npos) << status;
    EXPECT_TRUE(files.Contents("/cache/DownloadedAssets/sheet").has_value());
}

TEST(LoadingPage, EveryTextComesFromTheTablesOfTheLanguage) {
    Platform::SimulatedFileSystem files;
    Platform::ScopedEnvironment env{files, "/data", "/cache"};
    files.PutDurableFile("/cache/DownloadedAssets/sheet", "png");
    const auto japanese = std::make_shared<Marrowgate::Dialog::Testing::TableTexts>("ja");
    // In place before the page is built, since the page takes its texts from the current source.
    Platform::ScopedTextSourceOverride texts(japanese);

    ShownLoadingPage shown;
    for (const char* text :
         {"ダウンロードコンテンツ", "コンテンツをダウンロード", "ダウンロードキャッシュを削除"}) {
        EXPECT_TRUE(shown.Shows(text)) << text;
    }
    ASSERT_TRUE(shown.TapText("ダウンロードキャッシュを削除"));
    EXPECT_EQ(shown.Page().StatusText(), "ダウンロードキャッシュを削除しました。");
    ASSERT_TRUE(shown.TapText("ダウンロードキャッシュを削除"));
    EXPECT_EQ(shown.Page().StatusText(), "ダウンロードキャッシュはすでに空です。");
    ASSERT_TRUE(shown.TapText("コンテンツをダウンロード"));
    EXPECT_EQ(shown.Page().StatusText(), "このバージョンではまだコンテンツをダウンロードできません。");

    // The reason of a failure goes where the table puts it.
    files.PutDurableFile("/cache/DownloadedAssets/sheet", "png");
    // The first clearing deleted the file, so it was put back above; without it the page would
    // answer that the cache is already empty and never meet this fault.
    Platform::SimulatedFileSystem::Fault fault;
    fault.op = Platform::SimulatedFileSystem::Op::Unlink;
    fault.pathContains = "sheet";
    fault.error = EBUSY;
    files.InjectFault(fault);
    ASSERT_TRUE(shown.TapText("ダウンロードキャッシュを削除"));
    const std::string status = shown.Page().StatusText();
    // The fixed wording is compared up to the colon and the path is looked for on its own, so the
    // wording of the error between them is left open.
    EXPECT_TRUE(status.starts_with("ダウンロードキャッシュを削除できませんでした: ")) << status;
    EXPECT_NE(status.find("/cache/DownloadedAssets/sheet"), std::string::npos) << status;
}

TEST(LoadingPage, EveryLanguagesTextsFitTheirPlaces) {
    for (const char* language : {"da", "de", "en", "es", "fr", "hi", "id", "it", "ja", "ko", "nl", "pl",
                                 "pt-BR", "ru", "th", "tr", "vi", "zh-CN", "zh-TW"}) {
        SCOPED_TRACE(language);
        Platform::SimulatedFileSystem files;
        Platform::ScopedEnvironment env{files, "/data", "/cache"};
        const auto texts = std::make_shared<Marrowgate::Dialog::Testing::TableTexts>(language);
        // An empty table would let the test measure fallback texts and pass without having seen
        // the language.
        ASSERT_GT(texts->Size(), 0u);
        Platform::ScopedTextSourceOverride override(texts);
        ShownLoadingPage shown;
        // The longest status: the failure with a path as its reason.
        files.PutDurableFile("/cache/DownloadedAssets/sheet", "png");
        Platform::SimulatedFileSystem::Fault fault;
        fault.op = Platform::SimulatedFileSystem::Op::Unlink;
        fault.pathContains = "sheet";
        fault.error = EBUSY;
        files.InjectFault(fault);
        // Called directly because the button's text differs in each language; the frame after it
        // lays out the new status before it is measured.
        shown.Page().OnClickClearCache();
        shown.host.Frames(1);
        const auto labels = shown.Page().GetAllInChildren<Engine::TextLabel>(false);
        // Guards the loop below: with too few labels found it would pass while checking little or
        // nothing.
        ASSERT_GE(labels.size(), 4u) << "the title, the status and both buttons' labels";
        for (Engine::TextLabel* label : labels) {
            SCOPED_TRACE(label->Name() + " \"" + label->Text() + "\"");
            EXPECT_NE(label->Text(), "null");
            // A shortened text fits its width by being cut, so measuring cannot reveal it; Pango
            // has to be asked whether it put in an ellipsis.
            EXPECT_FALSE(pango_layout_is_ellipsized(label->PreparedLayout())) << "cut short";
            // Half a unit is allowed for rounding: in a place 40 high, a text of 40.4 passes and
            // one of 40.6 fails.
            EXPECT_LE(label->MeasureExtents().logicalHeight, label->Layout().rect.size.y + 0.5f)
                << "taller than its place";
        }
    }
}

} // namespace
