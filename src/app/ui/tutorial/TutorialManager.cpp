/*
 * Works out from tutorialInfo in the local data what is still due. Hints take one static path that
 * checks, builds, shows, marks as done and saves, while cards are handed out as factories for the
 * caller to run. The static hint calls look the manager up in the current runtime; without a
 * runtime or a manager, hints count as done.
 */
#include "app/ui/tutorial/TutorialManager.h"

#include "app/ui/firstsetup/ShiftInitialSettingPanel.h"
#include "app/ui/tutorial/TutorialCardDisplayHolidays.h"
#include "app/ui/tutorial/TutorialCardUseDeviceCalendar.h"
#include "app/ui/tutorial/TutorialHint.h"
#include "data/Database.h"
#include "engine/Runtime.h"

#include <utility>

namespace Marrowgate::Tutorial {

namespace Engine = Talvorn::Engine;
using Data::TutorialCard;
using Data::TutorialHintType;

TutorialManager* TutorialManager::Current() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindObjectOfType<TutorialManager>() : nullptr;
}

bool TutorialManager::IsDone(TutorialHintType type) const {
    // Without loaded data a hint counts as done, so localData is not touched before it exists.
    if (!Data::Database::IsLoaded()) {
        return true;
    }
    return Data::Database::localData().tutorialInfo.isDone(type);
}

bool TutorialManager::IsHintDone(TutorialHintType type) {
    const TutorialManager* manager = Current();
    return manager == nullptr || manager->IsDone(type);
}

TutorialHint* TutorialManager::ShowTutorialHint(TutorialHintType type, Engine::ScreenObject& parent,
                                                std::function<void()> onHintHide) {
    const int index = static_cast<int>(type);
    // IsHintDone is false only with a manager and loaded data, which is what lets the code below
    // write to localData. When null is returned here, onHintHide is dropped without being run.
    if (type == TutorialHintType::NULL_HINT || index < 0 || TutorialHint::MessageKey(type).empty() ||
        IsHintDone(type)) {
        return nullptr;
    }
    const auto direction = type == TutorialHintType::DELETE_ALL_SHIFT ? TutorialHint::Direction::Left
                                                                      : TutorialHint::Direction::Right;
    TutorialHint& hint = TutorialHint::Create(parent, direction);
    hint.Show(type, std::move(onHintHide));
    // Done as soon as it shows, whether or not it is read.
    Data::Database::localData().tutorialInfo.SetDone(type);
    Data::Database::Save(SaveData::eSaveFile::LocalData);
    return &hint;
}

TutorialManager::CardTemplate TutorialManager::GetTutorialCardTemplate(TutorialCard card) const {
    // The load check must come first, as the second test reads localData. The empty function
    // returned here throws std::bad_function_call when called, so callers test it before use.
    if (!Data::Database::IsLoaded() || Data::Database::localData().tutorialInfo.IsDone(card)) {
        return {};
    }
    switch (card) {
    case TutorialCard::DISPLAY_HOLIDAYS_SETTING:
        return [](Engine::ScreenObject& container) -> TutorialCardBase& {
            return TutorialCardDisplayHolidays::Create(container);
        };
    case TutorialCard::USE_DEVICE_CALENDAR_SETTING:
        return [](Engine::ScreenObject& container) -> TutorialCardBase& {
            return TutorialCardUseDeviceCalendar::Create(container);
        };
    case TutorialCard::NUM:
        break;
    }
    return {};
}

void TutorialManager::ShowTutorialPanel(Engine::ScreenObject& parent, std::function<void(bool)> onEnd) {
    // The panel finds its own place over the screen; the parent only says which screen asks.
    static_cast<void>(parent);
    FirstSetup::ShiftInitialSettingPanel::Show(std::move(onEnd));
}

Engine::Step TutorialManager::Initialize(Boot::BootInitializeContext& context) {
    // Nothing to prepare: progress is part of the local data, which the store has loaded.
    static_cast<void>(context);
    // Makes this function a coroutine, which is how it yields a Step without building one by hand.
    co_return;
}

} // namespace Marrowgate::Tutorial
