/*
 * Implements the edits and lookups on this device's record, which work directly on its public
 * vectors by linear search. Where a date or event id has several entries, lookups take the first,
 * so list order matters. Nothing here saves the record or raises its revision; that is left to the
 * caller. The version methods compare the stored text with the running app, and the time methods
 * take local time from the replaceable Clock.
 */
#include "data/LocalData.h"

#include "base/Reorder.h"
#include "data/AppVersion.h"
#include "data/GlobalConstant.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cstddef>

namespace Marrowgate::Data {

using Talvorn::Platform::Clock;

namespace {

// Compares addresses, not contents: an equal copy is not found, while of two equal elements
// exactly the one passed in goes. After a successful erase the caller's reference no longer names
// the removed element.
template <class T> bool EraseByIdentity(std::vector<T>& list, const T& element) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&element](const T& own) { return &own == &element; });
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

DateTime FromStoredTicks(std::int64_t ticks) {
    // Stored ticks come from a file and may hold any number; clamping keeps them in DateTime's
    // range, so -5 becomes 0.
    return DateTime::FromTicks(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks));
}

} // namespace

bool LocalData::AddNewOffice(const Office& office) {
    if (office.name.empty() || CheckDuplicateOfficeName(office.name)) {
        return false;
    }
    offices.push_back(office);
    return true;
}

bool LocalData::DeleteShift(const Shift& shift) {
    return EraseByIdentity(shifts, shift);
}

bool LocalData::DeleteOffice(const Office& office) {
    // The office is gone from the list (and the reference with it) before its shifts are matched.
    const Office removed = office;
    // This comes before the shifts are touched, so an office that is not an element of the list
    // leaves everything unchanged.
    if (!EraseByIdentity(offices, office)) {
        return false;
    }
    std::erase_if(shifts, [&removed](const Shift& shift) { return removed.IsMyShift(shift); });
    return true;
}

bool LocalData::CheckDuplicateOfficeName(std::string_view name) const {
    return std::any_of(offices.begin(), offices.end(),
                       [name](const Office& office) { return office.name == name; });
}

bool LocalData::SortShiftsWithIndexes(const std::vector<int>& indexes) {
    // With shifts A, B, C, the indexes {2, 0, 1} give C, A, B.
    return Talvorn::Base::ReorderByPermutation(shifts, indexes);
}

bool LocalData::SortOfficesWithIndexes(const std::vector<int>& indexes) {
    return Talvorn::Base::ReorderByPermutation(offices, indexes);
}

bool LocalData::GetBackgroundColor(int year, int month, int day, int& colorId) const {
    for (const BackgroundColorInfo& info : backgroundColorInfos) {
        if (info.IsSameDate(year, month, day)) {
            colorId = info.colorID();
            return true;
        }
    }
    // The output is written on a miss too, so callers never keep a stale colour.
    colorId = GlobalConstant::COLOR_ID_NULL;
    return false;
}

void LocalData::SetBackgroundColor(int year, int month, int day, int colorId) {
    for (BackgroundColorInfo& info : backgroundColorInfos) {
        if (info.IsSameDate(year, month, day)) {
            // Only the first entry changes, which is also the one GetBackgroundColor reads; later
            // entries for the same date stay as they are.
            info.SetColorID(colorId);
            return;
        }
    }
    backgroundColorInfos.emplace_back(year, month, day, colorId);
}

void LocalData::ClearBackgroundColor(int year, int month, int day) {
    std::erase_if(backgroundColorInfos,
                  [&](const BackgroundColorInfo& info) { return info.IsSameDate(year, month, day); });
}

const LocalEventColorInfo* LocalData::GetLocalEventColor(std::string_view eventId) const {
    if (eventId.empty()) {
        return nullptr;
    }
    for (const LocalEventColorInfo& info : eventColorInfos) {
        if (info.eventID == eventId) {
            return &info;
        }
    }
    return nullptr;
}

std::string LocalData::GetVersionString() const {
    // Length alone decides: "10.2.1" has six characters and is returned whole.
    return appVersion.size() == 5 ? appVersion.substr(0, 3) : appVersion;
}

float LocalData::GetSavedVersion() const {
    if (appVersion.empty() || IsFirstBootVersion()) {
        return 0.0f;
    }
    return AppVersion::ParseDecimal(GetVersionString()).value_or(0.0f);
}

bool LocalData::IsVersionUp() const {
    const auto running = AppVersion::Parse(AppVersion::Current());
    if (!running) {
        return false;
    }
    // A stored text that is no version (never set, damaged) counts as the oldest one.
    const auto saved = AppVersion::Parse(appVersion).value_or(std::vector<long long>{0});
    // A negative result means the stored version is older. Ask this before SetCurrentAppVersion,
    // which overwrites the stored text with the running version.
    return AppVersion::Compare(saved, *running) < 0;
}

void LocalData::SetCurrentAppVersion() {
    appVersion = AppVersion::Current();
}

void LocalData::ResetStartUsingAppTicks() {
    startUsingAppTicks = Clock::Current()->NowLocal().Ticks();
}

double LocalData::GetTotalDaysFromUsingApp() const {
    // Both times are local, so the result is negative if the clock now reads earlier than the
    // stored start.
    return (Clock::Current()->NowLocal() - FromStoredTicks(startUsingAppTicks)).TotalDays();
}

void LocalData::ResetRequestReviewTicks() {
    requestReviewTicks = Clock::Current()->NowLocal().Ticks();
}

bool LocalData::operator==(const LocalData& other) const {
    // Compares just the fields listed in MG_JSON_FIELDS. These include the revision, so records
    // that differ only there are unequal; a new member counts only once it is listed.
    return Json::Serialize(*this) == Json::Serialize(other);
}

} // namespace Marrowgate::Data
