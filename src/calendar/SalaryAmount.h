#pragma once

// A fixed pay amount for one shift: when specified it replaces the calculated pay. Kept with shift
// templates, with the side data of stamped events and in the older per-event pay list. It lives with the
// calendar records because the side data of an event carries one; the salary code builds on it.
//
// A missing amount (a null pointer here, a JSON null in a file) counts as not specified everywhere.

#include "json/Json.h"

namespace Marrowgate::Data {

class SalaryAmount {
public:
    bool m_IsSpecified = false;
    double m_SpecifiedAmount = 0.0;

    SalaryAmount() = default;
    SalaryAmount(bool specified, double amount) : m_IsSpecified(specified), m_SpecifiedAmount(amount) {}

    static SalaryAmount CreateUnSpecified() { return SalaryAmount(); }
    // Copies both fields when both are present.
    static void Copy(const SalaryAmount* src, SalaryAmount* dst);
    // When `b` is specified: `a` is specified with an equal amount (NaN equals NaN). Otherwise: `a` is not
    // specified.
    static bool CheckEqual(const SalaryAmount* a, const SalaryAmount* b);
    static bool CheckSpecified(const SalaryAmount* src) { return src != nullptr && src->m_IsSpecified; }

    bool isSpecified() const { return m_IsSpecified; }
    double specifiedAmount() const { return m_SpecifiedAmount; }
    void SetSpecifiedAmount(bool specified, double amount) {
        m_IsSpecified = specified;
        m_SpecifiedAmount = amount;
    }
    // Copies from `src`; a missing source clears both fields.
    void SetSpecifiedAmount(const SalaryAmount* src);

    MG_JSON_FIELDS(SalaryAmount, m_IsSpecified, m_SpecifiedAmount)
};

} // namespace Marrowgate::Data
