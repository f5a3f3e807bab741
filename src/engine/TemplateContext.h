#pragma once

#include "engine/Scene.h"
#include "engine/ScreenObject.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Talvorn::Engine {

// Handed to a template builder: it creates the template's single root object (under the parent the
// template is instantiated with, or as a root of the active scene) and the builder fills it in.
//
//     runtime.RegisterTemplate("Dialog", [](TemplateContext& context) {
//         auto& dialog = context.CreateRoot<DialogPanel>("Dialog");
//         dialog.AddChild<Label>("Title");
//     });
class TemplateContext {
public:
    TemplateContext(Scene& scene, ScreenObject* parent) : m_Scene(scene), m_Parent(parent) {}

    template <class T, class... Args> T& CreateRoot(std::string name, Args&&... args) {
        if (m_Root != nullptr) {
            throw std::logic_error("a template has exactly one root object");
        }
        T& root = m_Parent != nullptr ? m_Parent->AddChild<T>(std::move(name), std::forward<Args>(args)...)
                                      : m_Scene.AddRoot<T>(std::move(name), std::forward<Args>(args)...);
        m_Root = &root;
        return root;
    }

    ScreenObject* Parent() const { return m_Parent; }
    ScreenObject* Root() const { return m_Root; }

private:
    Scene& m_Scene;
    ScreenObject* m_Parent;
    ScreenObject* m_Root = nullptr;
};

} // namespace Talvorn::Engine
