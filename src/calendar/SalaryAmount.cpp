/*
 * Copies and compares optional fixed pay amounts through pointers, where null stands for an
 * unspecified amount.
 */
#include "calendar/SalaryAmount.h"

#include <cmath>

namespace Marrowgate::Data {

void SalaryAmount::Copy(const SalaryAmount* src, SalaryAmount* dst) {
    if (src != nullptr && dst != nullptr) {
        *dst = *src;
    }
}

bool SalaryAmount::CheckEqual(const SalaryAmount* a, const SalaryAmount* b) {
    if (CheckSpecified(b)) {
        if (!CheckSpecified(a)) {
            return false;
        }
        // NaN never compares equal to itself, so without this test two such amounts would always
        // count as different.
        if (std::isnan(a->m_SpecifiedAmount) && std::isnan(b->m_SpecifiedAmount)) {
            return true;
        }
        return a->m_SpecifiedAmount == b->m_SpecifiedAmount;
    }
    // Two unspecified amounts are equal whatever their stored numbers are.
    return !CheckSpecified(a);
}

void SalaryAmount::SetSpecifiedAmount(const SalaryAmount* src) {
    if (src == nullptr) {
        SetSpecifiedAmount(false, 0.0);
    } else {
        SetSpecifiedAmount(src->m_IsSpecified, src->m_SpecifiedAmount);
    }
}

} // namespace Marrowgate::Data
