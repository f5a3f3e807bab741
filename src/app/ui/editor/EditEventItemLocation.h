#pragma once

// The location row: for an ordinary event a one-line text input for the place; for a shift event a plain
// row with the workplace's name that opens the workplace list. Both are named "EditLocation".

#include "engine/ScreenObjectBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
class InputField;
} // namespace Talvorn::Engine

namespace Marrowgate::EventEditor {

class EditEventItem;

class EditEventItemLocation : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr const char* kName = "EditLocation";

    // The free text was edited (ordinary event).
    std::function<void(const std::string&)> onEndEdit;
    // The workplace row was tapped (shift event).
    std::function<void()> onClickWorkplace;

    void Build(float height);
    // Shift event: the workplace row; otherwise the text input.
    void SetWorkplaceMode(bool workplace);
    bool IsWorkplaceMode() const { return m_WorkplaceMode; }
    void SetText(std::string_view text);
    std::string Text() const;
    // The text input is being edited: the screen keeps it in view.
    bool IsEditing() const;

    Talvorn::Engine::InputField& Field() const { return *m_Field; }
    EditEventItem& WorkplaceRow() const { return *m_Workplace; }

protected:
    void Update() override;

private:
    Talvorn::Engine::Image* m_Background = nullptr;
    Talvorn::Engine::InputField* m_Field = nullptr;
    EditEventItem* m_Workplace = nullptr;
    bool m_WorkplaceMode = false;
};

} // namespace Marrowgate::EventEditor
