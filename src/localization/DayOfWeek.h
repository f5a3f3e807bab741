#pragma once

namespace Marrowgate::Localization {

// A weekday in the platform's numbering, 0 = Sunday ... 6 = Saturday (repeat rules count 1 = Sunday).
enum class DayOfWeek : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

} // namespace Marrowgate::Localization
