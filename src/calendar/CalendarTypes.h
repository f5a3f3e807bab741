#pragma once

// The platform's date-time types as the calendar model names them.

#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace Marrowgate::Data {

using DateTime = Talvorn::Platform::DateTime;
using TimeSpan = Talvorn::Platform::TimeSpan;

} // namespace Marrowgate::Data
