#pragma once

// An argument fault: a caller passed a value that can never be right. Carries the argument's name so that
// the message can say which one.

#include <stdexcept>
#include <string>

namespace Marrowgate::SaveData {

class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), m_ParamName(std::move(paramName)) {}

    const std::string& ParamName() const noexcept { return m_ParamName; }

private:
    std::string m_ParamName;
};

} // namespace Marrowgate::SaveData
