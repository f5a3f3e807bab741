#pragma once

// What plugin calls answer when no implementation of a class is installed: a device without calendars,
// accounts or widget. Access is NOT_DECIDED, lists are empty, new events get no identifier, date texts
// are "null" (as texts are before localisation is up), numbers use plain C-locale forms, and requests that
// would be answered by a callback are dropped (no callback ever comes). Used by Plugins::Create and as the
// default answers of the test fake.

#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/IGoogleDriveManager.h"
#include "platform/plugin/ISharedContainerManager.h"
#include "platform/plugin/ITALVORNWidget.h"
#include "platform/plugin/IUtil.h"

namespace Talvorn::Platform {

class UnavailableGoogleCalendar final : public IGoogleCalendar {
public:
    static constexpr std::string_view EmptyCalendarsJson = "{\"calendars\":[]}";
    static constexpr std::string_view EmptyEventsJson = "{\"events\":[]}";
    static constexpr std::string_view NullText = "null";

    int GetPermissionStatus() override { return PermissionNotDecided; }
    void RequestPermissions() override {}
    void ShowRejectedAlert(const std::string&, const std::string&, const std::string&) override {}
    std::string GetCalendarsJson(bool) override { return std::string(EmptyCalendarsJson); }
    std::string GetEventsJson(int, int, int, int, int, int, const std::string&) override {
        return std::string(EmptyEventsJson);
    }
    std::string SaveNewEvent(const std::string&) override { return {}; }
    void SaveModifiedEvent(const std::string&, const std::string&, bool) override {}
    void DeleteEvent(const std::string&, bool) override {}
    std::string GetDateStringd(int, int, int) override { return std::string(NullText); }
    std::string GetDateStringEEEE(int, int, int) override { return std::string(NullText); }
    std::string GetDateStringMMMd(int, int, int) override { return std::string(NullText); }
    std::string GetDateStringMMMMd(int, int, int) override { return std::string(NullText); }
    std::string GetDateStringMMMdEEE(int, int, int) override { return std::string(NullText); }
    std::string GetDateStringyyyyMMM(int, int, int) override { return std::string(NullText); }
    std::string GetDateStringMMMdEEEE(int, int, int) override { return std::string(NullText); }
    std::string GetDateStringyyyyMMMd(int, int, int) override { return std::string(NullText); }
    std::string GetDateStringyyyyMMddEEE(int, int, int) override { return std::string(NullText); }
    // 1 = Sunday ... 7 = Saturday; 0 for a date that does not exist.
    int GetWeekdayValue(int y, int m, int d) override;
    std::string GetLocalizedDayOfWeekString(int, bool) override { return std::string(NullText); }
    std::string GetLocalizedMonthSymbol(int) override { return std::string(NullText); }
};

class UnavailableUtil final : public IUtil {
public:
    std::string GetLocalizedDecimalPoint() override { return "."; }
    std::string GetLocalizedCurrencyUnit() override { return {}; }
    int GetLocalizedCurrencyMaximumFractionDigits() override { return 2; }
    // Two decimals ("1234.50").
    std::string GetLocalizedAmountString(double amount) override;
    // The value times 100 with "%" ("12.5%" for 0.125).
    std::string GetLocalizedPercentageString(double value) override;
    // Two decimals, a space and the code ("1234.50 EUR").
    std::string GetLocalizedAmountStringWithCurrencyCode(double amount, const std::string& isoCode) override;
    std::string GetLocalizedOrdinalNumberString(int number) override { return std::to_string(number); }
    std::string GetLocalizedDaysString(int days) override { return std::to_string(days); }
    void ShowShareSheet(const std::string&, const std::string&, const std::string&) override {}
    void ShowShareSheetWithImage(const std::string&, const std::string&, const std::string&,
                                 const std::string&) override {}
};

class UnavailableGoogleDriveManager final : public IGoogleDriveManager {
public:
    void MakeBackupNow(const std::string&, const std::string&) override {}
    void ShowDocumentPicker(const std::string&) override {}
};

class UnavailableSharedContainerManager final : public ISharedContainerManager {
public:
    void Save(const std::string&) override {}
};

class UnavailableTALVORNWidget final : public ITALVORNWidget {
public:
    void updateDisp() override {}
};

} // namespace Talvorn::Platform
