#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Talvorn::Engine {

namespace Detail {
// The demangled name of a type without its namespaces ("Marrowgate::Data::Database" -> "Database");
// qualifiers inside template arguments stay.
std::string ReadableTypeName(const std::type_info& type);
} // namespace Detail

// A readable name of T for messages. A class may name itself with `static std::string_view TypeName()`;
// otherwise the demangled class name without namespaces is used.
template <class T> std::string TypeNameOf() {
    if constexpr (requires {
                      { T::TypeName() } -> std::convertible_to<std::string_view>;
                  }) {
        return std::string(std::string_view(T::TypeName()));
    } else {
        return Detail::ReadableTypeName(typeid(T));
    }
}

} // namespace Talvorn::Engine
