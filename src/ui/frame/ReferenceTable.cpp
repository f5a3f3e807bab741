/*
 * Builds templates by index and keeps the process-wide map of tables by name. Instantiate picks a
 * runtime and scene, runs the builder inside a build scope and turns a bad index, a missing
 * runtime or a standard exception into a logged null. Register, Unregister and Find each hold the
 * registry's mutex for their whole body.
 */
#include "ui/frame/ReferenceTable.h"

#include "base/Log.h"
#include "engine/ScreenObject.h"
#include "engine/TemplateContext.h"

#include <exception>
#include <map>
#include <mutex>

namespace Talvorn::Ui {

namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparator lets a string_view be looked up without making a std::string
    // first.
    std::map<std::string, std::shared_ptr<const ReferenceTable>, std::less<>> tables;
};

Registry& TheRegistry() {
    // Created on the first call, which the language makes thread-safe, so tables can be registered
    // during static initialisation too.
    static Registry registry;
    return registry;
}

} // namespace

Engine::ScreenObject* ReferenceTable::Instantiate(std::size_t index, Engine::ScreenObject* parent) const {
    // With 3 templates, 0 to 2 pass and 3 is refused; the index is unsigned, so no lower check is
    // needed.
    if (index >= m_Templates.size()) {
        Base::Log::Error("[ReferenceTable.Instantiate] Index " + std::to_string(index) +
                         " is out of range (" + std::to_string(m_Templates.size()) + " templates).");
        return nullptr;
    }
    // A parent decides the runtime, even when another one is current; the current one serves only
    // parentless builds.
    Engine::Runtime* runtime = parent != nullptr ? &parent->GetRuntime() : Engine::Runtime::Current();
    if (runtime == nullptr) {
        Base::Log::Error("[ReferenceTable.Instantiate] No runtime to build template " +
                         std::to_string(index) + " in.");
        return nullptr;
    }
    // A parent that is in no scene gives null here, and the next line then falls back to the
    // active scene.
    Engine::Scene* scene = parent != nullptr ? parent->GetScene() : &runtime->ActiveScene();
    Engine::TemplateContext context(scene != nullptr ? *scene : runtime->ActiveScene(), parent);
    {
        // The new objects awake once the whole template is built, as with the runtime's templates.
        Engine::Runtime::BuildScope build(*runtime);
        try {
            m_Templates[index](context);
        } catch (const std::exception& error) {
            Base::Log::Error("[ReferenceTable.Instantiate] Building template " + std::to_string(index) +
                             " failed: " + error.what());
            // Removes what the builder had made before it threw, so that no half-built template
            // stays in the tree.
            Engine::ScreenObject::Destroy(context.Root());
            return nullptr;
        }
    }
    if (context.Root() == nullptr) {
        Base::Log::Error("[ReferenceTable.Instantiate] Template " + std::to_string(index) +
                         " created no object.");
    }
    return context.Root();
}

void ReferenceTable::DiscardWithoutType(std::size_t index, Engine::ScreenObject& root) {
    Base::Log::Error("[ReferenceTable.Instantiate] Template " + std::to_string(index) +
                     " has no object of the asked type.");
    Engine::ScreenObject::Destroy(root);
}

void ReferenceTable::Register(std::string name, std::shared_ptr<const ReferenceTable> table) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.tables[std::move(name)] = std::move(table);
}

void ReferenceTable::Unregister(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.tables.find(name); found != registry.tables.end()) {
        registry.tables.erase(found);
    }
}

std::shared_ptr<const ReferenceTable> ReferenceTable::Find(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.tables.find(name);
    // The shared pointer is copied under the lock, so a caller's table stays alive even if it is
    // replaced or unregistered afterwards.
    return found != registry.tables.end() ? found->second : nullptr;
}

} // namespace Talvorn::Ui
