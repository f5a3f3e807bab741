#pragma once

// Paid once a month: each pay period closes on the closing day, and is paid `m_PaydayTiming` months later
// on the payday.

#include "calendar/CalendarConstant.h"
#include "salary/ISalarySetting.h"

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class MonthlySalarySetting : public ISalarySetting {
public:
    static constexpr int MaxPaydayTiming = 2;

    MonthlySalarySetting() = default;
    MonthlySalarySetting(int closingDate, int paydayTiming, int paydayDate)
        : m_ClosingDate(closingDate), m_PaydayTiming(paydayTiming), m_PaydayDate(paydayDate) {}

    std::vector<Date> GetPaydays(int year, int month) const override;
    // Throws std::out_of_range ("給料支払いタイミングの値が異常です:<timing>") for a timing outside 0..2.
    std::optional<Period> GetCalcuratePeriod(const Date& payday) const override;
    std::string GetPaydayString() const override;
    std::string GetClosingDateString() const override;

    // The localised END_OF_MONTH text for 32, else the device-locale day text.
    static std::string GetDateString(int day);

    int closingDate() const { return m_ClosingDate; }
    void SetClosingDate(int day) { m_ClosingDate = day; }
    int paydayTiming() const { return m_PaydayTiming; }
    void SetPaydayTiming(int timing) { m_PaydayTiming = timing; }
    int paydayDate() const { return m_PaydayDate; }
    void SetPaydayDate(int day) { m_PaydayDate = day; }

    bool IsEqual(const MonthlySalarySetting& other) const {
        return m_ClosingDate == other.m_ClosingDate && m_PaydayTiming == other.m_PaydayTiming &&
               m_PaydayDate == other.m_PaydayDate;
    }
    std::string Description() const;

    MG_JSON_FIELDS(MonthlySalarySetting, m_ClosingDate, m_PaydayTiming, m_PaydayDate)

private:
    int m_ClosingDate = CalendarConstant::END_OF_MONTH;
    int m_PaydayTiming = 1;
    int m_PaydayDate = 8;
};

} // namespace Marrowgate::Data
