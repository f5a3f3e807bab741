#pragma once

// Texts, clock, disk and dialog service for the store's tests.

#include "data/dialog/HeadlessDialogWrapper.h"
#include "platform/Clock.h"
#include "platform/ScopedEnvironment.h"
#include "platform/TextSource.h"
#include "testing/SimulatedFileSystem.h"

#include <fmt/format.h>
#include <memory>
#include <string>

namespace DataTest {

// Every key answers "<KEY>", except the few texts with a placeholder; dates answer "yyyyMMMd:2024/3/5".
class KeyEchoTextSource final : public Talvorn::Platform::ITextSource {
public:
    std::string GetLocalizedString(std::string_view key) const override {
        if (key == "Q_RESTORE_WITH_BACKUP") {
            return "Restore the backup of {0}?";
        }
        if (key == "PLEASE_ACTIVATE") {
            return "Please turn on {0}.";
        }
        return fmt::format("<{}>", key);
    }
    std::string GetDateString(int year, int month, int day, std::string_view format) const override {
        return fmt::format("{}:{}/{}/{}", format, year, month, day);
    }
    std::string GetLocalizedDayOfWeekString(int weekday, bool) const override {
        return fmt::format("dow{}", weekday);
    }
    std::string GetLocalizedMonthSymbol(int month) const override { return fmt::format("month{}", month); }
};

// Installs the echoing texts and a headless dialog service for the lifetime of the object.
struct ScopedDialogs {
    std::shared_ptr<Marrowgate::Dialog::HeadlessDialogWrapper> dialogs =
        std::make_shared<Marrowgate::Dialog::HeadlessDialogWrapper>();
    Talvorn::Platform::ScopedTextSourceOverride texts{std::make_shared<KeyEchoTextSource>()};
    Marrowgate::Dialog::ScopedDialogWrapperOverride service{dialogs};
};

// A simulated disk with the data directory "/data".
struct SimulatedDataDirectory {
    SimulatedDataDirectory() { fs.CreateDirectories("/data"); }
    Talvorn::Platform::SimulatedFileSystem fs;
    Talvorn::Platform::ScopedEnvironment env{fs, "/data"};
};

} // namespace DataTest
