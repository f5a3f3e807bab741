/*
 * Chooses at compile time, from a C++ type alone, how its values are written to a Writer and read
 * from a Value. WriteValue and ReadValue make the choice and call themselves again for enums,
 * elements and the contents of optionals. Records are written by expanding their fields in place,
 * but read through a table of keys and reader functions: ValueAccess matches the keys and calls
 * back into ReadField. The member templates of Writer and Value at the end lead into this
 * dispatch.
 */
#pragma once

// The standard mapping between C++ types and JSON values, used by Serialize/Deserialize and by custom hooks.

#include "json/FieldList.h"
#include "json/Value.h"
#include "json/Writer.h"
#include <array>
#include <cstdint>
#include <limits>
#include <list>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Marrowgate::Json {

// A record: a type with a field list (MG_JSON_FIELDS or a hand-written JsonFields()).
template <class T>
concept JsonRecord = requires {
    T::JsonFields();
};

// Custom hooks, for types with a special shape; each replaces the standard mapping for its direction.
template <class T>
concept HasWriteJson = requires(const T& value, Writer& writer) {
    value.WriteJson(writer);
};
template <class T>
concept HasReadJson = requires(T& value, Value json) {
    value.ReadJson(json);
};

namespace Detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsList : std::false_type {};
template <class T, class A> struct IsList<std::list<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Depends on T so that the static_asserts using it fail when their branch is instantiated for an
// unsupported type, not when the template is parsed.
template <class T> inline constexpr bool kAlwaysFalse = false;

// std::is_integral also holds for bool, which has its own JSON form and must not be treated as a
// number.
template <class T> inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// A key that can be written without escaping: printable ASCII other than the quote and the backslash.
constexpr bool IsPlainKey(std::string_view key) {
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

// Compile-time tables for one record type, all indexed by position in its field list: entry i of
// keys, plain and readers describes the same field. layout strips the type from them, so that one
// non-template ReadRecord can serve all record types.
template <class T> struct RecordInfo {
    static constexpr auto fields = T::JsonFields();
    static constexpr std::size_t count = std::tuple_size_v<std::remove_const_t<decltype(fields)>>;
    static_assert(KeysAreUnique(fields), "a JSON field list names the same key twice");

    template <std::size_t... I>
    static constexpr std::array<std::string_view, count> Keys(std::index_sequence<I...>) {
        return {std::get<I>(fields).key...};
    }
    static constexpr std::array<std::string_view, count> keys = Keys(std::make_index_sequence<count>{});

    template <std::size_t... I> static constexpr std::array<bool, count> Plain(std::index_sequence<I...>) {
        return {IsPlainKey(std::get<I>(fields).key)...};
    }
    static constexpr std::array<bool, count> plain = Plain(std::make_index_sequence<count>{});

    // "\"key\": " for each plain key, built at compile time so that writing a key is one append (the
    // compact form leaves out the final space).
    template <std::size_t I> static constexpr auto QuotedKey() {
        constexpr std::string_view key = std::get<I>(fields).key;
        // The four extra characters are two quotes, the colon and the space, so the key id gives
        // six characters. There is no terminating zero, so the size has to be passed along.
        std::array<char, key.size() + 4> text{};
        text[0] = '"';
        for (std::size_t i = 0; i < key.size(); ++i) {
            text[i + 1] = key[i];
        }
        text[key.size() + 1] = '"';
        text[key.size() + 2] = ':';
        text[key.size() + 3] = ' ';
        return text;
    }
    template <std::size_t I> static constexpr auto quotedKey = QuotedKey<I>();

    template <std::size_t I> static void ReadField(void* target, Value& value);
    template <std::size_t... I>
    static constexpr std::array<FieldReader, count> Readers(std::index_sequence<I...>) {
        return {&ReadField<I>...};
    }
    static constexpr std::array<FieldReader, count> readers = Readers(std::make_index_sequence<count>{});

    static constexpr RecordLayout layout{keys.data(), readers.data(), count};
};

template <class T> void WriteValue(Writer& writer, const T& value);
template <class T> void ReadValue(Value& json, T& out);

template <class T> void WriteRecord(Writer& writer, const T& record) {
    using Info = RecordInfo<T>;
    writer.BeginObject();
    // The comma fold runs one lambda per field from left to right, so members appear in field-list
    // order, the order ReadRecord tries first.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                constexpr auto field = std::get<I>(Info::fields);
                if constexpr (Info::plain[I]) {
                    constexpr auto& quoted = Info::template quotedKey<I>;
                    writer.QuotedKey(std::string_view(quoted.data(), quoted.size()));
                } else {
                    writer.Key(field.key);
                }
                WriteValue(writer, record.*(field.member));
            }(),
            ...);
    }
    (std::make_index_sequence<Info::count>{});
    writer.EndObject();
}

// The first matching branch wins, so their order matters: a WriteJson hook takes precedence over a
// field list, and both over the built-in kinds below.
template <class T> void WriteValue(Writer& writer, const T& value) {
    if constexpr (HasWriteJson<T>) {
        value.WriteJson(writer);
    } else if constexpr (JsonRecord<T>) {
        WriteRecord(writer, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are stored as their number, so renumbering the enumerators changes the meaning of
        // texts already written.
        WriteValue(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
        writer.Int(static_cast<std::int64_t>(value));
    } else if constexpr (kIsInteger<T>) {
        writer.UInt(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (IsVector<T>::value || IsList<T>::value) {
        using Element = typename T::value_type;
        writer.BeginArray();
        for (const Element& element : value) {
            WriteValue<Element>(writer, element);
        }
        writer.EndArray();
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            WriteValue(writer, *value);
        } else {
            writer.Null();
        }
    } else {
        static_assert(kAlwaysFalse<T>, "this type cannot be written as JSON: give it a field list or hooks");
    }
}

// Replaces the contents of a vector or list. The lambdas capture nothing, so they convert to the
// plain function pointers ReadArray takes, and the container travels through context instead.
template <class Container> void ReadSequence(Value& json, Container& out) {
    using Element = typename Container::value_type;
    auto begin = [](void* context, std::size_t size) {
        auto& target = *static_cast<Container*>(context);
        target.clear();
        if constexpr (IsVector<Container>::value) {
            target.reserve(size);
        } else {
            (void)size;
        }
    };
    auto visit = [](void* context, Value& element) {
        auto& target = *static_cast<Container*>(context);
        if constexpr (std::is_same_v<Element, bool>) {
            bool b = false; // std::vector<bool> has no element references
            ReadValue(element, b);
            target.push_back(b);
        } else {
            // The element is added first and filled in place, so a null element stays in the
            // sequence with its default value instead of being dropped.
            target.emplace_back();
            ReadValue(element, target.back());
        }
    };
    ValueAccess::ReadArray(json, begin, visit, &out); // a null array keeps the default
}

// Null leaves out as it was, with two exceptions: strings are cleared and optionals are reset. A
// ReadJson hook is not called for null.
template <class T> void ReadValue(Value& json, T& out) {
    if constexpr (HasReadJson<T>) {
        if (!json.IsNull()) {
            out.ReadJson(json);
        }
    } else if constexpr (JsonRecord<T>) {
        ValueAccess::ReadRecord(json, RecordInfo<T>::layout, &out); // a null record keeps the default
    } else if constexpr (std::is_same_v<T, bool>) {
        ValueAccess::ReadBool(json, out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if constexpr (std::is_same_v<decltype(raw), bool>) {
            if (ValueAccess::ReadBool(json, raw)) {
                out = static_cast<T>(raw);
            }
        } else {
            // Starting from the current value makes null change nothing: raw is left alone and the
            // same value is cast back. The number is checked against the range of the underlying
            // type, not against the enumerators.
            raw = static_cast<std::underlying_type_t<T>>(out);
            ReadValue(json, raw);
            out = static_cast<T>(raw);
        }
    } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
        std::int64_t v = 0;
        // The limits of T are checked on the 64-bit value, before the cast could cut it: 300 for
        // an eight-bit field throws instead of becoming 44.
        if (ValueAccess::ReadSigned(json, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) {
            out = static_cast<T>(v);
        }
    } else if constexpr (kIsInteger<T>) {
        std::uint64_t v = 0;
        if (ValueAccess::ReadUnsigned(json, v, std::numeric_limits<T>::max())) {
            out = static_cast<T>(v);
        }
    } else if constexpr (std::is_same_v<T, double>) {
        ValueAccess::ReadDouble(json, out);
    } else if constexpr (std::is_same_v<T, float>) {
        ValueAccess::ReadFloat(json, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ValueAccess::ReadString(json, out);
    } else if constexpr (IsVector<T>::value || IsList<T>::value) {
        ReadSequence(json, out);
    } else if constexpr (IsOptional<T>::value) {
        if (json.IsNull()) {
            out.reset();
        } else {
            // A value already present is read into rather than replaced, so record fields the text
            // leaves out keep their contents.
            if (!out) {
                out.emplace();
            }
            ReadValue(json, *out);
        }
    } else {
        static_assert(kAlwaysFalse<T>, "this type cannot be read from JSON: give it a field list or hooks");
    }
}

// target must point to the very T whose layout holds this reader, since the cast from void* checks
// nothing.
template <class T> template <std::size_t I> void RecordInfo<T>::ReadField(void* target, Value& value) {
    constexpr auto field = std::get<I>(fields);
    ReadValue(value, static_cast<T*>(target)->*(field.member));
}

} // namespace Detail

// The standard record mapping through T's field list, also when T has hooks: what a hook calls when it
// only adds work before or after the ordinary fields (say, rebuilding a cache after reading).
// ReadFields leaves the target alone for null and throws JsonError for anything but an object.
template <JsonRecord T> void ReadFields(const Value& json, T& target) {
    Detail::ValueAccess::ReadRecord(json, Detail::RecordInfo<T>::layout, &target);
}
// Goes past the dispatch in WriteValue, so a WriteJson hook can call it for its own type without
// entering itself again.
template <JsonRecord T> void WriteFields(Writer& writer, const T& record) {
    Detail::WriteRecord(writer, record);
}

template <class T> void Writer::Write(const T& value) {
    Detail::WriteValue(*this, value);
}

template <class T> void Writer::Member(std::string_view key, const T& value) {
    Key(key);
    Detail::WriteValue(*this, value);
}

// The copy provides the non-const Value that ReadValue takes. Record fields the JSON does not name
// keep what target held before.
template <class T> void Value::ReadInto(T& target) const {
    Value copy = *this;
    Detail::ReadValue(copy, target);
}

// T must be default-constructible, and a null value yields that default rather than an error.
template <class T> T Value::Get() const {
    T target{};
    ReadInto(target);
    return target;
}

} // namespace Marrowgate::Json
