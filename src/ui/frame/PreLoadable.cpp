/*
 * Puts one shared load step behind both StartLoad and WarmingUp, which start it only if nothing is
 * loaded or loading. The step finds the table, waits for the end of the frame, runs the subclass's
 * building, then sets the done flag and fires the remembered action. A missing table is logged but
 * still ends as loaded, so waiting callers are released and no later call tries again.
 */
#include "ui/frame/PreLoadable.h"

#include "base/Log.h"
#include "engine/Awaitables.h"

#include <utility>

namespace Talvorn::Ui {

void PreLoadable::StartLoad(std::function<void()> onComplete) {
    if (m_LoadDone) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    if (IsLoading()) {
        if (onComplete) {
            // The earlier action moves into the new one, so they run in the order they were asked
            // for: A, B, then C is held as ((A, B), C).
            m_OnCompleteLoad = m_OnCompleteLoad ? [first = std::move(m_OnCompleteLoad), then = std::move(onComplete)] {
                first();
                then();
            }
                                                : std::move(onComplete);
        }
        return;
    }
    m_OnCompleteLoad = std::move(onComplete);
    BeginLoad();
}

Engine::Step PreLoadable::WarmingUp() {
    m_OnCompleteLoad = {};
    if (m_LoadDone) {
        co_return;
    }
    if (!IsLoading()) {
        BeginLoad();
    }
    co_await m_Loading;
}

void PreLoadable::BeginLoad() {
    m_Loading = StartStep(Load());
}

Engine::Step PreLoadable::Load() {
    m_ReferenceTable = ReferenceTable::Find(m_ReferenceTablePath);
    if (m_ReferenceTable == nullptr) {
        Base::Log::Error("[PreLoadable.Load] Reference table \"" + m_ReferenceTablePath +
                         "\" is not registered; " + Name() + " stays empty.");
    }
    // The parts are built after this frame's drawing, so that the frame that asked for them shows.
    co_await Engine::EndOfFrame{};
    if (m_ReferenceTable != nullptr) {
        co_await InstantiateTemplates();
    }
    // Set before the action runs, so an action that calls StartLoad again gets its own callback at
    // once instead of joining this load.
    m_LoadDone = true;
    if (auto onComplete = std::exchange(m_OnCompleteLoad, {})) {
        onComplete();
    }
}

Engine::ScreenObject* PreLoadable::InstantiateTemplate(std::size_t index, Engine::ScreenObject* parent) {
    return m_ReferenceTable != nullptr ? m_ReferenceTable->Instantiate(index, parent) : NoTable(index);
}

std::nullptr_t PreLoadable::NoTable(std::size_t index) const {
    Base::Log::Error("[PreLoadable.InstantiateTemplate] " + Name() + " has no reference table for template " +
                     std::to_string(index) + ".");
    return nullptr;
}

} // namespace Talvorn::Ui
