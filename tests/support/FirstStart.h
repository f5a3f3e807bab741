#pragma once

// A first start shows the text size page before the month calendar; fixtures that boot an empty data
// folder to reach the month take the default size, as a user tapping "Start" does. They also play a user
// who has seen the first-use hints and cards already, so that no balloon covers the screen they test
// (the tutorial's own tests keep them due).

#include "app/ui/firstsetup/LandingPage.h"
#include "data/Database.h"
#include "data/TutorialCard.h"
#include "data/TutorialHintType.h"
#include "data/TutorialInfo.h"
#include "engine/Runtime.h"

namespace TestSupport {

// Every hint and card counts as seen: in a record, or in the loaded local data.
inline void MarkTutorialSeen(Marrowgate::Data::TutorialInfo& info) {
    for (int i = 0; i < static_cast<int>(Marrowgate::Data::TutorialHintType::NUM); ++i) {
        const auto hint = static_cast<Marrowgate::Data::TutorialHintType>(i);
        static_cast<void>(info.isDone(hint)); // grows a short list
        info.SetDone(hint);
    }
    for (int i = 0; i < static_cast<int>(Marrowgate::Data::TutorialCard::NUM); ++i) {
        info.SetDone(static_cast<Marrowgate::Data::TutorialCard>(i));
    }
}
inline void MarkTutorialSeen() {
    if (Marrowgate::Data::Database::IsLoaded()) {
        MarkTutorialSeen(Marrowgate::Data::Database::localData().tutorialInfo);
    }
}

enum class Tutorial { Seen, Due };

// Finishes the landing page when one shows; true when it did. The hints and cards count as seen unless
// `tutorial` keeps them due.
inline bool PassLandingPage(Talvorn::Engine::Runtime& runtime, Tutorial tutorial = Tutorial::Seen) {
    auto* landing = runtime.FindObjectOfType<Marrowgate::FirstSetup::LandingPage>();
    if (landing == nullptr || landing->IsFinished()) {
        return false;
    }
    if (tutorial == Tutorial::Seen) {
        MarkTutorialSeen();
    }
    landing->Finish();
    return true;
}

} // namespace TestSupport
