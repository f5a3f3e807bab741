/*
 * Shows a page with a title, a status text and two buttons, and reports the result of each press
 * in the status text. AddTo builds the parts and stores references to them; Start then connects
 * the buttons and OnDestroy disconnects them. Clearing works directly on the cache folder through
 * the platform's file system, while the download button only changes the status. All wording goes
 * through Text, which looks it up anew at each call.
 */
#include "app/ui/boot/LoadingPage.h"

#include "app/ui/boot/NoticeButton.h"
#include "base/Log.h"
#include "engine/Scene.h"
#include "engine/render/TextLabel.h"
#include "platform/Environment.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

namespace Marrowgate::Boot {

using Talvorn::Engine::Ref;
using Talvorn::Engine::TextLabel;
using Talvorn::Ui::Button;
using Talvorn::Ui::Theme;

namespace {

Button& AddWideButton(Talvorn::Engine::ScreenObject& page, std::string name, float top,
                      std::string_view text) {
    // The margin is taken off both sides: a margin of 60, for example, would leave 960.
    const float width = 1080.0f - 2.0f * Theme::NoticeMargin;
    Button& button = Talvorn::Ui::Build(page).AddButton(
        std::move(name), {Theme::NoticeMargin, top, width, Theme::NoticeButtonHeight}, text);
    StyleNoticeButtonLabel(button);
    return button;
}

} // namespace

LoadingPage& LoadingPage::AddTo(Talvorn::Engine::Scene& scene) {
    auto& page = scene.AddRoot<LoadingPage>("LoadingPage");
    page.Layout().Stretch();
    page.SetColor(Theme::Background);
    page.SetRaycastTarget(false);

    const float width = 1080.0f - 2.0f * Theme::NoticeMargin;
    auto build = Talvorn::Ui::Build(page);
    TextLabel& title = build.AddLabel("Title", {Theme::NoticeMargin, Theme::NoticeTopSpace, width, 180},
                                      Text(kTitle), Talvorn::Ui::TextStyle::DialogTitle);
    title.SetFontSize(Theme::NoticeTitle.size);
    title.SetAlignment(TextLabel::HorizontalAlignment::Center);
    // The title ends 180 below the top space and this box starts at 220, which leaves a gap of 40.
    TextLabel& status =
        build.AddLabel("Status", {Theme::NoticeMargin, Theme::NoticeTopSpace + 220, width, 400}, "",
                       Talvorn::Ui::TextStyle::DialogMessage);
    status.SetFontSize(Theme::NoticeMessage.size);
    status.SetColor(Theme::TextSecondary);
    status.SetAlignment(TextLabel::HorizontalAlignment::Center);

    // The status box ends at 220 + 400 = 620 below the top space, so the first button starts 80
    // under it. Making the box taller means moving this too.
    const float downloadTop = Theme::NoticeTopSpace + 700;
    Button& download = AddWideButton(page, kDownloadButtonName, downloadTop, Text(kDownload));
    download.SetBackgroundColor(Theme::Accent);
    Button& clear = AddWideButton(page, kClearCacheButtonName,
                                  downloadTop + Theme::NoticeButtonHeight + Theme::NoticeButtonSpacing,
                                  Text(kClearCache));
    clear.SetBackgroundColor(Theme::GroupedBackground);
    clear.SetContentColor(Theme::NoticeDestructive);

    page.m_StatusText = Ref<TextLabel>::From(status);
    page.m_DownloadButton = Ref<Button>::From(download);
    page.m_ClearCacheButton = Ref<Button>::From(clear);
    return page;
}

// Looks the key up and falls back to the English text when the lookup gives an empty string or the
// null source's marker. The placeholder is filled afterwards, so table texts and English ones are
// treated alike.
std::string LoadingPage::Text(PageText text, std::string_view argument) {
    std::string found = Talvorn::Platform::TextSource::GetLocalizedString(text.key);
    if (found.empty() || found == Talvorn::Platform::NullTextSource::Null) {
        found = text.english;
    }
    // Only the first {0} is replaced, its 3 characters giving way to the argument: "Could not
    // clear the download cache: {0}" with "disk error" ends in "cache: disk error". With the
    // default empty argument the placeholder simply disappears.
    if (const std::size_t at = found.find("{0}"); at != std::string::npos) {
        found.replace(at, 3, argument);
    }
    return found;
}

std::string LoadingPage::DownloadCacheDirectory() {
    return Talvorn::Platform::CacheDirectory() + "/" + kDownloadCacheFolder;
}

void LoadingPage::Start() {
    if (Button* clear = m_ClearCacheButton.Get()) {
        clear->onClick = [this] { OnClickClearCache(); };
    }
    if (Button* download = m_DownloadButton.Get()) {
        download->onClick = [this] { OnClickDownload(); };
    }
}

// The handlers capture this, so they are removed before the page goes; a button that is still
// there must not call into it.
void LoadingPage::OnDestroy() {
    if (Button* clear = m_ClearCacheButton.Get()) {
        clear->onClick = nullptr;
    }
    if (Button* download = m_DownloadButton.Get()) {
        download->onClick = nullptr;
    }
}

// Each way through ends in one status text: no folder, removal failed, or removed. The folder is
// checked first so that an empty cache is reported as such and not as a fresh clearing.
void LoadingPage::OnClickClearCache() {
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    const std::string folder = DownloadCacheDirectory();
    if (!files.Exists(folder)) {
        ShowStatus(Text(kAlreadyEmpty));
        return;
    }
    // The status converts to false on failure; its message goes both to the log and, in place of
    // {0}, onto the page.
    if (const Talvorn::Platform::FsStatus status = files.RemoveTree(folder); !status) {
        Talvorn::Base::Log::Error("[LoadingPage.ClearCache] " + status.Message());
        ShowStatus(Text(kClearFailed, status.Message()));
        return;
    }
    Talvorn::Base::Log::Info("[LoadingPage.ClearCache] removed " + folder);
    ShowStatus(Text(kCleared));
}

// Touches neither files nor network; only the status text changes.
void LoadingPage::OnClickDownload() {
    ShowStatus(Text(kDownloadUnavailable));
}

// Gives an empty string when the label is gone, so callers need no check of their own.
std::string LoadingPage::StatusText() const {
    const TextLabel* status = m_StatusText.Get();
    return status != nullptr ? status->Text() : std::string();
}

void LoadingPage::ShowStatus(const std::string& text) {
    // Without a label the message is dropped, and the press has still done its work.
    if (TextLabel* status = m_StatusText.Get()) {
        status->SetText(text);
    }
}

} // namespace Marrowgate::Boot
