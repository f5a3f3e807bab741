#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

namespace Marrowgate::Json {

// One persisted field: its JSON key and the member it maps to.
template <class C, class M> struct FieldDef {
    using Class = C;
    using Member = M;
    std::string_view key;
    M C::*member;
};

template <class C, class M> constexpr FieldDef<C, M> Field(std::string_view key, M C::*member) {
    return FieldDef<C, M>{key, member};
}

template <class... F> constexpr std::tuple<F...> MakeFields(F... fields) {
    return std::tuple<F...>(fields...);
}

namespace Detail {

template <class Tuple, std::size_t... I>
constexpr bool KeysAreUnique(const Tuple& fields, std::index_sequence<I...>) {
    const std::string_view keys[] = {std::string_view{}, std::get<I>(fields).key...};
    constexpr std::size_t n = sizeof...(I);
    for (std::size_t a = 1; a <= n; ++a) {
        for (std::size_t b = a + 1; b <= n; ++b) {
            if (keys[a] == keys[b]) {
                return false;
            }
        }
    }
    return true;
}

template <class... F> constexpr bool KeysAreUnique(const std::tuple<F...>& fields) {
    return KeysAreUnique(fields, std::index_sequence_for<F...>{});
}

} // namespace Detail

} // namespace Marrowgate::Json

// MG_JSON_FIELDS(Type, f1, f2, ...) inside a record's class body declares the record's field list: the
// public `static constexpr auto JsonFields()`, with each member's name as its JSON key, in the order given
// (list them in declaration order: that is the key order of the text). Private members may be listed.
// Up to 300 fields. Note: the macro ends in the public section; put an access specifier after it when
// further members must not be public.
#define MG_JSON_FIELDS(Type, ...)                                                                            \
public:                                                                                                      \
    static constexpr auto JsonFields() {                                                                     \
        return ::Marrowgate::Json::MakeFields(MG_JSON_DETAIL_FOR_EACH(Type, __VA_ARGS__));                   \
    }

// Repeated rescanning lets one macro walk a long argument list without a fixed-arity table.
#define MG_JSON_DETAIL_PARENS ()
#define MG_JSON_DETAIL_EXPAND(...)                                                                           \
    MG_JSON_DETAIL_EXPAND4(                                                                                  \
        MG_JSON_DETAIL_EXPAND4(MG_JSON_DETAIL_EXPAND4(MG_JSON_DETAIL_EXPAND4(__VA_ARGS__))))
#define MG_JSON_DETAIL_EXPAND4(...)                                                                          \
    MG_JSON_DETAIL_EXPAND3(                                                                                  \
        MG_JSON_DETAIL_EXPAND3(MG_JSON_DETAIL_EXPAND3(MG_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define MG_JSON_DETAIL_EXPAND3(...)                                                                          \
    MG_JSON_DETAIL_EXPAND2(                                                                                  \
        MG_JSON_DETAIL_EXPAND2(MG_JSON_DETAIL_EXPAND2(MG_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define MG_JSON_DETAIL_EXPAND2(...)                                                                          \
    MG_JSON_DETAIL_EXPAND1(                                                                                  \
        MG_JSON_DETAIL_EXPAND1(MG_JSON_DETAIL_EXPAND1(MG_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define MG_JSON_DETAIL_EXPAND1(...) __VA_ARGS__
#define MG_JSON_DETAIL_FOR_EACH(Type, ...)                                                                   \
    __VA_OPT__(MG_JSON_DETAIL_EXPAND(MG_JSON_DETAIL_FOR_EACH_HELPER(Type, __VA_ARGS__)))
#define MG_JSON_DETAIL_FOR_EACH_HELPER(Type, name, ...)                                                      \
    ::Marrowgate::Json::Field(#name, &Type::name)                                                            \
        __VA_OPT__(, MG_JSON_DETAIL_FOR_EACH_AGAIN MG_JSON_DETAIL_PARENS(Type, __VA_ARGS__))
#define MG_JSON_DETAIL_FOR_EACH_AGAIN() MG_JSON_DETAIL_FOR_EACH_HELPER
