/*
 * Routes a tap on the sheet by one flag: to CatchTap with its position, or to onCatchTap alone.
 */
#include "app/ui/tutorial/TutorialHintBackground.h"

namespace Marrowgate::Tutorial {

void TutorialHintBackground::OnPointerClick(const Talvorn::Engine::PointerEventData& event) {
    if (m_PassTapOn) {
        CatchTap(event.position);
        return;
    }
    onCatchTap.Invoke();
}

} // namespace Marrowgate::Tutorial
