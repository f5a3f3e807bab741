#pragma once

// An optional value that survives JSON: whether it is present ("m_Exists") and the value ("m_Value"),
// always both written, so a record can tell "never set" from "set to the default".
//
//     IntWrapper limit;            // absent, value 0
//     limit.SetValue(5);           // still absent: a value is only changed while present
//     limit.SetDefaultValue(8);    // present, 8
//     limit.SetValue(9);           // present, 9
//
// Description() gives "{ m_Exists:True, m_Value:9 }". A bool value reads "True"/"False"; an enumeration
// uses a ToString(value) found next to it when there is one, its integer otherwise.

#include "json/Json.h"
#include <concepts>
#include <fmt/format.h>
#include <string>
#include <type_traits>

namespace Marrowgate::Json {

namespace Detail {
template <class E>
concept HasToString = requires(E value) {
    { ToString(value) } -> std::convertible_to<std::string_view>;
};

template <class T> std::string DescribeValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (HasToString<T>) {
            return std::string(std::string_view(ToString(value)));
        } else {
            return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
        }
    } else {
        return fmt::format("{}", value);
    }
}
} // namespace Detail

template <class T> class FieldWrapper {
public:
    FieldWrapper() = default;
    // Present, with this value.
    explicit FieldWrapper(T value) : m_Exists(true), m_Value(std::move(value)) {}

    bool Exists() const { return m_Exists; }
    void SetExists(bool exists) { m_Exists = exists; }
    const T& GetValue() const { return m_Value; }
    // Changes the value only while it is present.
    void SetValue(T value) {
        if (m_Exists) {
            m_Value = std::move(value);
        }
    }
    // Sets the value and marks it present, only while it is absent.
    void SetDefaultValue(T value) {
        if (!m_Exists) {
            m_Value = std::move(value);
            m_Exists = true;
        }
    }

    std::string Description() const {
        return fmt::format("{{ m_Exists:{0}, m_Value:{1} }}", m_Exists ? "True" : "False",
                           Detail::DescribeValue(m_Value));
    }

    bool operator==(const FieldWrapper&) const = default;

    MG_JSON_FIELDS(FieldWrapper, m_Exists, m_Value)

private:
    bool m_Exists = false;
    T m_Value{};
};

using BoolWrapper = FieldWrapper<bool>;
using IntWrapper = FieldWrapper<int>;
// An enumeration; stored in JSON as its integer like every enumeration.
template <class E>
requires std::is_enum_v<E>
using EnumWrapper = FieldWrapper<E>;

} // namespace Marrowgate::Json
