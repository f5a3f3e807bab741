/*
 * Configures the shared text row as the title input, in the period row's main text size, and
 * exposes its text.
 */
#include "app/ui/editor/EditEventItemTitle.h"

#include "engine/render/InputField.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

void EditEventItemTitle::Build(float height) {
    BuildTextRow(height, kFieldName, "TITLE", Talvorn::Ui::Theme::EditorPeriodMain.size);
}

const std::string& EditEventItemTitle::Text() const {
    return Field().Text();
}

} // namespace Marrowgate::EventEditor
