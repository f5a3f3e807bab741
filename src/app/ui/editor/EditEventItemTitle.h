#pragma once

// The title row: a one-line text input ("EditTitle"); Enter or leaving the field ends the edit, which
// reports the text. The row is highlighted while the text is being edited.

#include "app/ui/editor/EditEventTextRow.h"

#include <string>
#include <string_view>

namespace Marrowgate::EventEditor {

class EditEventItemTitle : public EditEventTextRow {
public:
    static constexpr const char* kFieldName = "EditTitle";

    void Build(float height);
    void SetText(std::string_view text) { SetFieldText(text); }
    const std::string& Text() const;
};

} // namespace Marrowgate::EventEditor
