/*
 * Checks that a localized label shows the text its key has in the current text source, and that it
 * follows when source or key changes. Each test installs a table of texts, builds labels on a
 * hosted screen, then swaps the table or the key and reads the text back. A new source is read
 * after a frame or a reactivation, a new key at once.
 */
#include "ui/LocalizedLabel.h"

#include "calendar/FakeTextSource.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace Talvorn::Ui {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// Each call makes a separate source, so a language change here is a swap of the current source and
// not an edit of the old one.
std::shared_ptr<TalvornTest::FakeTextSource> Table(Texts texts) {
    return std::make_shared<TalvornTest::FakeTextSource>(std::move(texts));
}

TEST(LocalizedLabel, FollowsTheCurrentTextSourceAcrossALanguageChange) {
    Platform::ScopedTextSourceOverride english(Table({{"SAVE", "Save"}, {"CANCEL", "Cancel"}}));
    Engine::Testing::HostedScreen screen;
    auto build = Ui::Build(screen.root);
    auto& save = build.AddLocalizedLabel("Save", {0, 0, 400, 100}, "SAVE", TextStyle::RowTitle);
    auto& cancel = build.AddLocalizedLabel("Cancel", {0, 100, 400, 100}, "CANCEL", TextStyle::RowTitle);
    EXPECT_EQ(save.Text(), "Save") << "the text is there as soon as the label is";
    screen.host.Frames(1);

    // The swap itself touches no label; the frame that follows is what the checks rely on to bring
    // both texts up to date.
    Platform::TextSource::SetCurrent(Table({{"SAVE", "保存"}, {"CANCEL", "キャンセル"}}));
    screen.host.Frames(1);
    EXPECT_EQ(save.Text(), "保存");
    EXPECT_EQ(cancel.Text(), "キャンセル");

    // No frame runs between SetKey and the check: a new key has to be looked up within the call.
    save.SetKey("CANCEL");
    EXPECT_EQ(save.Text(), "キャンセル");
}

TEST(LocalizedLabel, AHiddenLabelCatchesUpWhenShownAgain) {
    Platform::ScopedTextSourceOverride english(Table({{"SAVE", "Save"}}));
    Engine::Testing::HostedScreen screen;
    auto& label =
        Ui::Build(screen.root).AddLocalizedLabel("Save", {0, 0, 400, 100}, "SAVE", TextStyle::RowTitle);
    screen.host.Frames(1);
    label.SetActive(false);
    // The table changes while the label is inactive, and no frame runs after SetActive(true), so
    // the label must read its text again on activation.
    Platform::TextSource::SetCurrent(Table({{"SAVE", "Speichern"}}));
    screen.host.Frames(1);
    label.SetActive(true);
    EXPECT_EQ(label.Text(), "Speichern");
}

TEST(LocalizedLabel, AnUnknownKeyShowsWhatTheSourceAnswers) {
    // The screen stands outside the inner scope so that the label outlives the override and can be
    // read once its table is gone.
    Engine::Testing::HostedScreen screen;
    {
        Platform::ScopedTextSourceOverride texts(Table({{"SAVE", "Save"}}));
        auto& label = Ui::Build(screen.root)
                          .AddLocalizedLabel("Missing", {0, 0, 400, 100}, "NO_SUCH_KEY", TextStyle::RowTitle);
        EXPECT_EQ(label.Text(), "null");
        label.SetKey("SAVE");
        EXPECT_EQ(label.Text(), "Save");
    }
    // Without any tables installed, every key reads "null".
    screen.host.Frames(1);
    EXPECT_EQ(dynamic_cast<LocalizedLabel*>(screen.root.Find("Missing"))->Text(),
              std::string(Platform::NullTextSource::Null));
}

} // namespace
} // namespace Talvorn::Ui
