#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/Step.h"
#include "engine/StepHandle.h"
#include "ui/frame/ReferenceTable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Talvorn::Ui {

// A screen that builds its parts from a table of templates (a ReferenceTable registered under
// ReferenceTablePath()), over a few frames and only once: StartLoad builds it when it is first needed,
// WarmingUp before that (while another screen shows). The building itself is the subclass's
// InstantiateTemplates(), which calls InstantiateTemplate for each part and may wait between them.
class PreLoadable : public Engine::ScreenObjectBase {
public:
    const std::string& ReferenceTablePath() const { return m_ReferenceTablePath; }
    void SetReferenceTablePath(std::string name) { m_ReferenceTablePath = std::move(name); }

    // Loaded already: runs `onComplete` at once. Otherwise remembers it and loads; a call while a load
    // runs adds its action to that load's instead of building a second time.
    void StartLoad(std::function<void()> onComplete);
    // Loads without an action to run at the end (a remembered one is dropped); ends when the screen is
    // built. Start it on this object (or await it from a step of its own).
    Engine::Step WarmingUp();

    bool IsLoadDone() const { return m_LoadDone; }
    bool IsLoading() const { return m_Loading.IsRunning(); }
    const ReferenceTable* Table() const { return m_ReferenceTable.get(); }

    // Builds the table's template at `index` under `parent`; null (logged) without a table or with an
    // index out of its range.
    Engine::ScreenObject* InstantiateTemplate(std::size_t index, Engine::ScreenObject* parent);
    template <class T> T* InstantiateTemplate(std::size_t index, Engine::ScreenObject* parent) {
        return m_ReferenceTable != nullptr ? m_ReferenceTable->Instantiate<T>(index, parent)
                                           : static_cast<T*>(NoTable(index));
    }

protected:
    // Builds the screen's parts; runs once per object, with the table loaded.
    virtual Engine::Step InstantiateTemplates() = 0;

private:
    void BeginLoad();
    Engine::Step Load();
    std::nullptr_t NoTable(std::size_t index) const;

    std::string m_ReferenceTablePath;
    bool m_LoadDone = false;
    std::function<void()> m_OnCompleteLoad;
    std::shared_ptr<const ReferenceTable> m_ReferenceTable;
    Engine::StepHandle m_Loading;
};

} // namespace Talvorn::Ui
