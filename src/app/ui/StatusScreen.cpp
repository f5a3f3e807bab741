/*
 * Lays out the report of how a start went and decides which page a scene gets once the boot has
 * ended. DrawnAppHooks returns two callbacks: one adds the dialog layer and two service objects,
 * the other picks a page from the outcome and the status flag. The status page is one of those
 * choices, and BuildStatusScene fills it from top to bottom with wrapped labels. Its texts are
 * fetched while it is built, so the page is a snapshot that does not follow later log lines.
 */
#include "app/ui/StatusScreen.h"

#include "app/StartupReport.h"
#include "app/ui/UiLanguage.h"
#include "app/ui/boot/BootErrorPage.h"
#include "app/ui/calendar/MainScreen.h"
#include "app/ui/firstsetup/LandingPage.h"
#include "app/ui/tutorial/TutorialManager.h"
#include "data/Database.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "frame/dialog/DrawnDialogWrapper.h"
#include "ui/Theme.h"

namespace Talvorn::App {

using namespace Engine;

namespace {

// The label belongs to the column; the returned reference lets a caller add to its style, as the
// bold lines do.
TextLabel& AddLine(ScreenObject& column, std::string name, const std::string& text, float size,
                   const Color& color) {
    auto& label = column.AddChild<TextLabel>(std::move(name));
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetWrap(true);
    return label;
}

// A report part drops its last line break: the column's spacing separates the parts.
std::string Trimmed(std::string text) {
    // All trailing breaks go, not just one: "a\n\n" becomes "a", while breaks inside the text
    // stay. The empty() test comes first because back() must not be called on an empty string,
    // which is what a text of breaks alone turns into.
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

} // namespace

std::string OutcomeHeadline(StartOutcome outcome) {
    switch (outcome) {
    case StartOutcome::Booted:
        return "Boot finished: every step succeeded.";
    case StartOutcome::FirstBoot:
        return "First start: every step succeeded and the save files were created.";
    case StartOutcome::BootFailed:
        return "The boot failed; the log below says where.";
    }
    // Reached only by a value outside the three cases, which gets an empty headline.
    return {};
}

// The labels appear in the order they are added here, so moving an AddLine call moves its part of
// the report.
void BuildStatusScene(Scene& scene, StartOutcome outcome, const StatusSource& source) {
    auto& root = scene.AddRoot<Image>("Status");
    root.Layout().Stretch();
    root.SetColor(Ui::Theme::Background);
    root.SetRaycastTarget(false);

    auto& scroll = root.AddChild<ScrollView>("Scroll");
    scroll.Layout().Stretch();
    scroll.SetColor(Ui::Theme::Background);
    auto& column = scroll.AddChild<VerticalLayoutGroup>("Column");
    column.padding = {60, 60, 120, 120};
    column.spacing = 36;
    column.forceExpandHeight = false;
    column.Layout().HangFromTop();
    scroll.SetContent(&column);

    const Color ink = Ui::Theme::TextPrimary;
    const Color muted = Ui::Theme::TextSecondary;
    AddLine(column, "Title", "Talvorn", 72, ink).SetBold(true);
    AddLine(column, "Outcome", OutcomeHeadline(outcome), 44,
            outcome == StartOutcome::BootFailed ? Color::Hex(0xC62828) : Color::Hex(0x0E7A6E))
        .SetBold(true);
    // Damaged save files replaced by defaults: said at the top, the details are in the data part below.
    if (outcome != StartOutcome::BootFailed && !Marrowgate::Data::Database::damagedSaveFiles().empty()) {
        // The outcome is tested before the list of damaged files, so after a failed boot the
        // database is not asked at all.
        AddLine(column, "Warning",
                "Some save files were damaged: copies of them were kept and defaults are used (see Data).",
                36, Color::Hex(0xB26A00))
            .SetBold(true);
    }
    AddLine(column, "Note",
            "This page shows what the start found (\"talvorn --status\"); without it the app opens the "
            "month calendar, and \"talvorn --gallery\" shows the toolkit.",
            36, muted);
    // Calling an unset std::function throws, hence the test; an unset source and one that returns
    // nothing both leave this part out.
    const std::string beforeBoot = source.beforeBoot ? source.beforeBoot() : std::string();
    if (!beforeBoot.empty()) {
        AddLine(column, "BeforeBoot", Trimmed(beforeBoot), 32, ink);
    }
    AddLine(column, "Services", Trimmed(FormatServicesReport()), 32, ink);
    // Only an unset log source is skipped; one that is set gets its label even when its text is
    // empty.
    if (source.log) {
        AddLine(column, "Log", Trimmed(source.log()), 28, muted);
    }
}

AppSceneHooks DrawnAppHooks(const StatusSource& status, bool statusPage) {
    AppSceneHooks hooks;
    hooks.addServices = [](ScreenObject& services) {
        // Dialogs asked for by any service are drawn over whatever screen is current.
        Marrowgate::Dialog::DrawnDialogWrapper::AddDialogLayer(*services.GetScene());
        // The first-use hints and cards of the screens.
        auto& tutorial = services.AddChild<Marrowgate::Tutorial::TutorialManager>(
            std::string(Marrowgate::Tutorial::TutorialManager::kObjectName));
        // UiLanguage is created here, after the tutorial manager, yet stands first in the returned
        // list. The pointers do not own: both objects are children of the services object.
        return std::vector<ScreenObject*>{&services.AddChild<UiLanguage>("UiLanguage"), &tutorial};
    };
    // The status source is captured by value because this callback outlives the call that received
    // the reference. Whatever the two functions inside it refer to must still exist when the page
    // is built.
    hooks.buildPage = [status, statusPage](Scene& scene, StartOutcome outcome) {
        // A failed boot has a page of its own, with retry and reset; a first start asks for the text
        // size before the month calendar shows.
        if (outcome == StartOutcome::BootFailed) {
            Marrowgate::Boot::BootErrorPage::AddTo(scene);
        } else if (statusPage) {
            // The flag is tested before FirstBoot, so with it set a first start shows the report
            // instead of the landing page. A failed boot has already been taken by the branch
            // above, whatever the flag says.
            BuildStatusScene(scene, outcome, status);
        } else if (outcome == StartOutcome::FirstBoot) {
            Marrowgate::FirstSetup::LandingPage::AddTo(scene);
        } else {
            Marrowgate::MonthCalendar::MainScreen::Build(scene);
        }
    };
    return hooks;
}

} // namespace Talvorn::App
