#pragma once

// A row of the salary detail: a title on the left and its value on the right, a hairline below.

#include "engine/ScreenObjectBase.h"

#include <string>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::CalculateSalary {

class TwoTextItem : public Talvorn::Engine::ScreenObjectBase {
public:
    void Setup(const std::string& title, const std::string& value, float width);

    std::string Title() const;
    std::string Value() const;

private:
    Talvorn::Engine::TextLabel* m_Title = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_Value = nullptr;
};

} // namespace Marrowgate::CalculateSalary
