#pragma once

// The JSON layer: persisted records to and from JSON text.
//
// A persisted record is a plain struct or class with member initialisers as its defaults and ONE field list
// naming every persisted field once, in declaration order (which is the key order of the text):
//
//     struct Child { int x = 0; std::string name; MG_JSON_FIELDS(Child, x, name) };
//     class Record {
//     public:
//         std::string _id;
//         std::vector<Child> children;
//         eKind kind = eKind::B;
//         MG_JSON_FIELDS(Record, _id, children, kind, m_Revision)
//     private:
//         int64_t m_Revision = 0;
//     };
//
// Where a key cannot be a member name, write the list by hand:
//     static constexpr auto JsonFields() {
//         return Marrowgate::Json::MakeFields(Marrowgate::Json::Field("key", &T::member), ...);
//     }
//
// Supported member types: bool; every integer type; double, float; std::string; enumerations (written as
// their integer value); std::vector<T> and std::list<T> of any supported T; std::optional<T> (null when
// empty); records; and types with custom hooks:
//     void WriteJson(Marrowgate::Json::Writer& writer) const;   // see json/Writer.h
//     void ReadJson(Marrowgate::Json::Value json);              // see json/Value.h
// A hook replaces the standard mapping for its direction; inside it, writer.Write(x) / writer.Member(k, x)
// and json.ReadInto(x) / json.Get<T>() map the ordinary parts, and ReadFields(json, *this) /
// WriteFields(writer, *this) run the standard mapping of the record's own field list (json/Mapping.h).
//
// Reading builds the target with its defaults and then overwrites each field whose key is present; unknown
// keys are ignored (but still checked for well-formedness), missing keys keep their defaults, and arrays
// present in the text replace the whole container. A JSON null keeps the default of the field, except that
// it reads as "" for a std::string and as empty for a std::optional. Integers must fit their type; a number
// with a fraction is refused for an integer field, while an integral value written in floating form (1.0,
// 2e3) is accepted. A UTF-8 byte-order mark at the start of the text is skipped (we never write one).
// Everything else that is not well-formed JSON of the right shape throws JsonError: malformed or truncated
// text, invalid UTF-8, control characters inside strings, text after the root value, nesting deeper than
// Value::kMaxDepth, a root that is not an object, a value of the wrong type, a number out of range.

#include "json/FieldList.h"
#include "json/JsonError.h"
#include "json/Mapping.h"
#include "json/Style.h"
#include "json/Value.h"
#include "json/Writer.h"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Marrowgate::Json {

namespace Detail {
// The size of the last text written for each type and style, so that the next one allocates once.
template <class T> inline thread_local std::size_t t_SizeHint[2] = {0, 0};

template <class T> inline constexpr bool kIsDocumentType = JsonRecord<T> || HasReadJson<T>;
} // namespace Detail

// Appends the JSON text of `value` to `out`.
template <class T> void SerializeTo(std::string& out, const T& value, Style style = Style::Compact) {
    std::size_t& hint = Detail::t_SizeHint<T>[style == Style::Indented ? 1 : 0];
    const std::size_t start = out.size();
    out.reserve(start + hint + hint / 16 + 64);
    Writer writer(out, style);
    writer.Write(value);
    hint = out.size() - start;
}

template <class T> std::string Serialize(const T& value, Style style = Style::Compact) {
    std::string out;
    SerializeTo(out, value, style);
    return out;
}

// Reads a record from `text`; std::nullopt when the text is the literal null. Throws JsonError.
template <class T> std::optional<T> Deserialize(std::string_view text) {
    static_assert(Detail::kIsDocumentType<T>, "Deserialize needs a record (a field list) or a ReadJson hook");
    static_assert(std::is_default_constructible_v<T>, "a record needs a default constructor");
    std::optional<T> result;
    auto visit = [](void* context, Value& root) {
        auto& target = *static_cast<std::optional<T>*>(context);
        target.emplace();
        Detail::ReadValue(root, *target);
    };
    Detail::ValueAccess::ParseDocument(text, !JsonRecord<T> || HasReadJson<T>, visit, &result);
    return result;
}

// Reads `text` over an existing object: fields present in the text are overwritten, the others are kept.
// The literal null leaves the target unchanged. Throws JsonError; the target is then left as it was
// (for copyable types; otherwise it may be partly overwritten).
template <class T> void DeserializeInto(std::string_view text, T& target) {
    static_assert(Detail::kIsDocumentType<T>,
                  "DeserializeInto needs a record (a field list) or a ReadJson hook");
    constexpr bool allowArrayRoot = !JsonRecord<T> || HasReadJson<T>;
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        std::optional<T> scratch;
        auto visit = [](void* context, Value& root) {
            auto& pair = *static_cast<std::pair<std::optional<T>*, T*>*>(context);
            pair.first->emplace(*pair.second);
            Detail::ReadValue(root, **pair.first);
        };
        std::pair<std::optional<T>*, T*> context{&scratch, &target};
        Detail::ValueAccess::ParseDocument(text, allowArrayRoot, visit, &context);
        if (scratch) {
            target = std::move(*scratch);
        }
    } else {
        auto visit = [](void* context, Value& root) { Detail::ReadValue(root, *static_cast<T*>(context)); };
        Detail::ValueAccess::ParseDocument(text, allowArrayRoot, visit, &target);
    }
}

} // namespace Marrowgate::Json
