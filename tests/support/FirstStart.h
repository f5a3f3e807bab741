#pragma once

// A first start shows the text size page before the month calendar; fixtures that boot an empty data
// folder to reach the month take the default size, as a user tapping "Start" does.

#include "app/ui/firstsetup/LandingPage.h"
#include "engine/Runtime.h"

namespace TestSupport {

// Finishes the landing page when one shows; true when it did.
inline bool PassLandingPage(Talvorn::Engine::Runtime& runtime) {
    auto* landing = runtime.FindObjectOfType<Marrowgate::FirstSetup::LandingPage>();
    if (landing == nullptr || landing->IsFinished()) {
        return false;
    }
    landing->Finish();
    return true;
}

} // namespace TestSupport
