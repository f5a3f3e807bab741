#pragma once

#include "engine/ObjectId.h"

#include <cstddef>

namespace Talvorn::Engine {

class ScreenObject;

// Process-wide table from object id to the live object, the lookup behind Ref<T>. Every screen object
// registers itself on construction and leaves on destruction. Main thread only, like the objects.
class ObjectRegistry {
public:
    static ObjectId Register(ScreenObject* object);
    static void Unregister(ObjectId id);
    static ScreenObject* Find(ObjectId id);
    static std::size_t LiveCount();
};

} // namespace Talvorn::Engine
