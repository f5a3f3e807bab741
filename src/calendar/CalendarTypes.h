#pragma once

// The platform's date-time types as the calendar model names them.

#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace Marrowgate::Data {

using DateTime = Talvorn::platform::DateTime;
using TimeSpan = Talvorn::platform::TimeSpan;

} // namespace Marrowgate::Data
