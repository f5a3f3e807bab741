/*
 * Hands out ids from a counter and maps each to its live object until Unregister erases it. The
 * counter only rises, so an erased id finds nothing.
 */
#include "engine/ObjectRegistry.h"

#include <unordered_map>

namespace Talvorn::Engine {

namespace {

struct RegistryState {
    std::unordered_map<ObjectId, ScreenObject*> objects;
    ObjectId nextId = 1;
};

// Built on first use, so an object registered during static initialization finds the table ready.
RegistryState& State() {
    static RegistryState state;
    return state;
}

} // namespace

ObjectId ObjectRegistry::Register(ScreenObject* object) {
    RegistryState& state = State();
    ObjectId id = state.nextId++;
    state.objects.emplace(id, object);
    return id;
}

void ObjectRegistry::Unregister(ObjectId id) {
    State().objects.erase(id);
}

ScreenObject* ObjectRegistry::Find(ObjectId id) {
    if (id == kNoObject) {
        return nullptr;
    }
    const auto& objects = State().objects;
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
}

std::size_t ObjectRegistry::LiveCount() {
    return State().objects.size();
}

} // namespace Talvorn::Engine
