#pragma once

// Everything a pay computation reads besides the office itself: the events and public holidays, the side
// data of the events (shift and holiday markers, fixed amounts), the shift test, the day that "until today"
// is measured from and the currency's fraction digits. One context is made per request.

#include "calendar/Date.h"
#include "calendar/EventAdditionalDataLinker.h"
#include "calendar/EventContext.h"
#include "salary/ISalaryEventSource.h"

#include <memory>
#include <optional>

namespace Marrowgate::Data {

class SalaryCalculationContext {
public:
    // `additionalData` may be null (no event has side data). The shift test uses the current event context
    // unless one is set; today comes from the clock and the fraction digits from the native plugin unless
    // they are set.
    SalaryCalculationContext(ISalaryEventSource& source, const EventAdditionalDataLinker* additionalData)
        : m_Source(&source), m_AdditionalData(additionalData) {}

    ISalaryEventSource& source() const { return *m_Source; }
    const EventAdditionalDataLinker* additionalData() const { return m_AdditionalData; }

    void SetEventContext(std::shared_ptr<const IEventContext> context) {
        m_EventContext = std::move(context);
    }
    const IEventContext& eventContext() const;

    void SetToday(const Date& today) { m_Today = today; }
    // The fixed day, or the clock's today at the first call (kept, so that one request spanning midnight
    // measures every period from the same day).
    Date today() const;

    void SetFractionDigits(int digits) { m_FractionDigits = digits; }
    // The fixed number, or the currency's maximum fraction digits from the native plugin (asked once).
    int fractionDigits() const;

private:
    ISalaryEventSource* m_Source;
    const EventAdditionalDataLinker* m_AdditionalData;
    mutable std::shared_ptr<const IEventContext> m_EventContext;
    mutable std::optional<Date> m_Today;
    mutable std::optional<int> m_FractionDigits;
};

} // namespace Marrowgate::Data
