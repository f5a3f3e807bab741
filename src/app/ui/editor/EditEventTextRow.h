#pragma once

// A full-width row of the event editor holding a one-line text input (the title, the location): the field
// inset by the panel margin, a hairline under it, and the row highlighted while the text is being edited.
// Enter or leaving the field ends the edit, which reports the text.

#include "engine/ScreenObjectBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
class InputField;
} // namespace Talvorn::Engine

namespace Marrowgate::EventEditor {

class EditEventTextRow : public Talvorn::Engine::ScreenObjectBase {
public:
    std::function<void(const std::string&)> onEndEdit;

    Talvorn::Engine::InputField& Field() const { return *m_Field; }
    // The text input is being edited.
    virtual bool IsEditing() const;

protected:
    // The row `height` high with its field named `fieldName`, showing the text of `placeholderKey` while
    // empty, in `fontSize`.
    void BuildTextRow(float height, const char* fieldName, const char* placeholderKey, float fontSize);
    // Shows the text with its start in view (an unfocused field shows the start of a long text).
    void SetFieldText(std::string_view text);
    void Update() override;

private:
    Talvorn::Engine::Image* m_Background = nullptr;
    Talvorn::Engine::InputField* m_Field = nullptr;
};

} // namespace Marrowgate::EventEditor
