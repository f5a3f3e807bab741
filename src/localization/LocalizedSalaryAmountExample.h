#pragma once

// The sample pay of eight hours at the language's default hourly wage, "<SALARY_AMOUNT>: <amount>",
// shown when it starts; "(null)" when the table's default wage is no number.

#include "engine/ScreenObjectBase.h"
#include "localization/TextSink.h"

#include <string>

namespace Marrowgate::Localization {

class LocalizedSalaryAmountExample : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr const char* StringNull = "(null)";
    static constexpr double SampleHours = 8.0;

    TextSink m_Text;

    static std::string SampleText();

protected:
    void Start() override;
};

} // namespace Marrowgate::Localization
