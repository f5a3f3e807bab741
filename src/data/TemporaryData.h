#pragma once

// Small counters and flags of this device, in their own save file. Not part of the backup document: a
// restore keeps them as they are.

#include "data/IntervalCounter.h"
#include "savedata/ISaveData.h"

#include "json/Json.h"
#include <cstdint>

namespace Marrowgate::Data {

class TemporaryData : public SaveData::ISaveData {
public:
    std::int64_t revision() const override { return m_Revision; }
    void IncrementRevision() override { m_Revision = SaveData::NextRevision(m_Revision); }

    IntervalCounter& interstitialOnCalculateSalary() { return m_InterstitialOnCalculateSalary; }
    const IntervalCounter& interstitialOnCalculateSalary() const { return m_InterstitialOnCalculateSalary; }
    bool fontSizeSetting() const { return m_FontSizeSetting; }

    bool operator==(const TemporaryData& other) const {
        return m_Revision == other.m_Revision &&
               m_InterstitialOnCalculateSalary == other.m_InterstitialOnCalculateSalary &&
               m_FontSizeSetting == other.m_FontSizeSetting;
    }

    MG_JSON_FIELDS(TemporaryData, m_Revision, m_InterstitialOnCalculateSalary, m_FontSizeSetting)

private:
    std::int64_t m_Revision = 0;
    IntervalCounter m_InterstitialOnCalculateSalary;
    bool m_FontSizeSetting = false;
};

} // namespace Marrowgate::Data
