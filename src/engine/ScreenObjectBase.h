#pragma once

#include "engine/Runtime.h"
#include "engine/ScreenObject.h"

#include <stdexcept>
#include <string_view>

namespace Talvorn::Engine {

// The base of the app's own screen objects. It adds the helpers that screens share to the plain node.
class ScreenObjectBase : public ScreenObject {
public:
    // Builds the template at `path` under `parent` (or as a root of the active scene when null),
    // keeping its local layout, and returns its first object of type T; null when that fails (the
    // runtime logs why). Uses the parent's runtime, or Runtime::Current() without a parent.
    template <class T> static T* InstantiateWithParent(std::string_view path, ScreenObject* parent) {
        Runtime* runtime = parent != nullptr ? &parent->GetRuntime() : Runtime::Current();
        if (runtime == nullptr) {
            throw std::logic_error("InstantiateWithParent needs a live runtime");
        }
        return runtime->Instantiate<T>(path, parent);
    }
};

} // namespace Talvorn::Engine
