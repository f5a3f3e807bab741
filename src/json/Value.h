#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Marrowgate::Json {

enum class eValueType { Null, Bool, Number, String, Array, Object };

std::string_view ValueTypeName(eValueType type);

namespace Detail {
class ValueAccess;
struct RecordLayout;
} // namespace Detail

// A read-only view of one value of a parsed JSON text, handed to custom ReadJson hooks (and used by the
// standard mapping). The whole text has been checked before any hook runs, so a Value only fails when it is
// read as the wrong type; it may be read any number of times and in any order.
// A Value (and any string view it returns) is valid only until the Deserialize call that made it returns.
// Errors throw JsonError; the path of the value ("events[3]._title") is added on the way out.
class Value {
public:
    Value(const Value&) = default;
    Value& operator=(const Value&) = default;

    eValueType Type() const;
    bool IsNull() const { return Type() == eValueType::Null; }

    bool GetBool() const;
    std::int64_t GetInt64() const;
    std::uint64_t GetUInt64() const;
    double GetDouble() const;
    float GetFloat() const;
    std::string GetString() const;
    std::string_view GetStringView() const;

    // Number of elements of an array or members of an object.
    std::size_t Size() const;
    // The member with this key (the last one when the key repeats), or nothing.
    std::optional<Value> Find(std::string_view key) const;

    // visitor(Value& element) for each element, in order.
    template <class F> void ForEachElement(F&& visitor) const;
    // visitor(std::string_view key, Value& value) for each member, in text order (repeated keys included).
    template <class F> void ForEachMember(F&& visitor) const;

    // Reads any supported type the standard way into `target` (defined in json/Mapping.h): what a hook uses
    // for the ordinary parts of a special shape.
    template <class T> void ReadInto(T& target) const;
    template <class T> T Get() const;

    // Containers nested deeper than this are refused with a JsonError.
    static constexpr int kMaxDepth = 256;

private:
    friend class Detail::ValueAccess;
    using ElementVisitor = void (*)(void* context, Value& element);
    using MemberVisitor = void (*)(void* context, std::string_view key, Value& value);

    Value() = default;
    void VisitElements(ElementVisitor visitor, void* context) const;
    void VisitMembers(MemberVisitor visitor, void* context) const;

    // The parser's own element handle (a simdjson DOM element), kept opaque so that this header does not
    // pull the parser in.
    alignas(8) unsigned char m_Storage[16] = {};
};

namespace Detail {

using FieldReader = void (*)(void* target, Value& value);

// The read side of a field list, built at compile time for each record type.
struct RecordLayout {
    const std::string_view* keys;
    const FieldReader* readers;
    std::size_t count;
};

// The building blocks of the standard mapping. Scalar reads return false (and leave `out` alone) when the
// value is null; integers are range-checked against [min, max].
class ValueAccess {
public:
    static bool ReadBool(const Value& value, bool& out);
    static bool ReadSigned(const Value& value, std::int64_t& out, std::int64_t min, std::int64_t max);
    static bool ReadUnsigned(const Value& value, std::uint64_t& out, std::uint64_t max);
    static bool ReadDouble(const Value& value, double& out);
    static bool ReadFloat(const Value& value, float& out);
    // null reads as "".
    static void ReadString(const Value& value, std::string& out);
    // Container reads return false (and call nothing) when the value is null. ReadArray calls
    // begin(context, size) before the first element, so that the target can be cleared and sized.
    using ArrayBegin = void (*)(void* context, std::size_t size);
    static bool ReadArray(const Value& value, ArrayBegin begin, Value::ElementVisitor visitor, void* context);
    static bool ReadRecord(const Value& value, const RecordLayout& layout, void* target);

    // Parses `text` and calls visit(context, root) unless the text is the literal null (then returns
    // false). Objects are always accepted as root; arrays only when `allowArrayRoot`.
    using RootVisitor = void (*)(void* context, Value& root);
    static bool ParseDocument(std::string_view text, bool allowArrayRoot, RootVisitor visit, void* context);
};

} // namespace Detail

template <class F> void Value::ForEachElement(F&& visitor) const {
    using Visitor = std::remove_reference_t<F>;
    VisitElements([](void* context, Value& element) { (*static_cast<Visitor*>(context))(element); },
                  const_cast<void*>(static_cast<const void*>(std::addressof(visitor))));
}

template <class F> void Value::ForEachMember(F&& visitor) const {
    using Visitor = std::remove_reference_t<F>;
    VisitMembers([](void* context, std::string_view key,
                    Value& value) { (*static_cast<Visitor*>(context))(key, value); },
                 const_cast<void*>(static_cast<const void*>(std::addressof(visitor))));
}

} // namespace Marrowgate::Json
