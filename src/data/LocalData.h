#pragma once

// This device's data (save file "LocalData.json"; also part of the backup document): shift templates and
// offices, day background colours, per-event side data, tutorial progress, and version and time
// bookkeeping. Callers save the file after each change.

#include "calendar/BackgroundColorInfo.h"
#include "calendar/EventAdditionalDataLinker.h"
#include "calendar/LocalEventColorInfo.h"
#include "data/TutorialInfo.h"
#include "salary/Office.h"
#include "salary/SalaryAmountLinker.h"
#include "salary/Shift.h"
#include "savedata/ISaveData.h"

#include "json/Json.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class LocalData : public SaveData::ISaveData {
public:
    static constexpr std::string_view DefaultVersion = "DefaultVersion";

    // Kept as stored; nothing counts it.
    int bootCount = 0;
    // First use, local date-time in ticks.
    std::int64_t startUsingAppTicks = 0;
    // Last review request, ticks.
    std::int64_t requestReviewTicks = 0;
    // Version text of the app that last started.
    std::string appVersion = std::string(DefaultVersion);
    bool showUpgradeIcon = false;
    TutorialInfo tutorialInfo;
    std::vector<LocalEventColorInfo> eventColorInfos;
    std::vector<BackgroundColorInfo> backgroundColorInfos;
    std::vector<Shift> shifts;
    std::vector<Office> offices;
    // Older per-event pay list; kept as read.
    std::vector<SalaryAmountLinker> salaryAmountLinkers;

    std::int64_t revision() const override { return m_Revision; }
    void IncrementRevision() override { m_Revision = SaveData::NextRevision(m_Revision); }
    void SetRevision(std::int64_t revision) { m_Revision = revision; }

    EventAdditionalDataLinker& eventAdditionalDataLinker() { return m_EventAdditionalDataLinker; }
    const EventAdditionalDataLinker& eventAdditionalDataLinker() const { return m_EventAdditionalDataLinker; }

    // ----- Shifts and offices (user's order)
    std::vector<Shift>& GetAllShifts() { return shifts; }
    std::vector<Office>& GetAllOffices() { return offices; }
    void AddNewShift(const Shift& shift) { shifts.push_back(shift); }
    // Appends; an office with an empty name or the name of an existing office is refused (false), since
    // the name is what links shifts and stamped events to it.
    bool AddNewOffice(const Office& office);
    // Removes that element (by identity); false when it is not one of ours.
    bool DeleteShift(const Shift& shift);
    // Removes that element and every shift of that office. Stamped events are not touched.
    bool DeleteOffice(const Office& office);
    // The first office, or nullptr.
    Office* GetDefaultOffice() { return offices.empty() ? nullptr : &offices.front(); }
    bool CheckDuplicateOfficeName(std::string_view name) const;
    // Element i of `indexes` is the old position of the element that goes to position i. Only a full
    // permutation is applied (anything else would drop or repeat elements); true when the order changed.
    bool SortShiftsWithIndexes(const std::vector<int>& indexes);
    bool SortOfficesWithIndexes(const std::vector<int>& indexes);
    // The first-run setup has not been done.
    bool NeedShiftSetup() const { return offices.empty(); }

    // ----- Day background colours
    // The colour of the first entry for that date, or COLOR_ID_NULL and false.
    bool GetBackgroundColor(int year, int month, int day, int& colorId) const;
    // Changes the first entry for that date, or adds one.
    void SetBackgroundColor(int year, int month, int day, int colorId);
    // Removes every entry for that date, so that the day is really cleared (after a time-zone move two
    // entries can fall on one day).
    void ClearBackgroundColor(int year, int month, int day);

    // The first older colour entry of the event, or nullptr (also for an empty id).
    const LocalEventColorInfo* GetLocalEventColor(std::string_view eventId) const;

    // ----- Version bookkeeping
    bool IsFirstBootVersion() const { return appVersion == DefaultVersion; }
    // The first three characters of a five-character version ("3.5.1" gives "3.5"), else the whole text.
    std::string GetVersionString() const;
    // The stored version as a decimal number; 0 when empty, "DefaultVersion" or not a number.
    float GetSavedVersion() const;
    // The running version is newer than the stored one (see AppVersion); never when the running version
    // text is not a version.
    bool IsVersionUp() const;
    void SetCurrentAppVersion();
    void SetShowUpgrade(bool show) { showUpgradeIcon = show; }
    bool GetShowUpgrade() const { return showUpgradeIcon; }

    // ----- Time bookkeeping
    void ResetStartUsingAppTicks();
    // Days, with fraction, from the first use to now.
    double GetTotalDaysFromUsingApp() const;
    std::int64_t GetRequestReviewTicks() const { return requestReviewTicks; }
    void ResetRequestReviewTicks();

    // Same persisted text.
    bool operator==(const LocalData& other) const;

    MG_JSON_FIELDS(LocalData, m_Revision, bootCount, startUsingAppTicks, requestReviewTicks, appVersion,
                   showUpgradeIcon, tutorialInfo, eventColorInfos, backgroundColorInfos, shifts, offices,
                   salaryAmountLinkers, m_EventAdditionalDataLinker)

private:
    std::int64_t m_Revision = 0;
    EventAdditionalDataLinker m_EventAdditionalDataLinker;
};

} // namespace Marrowgate::Data
