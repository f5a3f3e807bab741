#pragma once

#include <string_view>

namespace Talvorn::Engine {

// How far a started step has come. Every step ends exactly once, in one of the three end states.
enum class StepStatus {
    Running,  // started and not yet ended
    Finished, // ran to its end
    Stopped,  // stopped through its handle, or its owner was destroyed
    Failed,   // an exception escaped it (logged as an error)
};

std::string_view StepStatusName(StepStatus status);

} // namespace Talvorn::Engine
