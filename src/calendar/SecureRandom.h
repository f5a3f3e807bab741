#pragma once

// SecureRandom lives in base now; this keeps the desktop calendar store building under its old name until
// its own includes move.

#include "base/SecureRandom.h"

namespace Marrowgate::Util {
using Talvorn::Base::SecureRandom;
} // namespace Marrowgate::Util
