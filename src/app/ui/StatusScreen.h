#pragma once

// The page the window shows after the boot with --status, in place of the month calendar: how the boot
// ended, then the same account of the start that the headless start prints, in a scrolling column.

#include "app/AppScenes.h"
#include "engine/Scene.h"

#include <functional>
#include <string>

namespace Talvorn::App {

// Where the page's texts come from, asked when the page is built.
struct StatusSource {
    // The environment and the save files as they were before the boot (see StartupReport.h).
    std::function<std::string()> beforeBoot;
    // The log of the start so far.
    std::function<std::string()> log;
};

// The heading line of an outcome ("Boot finished: every step succeeded." ...).
std::string OutcomeHeadline(StartOutcome outcome);

void BuildStatusScene(Engine::Scene& scene, StartOutcome outcome, const StatusSource& source);

// The app as it draws: drawn text in the language of the loaded tables, the drawn dialogs over every
// scene, the month calendar for the scenes a successful boot routes to (the status page instead when
// `statusPage` is set, as `--status` and the report ask), and the boot error page for a failed one.
AppSceneHooks DrawnAppHooks(const StatusSource& status, bool statusPage = false);

} // namespace Talvorn::App
