#pragma once

// The languages the app has text tables for, with their stored numbers.

namespace Marrowgate::Localization {

enum class eLanguage : int {
    en = 0,
    es = 1,
    de = 2,
    fr = 3,
    pt = 4,
    ru = 5,
    zh_Hans = 6,
    zh_Hant = 7,
    ja = 8,
    ko = 9,
    nl = 10,
    it = 11,
    da = 12,
    pl = 13,
    th = 14,
    vi = 15,
    id = 16,
    hi = 17,
    tr = 18,
};

} // namespace Marrowgate::Localization
