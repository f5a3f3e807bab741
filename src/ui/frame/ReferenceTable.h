#pragma once

#include "engine/Runtime.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Talvorn::Engine {
class ScreenObject;
}

namespace Talvorn::Ui {

// An ordered table of screen templates addressed by index: the parts a template screen (PreLoadable)
// builds itself from. A template is a builder function like the runtime's registered templates; the
// tables are registered by name for the whole process, so that a screen names the table it uses.
class ReferenceTable {
public:
    using Template = Engine::Runtime::TemplateBuilder;

    ReferenceTable() = default;
    explicit ReferenceTable(std::vector<Template> templates) : m_Templates(std::move(templates)) {}

    void Add(Template made) { m_Templates.push_back(std::move(made)); }
    std::size_t Count() const { return m_Templates.size(); }

    // Builds the template at `index` under `parent` (a root of the active scene of the current runtime
    // when null) and returns its root. An index out of range, a builder that throws or makes nothing:
    // logged, null.
    Engine::ScreenObject* Instantiate(std::size_t index, Engine::ScreenObject* parent) const;
    // The same, giving the new object's first T; null (and the new objects destroyed) when it has none.
    template <class T> T* Instantiate(std::size_t index, Engine::ScreenObject* parent) const {
        Engine::ScreenObject* root = Instantiate(index, parent);
        if (root == nullptr) {
            return nullptr;
        }
        if (T* found = root->GetInChildren<T>()) {
            return found;
        }
        DiscardWithoutType(index, *root);
        return nullptr;
    }

    // The process's tables by name: Register adds or replaces one, Unregister removes it, Find gives
    // it or null. Safe from any thread.
    static void Register(std::string name, std::shared_ptr<const ReferenceTable> table);
    static void Unregister(std::string_view name);
    static std::shared_ptr<const ReferenceTable> Find(std::string_view name);

private:
    static void DiscardWithoutType(std::size_t index, Engine::ScreenObject& root);

    std::vector<Template> m_Templates;
};

} // namespace Talvorn::Ui
