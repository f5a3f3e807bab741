#pragma once

// A frequency counter kept across starts: how many times something happened since it was last reset (the
// advertising steps use it to space out full-screen advertisements).

#include "json/Json.h"

namespace Marrowgate::Data {

class IntervalCounter {
public:
    int m_Count = 0;

    void Increment() { ++m_Count; }
    void Reset() { m_Count = 0; }

    bool operator==(const IntervalCounter&) const = default;
    MG_JSON_FIELDS(IntervalCounter, m_Count)
};

} // namespace Marrowgate::Data
