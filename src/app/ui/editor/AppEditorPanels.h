#pragma once

// The event editor's rows open the app's own panels. Tests install panels of their own instead.

namespace Marrowgate::EventEditor {

// The period, repeat, reminder, calendar, colour, break, workplace and pay amount panels.
struct AppEditorPanels {
    static void Install();
};

} // namespace Marrowgate::EventEditor
