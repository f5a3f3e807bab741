#pragma once

#include "engine/ScreenObjectBase.h"

#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

// A hairline across its width with a short text in the middle ("—— or ——"): the line stops a little
// before the text on both sides. Without text it is one unbroken line.
//
// Children: "LineLeft", "Label", "LineRight".
class SeparateLineWithLabel : public Engine::ScreenObjectBase {
public:
    void Setup(std::string_view text);
    std::string Text() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void EnsureBuilt();

    Engine::Image* m_LineLeft = nullptr; // children, owned by the tree
    Engine::TextLabel* m_Label = nullptr;
    Engine::Image* m_LineRight = nullptr;
};

} // namespace Talvorn::Ui
