/*
 * Checks its parent once, on waking; a parent given later is not touched.
 */
#include "ui/controls/TextClearly.h"

#include "engine/render/TextLabel.h"

namespace Talvorn::Ui {

void TextClearly::Awake() {
    if (auto* label = dynamic_cast<Engine::TextLabel*>(Parent())) {
        label->SetPixelExact(true);
    }
}

} // namespace Talvorn::Ui
