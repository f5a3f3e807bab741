/*
 * Reads JSON text with simdjson and turns its values into C++ ones. ParseDocument copies the text
 * into a padded per-thread buffer, parses it and passes the root to a visitor; from there the
 * ValueAccess readers and the Value methods walk down the parsed tree. A Value refers to memory
 * owned by the parser, so it and the string views taken from it are good only while that visitor
 * runs. The readers let null pass, the typed Get methods here treat it as an error, and a
 * JsonError gains one path step at each level it leaves.
 */
#include "json/Value.h"

#include "json/JsonError.h"
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <simdjson.h>

namespace Marrowgate::Json {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Value keeps its element in raw bytes, so a simdjson whose element is larger or more strictly
// aligned than this has to fail the build here.
static_assert(sizeof(element) <= 16 && alignof(element) <= 8);
// Lets a new element be constructed over the old one without destroying it first, as the visit
// loops below do with their single item.
static_assert(std::is_trivially_copyable_v<element> && std::is_trivially_destructible_v<element>);

// An element must already have been constructed in storage; std::launder makes the cast pointer
// refer to that object rather than to the bytes.
const element& Element(const unsigned char* storage) {
    return *std::launder(reinterpret_cast<const element*>(storage));
}

eValueType TypeOf(const element& e) {
    switch (e.type()) {
    case element_type::ARRAY:
        return eValueType::Array;
    case element_type::OBJECT:
        return eValueType::Object;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
        return eValueType::Number;
    case element_type::STRING:
        return eValueType::String;
    case element_type::BOOL:
        return eValueType::Bool;
    case element_type::NULL_VALUE:
        break;
    }
    return eValueType::Null;
}

[[noreturn]] void ThrowWrongType(std::string_view expected, const element& found) {
    throw JsonError("expected " + std::string(expected) + ", found " +
                    std::string(ValueTypeName(TypeOf(found))));
}

[[noreturn]] void ThrowOutOfRange(const element& e, std::string_view range) {
    std::string number;
    switch (e.type()) {
    case element_type::INT64:
        number = std::to_string(e.get_int64().value_unsafe());
        break;
    case element_type::UINT64:
        number = std::to_string(e.get_uint64().value_unsafe());
        break;
    default: {
        // The shortest text that reads back as the same double takes at most 24 characters, so the
        // buffer suffices and the result needs no check. to_chars writes no terminating zero,
        // hence the use of its end pointer.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, e.get_double().value_unsafe());
        number.assign(buffer, result.ptr);
        break;
    }
    }
    throw JsonError("the number " + number + " is out of range (" + std::string(range) + ")");
}

std::string RangeText(std::int64_t min, std::int64_t max) {
    return std::to_string(min) + " to " + std::to_string(max);
}

std::string SyntaxMessage(simdjson::error_code code) {
    switch (code) {
    case simdjson::EMPTY:
        return "the text is empty";
    case simdjson::UTF8_ERROR:
        return "invalid JSON: the text is not valid UTF-8";
    case simdjson::DEPTH_ERROR:
        return "invalid JSON: nested deeper than " + std::to_string(Value::kMaxDepth) + " levels";
    case simdjson::UNESCAPED_CHARS:
        return "invalid JSON: a control character inside a string is not escaped";
    case simdjson::UNCLOSED_STRING:
        return "invalid JSON: a string is not closed (the text may be cut short)";
    case simdjson::STRING_ERROR:
        return "invalid JSON: a string has an invalid escape sequence";
    case simdjson::NUMBER_ERROR:
        return "invalid JSON: a number is malformed or too large";
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR:
        return "invalid JSON: a word that is not true, false or null";
    case simdjson::TAPE_ERROR:
        return "invalid JSON: misplaced or missing commas, colons, brackets or braces, or text after the end";
    case simdjson::CAPACITY:
        return "the text is too large";
    case simdjson::MEMALLOC:
        return "out of memory while reading JSON";
    default:
        return std::string("invalid JSON: ") + simdjson::error_message(code);
    }
}

// Integral values written in floating form (1.0, 2e3) are accepted for integer fields; fractions are not.
bool IntegralDouble(const element& e, double& out) {
    const double d = e.get_double().value_unsafe();
    // 2e3 passes as 2000, while 2.5 differs from its truncated value 2 and throws. The range is
    // not checked here; both callers do that next.
    if (std::trunc(d) != d) {
        throw JsonError("expected an integer, found the fraction " + [&] {
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            return std::string(buffer, result.ptr);
        }());
    }
    out = d;
    return true;
}

// One parser per thread keeps its buffers between documents; a hook that parses another text from inside
// a Deserialize call gets a parser of its own.
struct ParserSlot {
    simdjson::dom::parser parser;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    // Set while a document of this slot is parsed and visited. Parsing again with the same parser
    // would overwrite the tree that live Values point into.
    bool busy = false;
};

thread_local ParserSlot t_Slot;

} // namespace

std::string_view ValueTypeName(eValueType type) {
    switch (type) {
    case eValueType::Null:
        return "null";
    case eValueType::Bool:
        return "a boolean";
    case eValueType::Number:
        return "a number";
    case eValueType::String:
        return "a string";
    case eValueType::Array:
        return "an array";
    case eValueType::Object:
        return "an object";
    }
    return "a value";
}

eValueType Value::Type() const {
    return TypeOf(Element(m_Storage));
}

// ReadBool itself throws for a wrong kind and returns false only for null, so the error raised
// here reports a null. The numeric getters below follow the same pattern.
bool Value::GetBool() const {
    bool out = false;
    if (!Detail::ValueAccess::ReadBool(*this, out)) {
        ThrowWrongType("true or false", Element(m_Storage));
    }
    return out;
}

std::int64_t Value::GetInt64() const {
    std::int64_t out = 0;
    if (!Detail::ValueAccess::ReadSigned(*this, out, std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::int64_t>::max())) {
        ThrowWrongType("an integer", Element(m_Storage));
    }
    return out;
}

std::uint64_t Value::GetUInt64() const {
    std::uint64_t out = 0;
    if (!Detail::ValueAccess::ReadUnsigned(*this, out, std::numeric_limits<std::uint64_t>::max())) {
        ThrowWrongType("an integer", Element(m_Storage));
    }
    return out;
}

double Value::GetDouble() const {
    double out = 0;
    if (!Detail::ValueAccess::ReadDouble(*this, out)) {
        ThrowWrongType("a number", Element(m_Storage));
    }
    return out;
}

float Value::GetFloat() const {
    float out = 0;
    if (!Detail::ValueAccess::ReadFloat(*this, out)) {
        ThrowWrongType("a number", Element(m_Storage));
    }
    return out;
}

// Null is an error here, unlike in ReadString. The view points into the parser's string storage,
// so text needed after the visit must be copied, as GetString does.
std::string_view Value::GetStringView() const {
    const element& e = Element(m_Storage);
    std::string_view out;
    if (e.get_string().get(out) != simdjson::SUCCESS) {
        ThrowWrongType("a string", e);
    }
    return out;
}

std::string Value::GetString() const {
    return std::string(GetStringView());
}

std::size_t Value::Size() const {
    const element& e = Element(m_Storage);
    if (e.type() == element_type::ARRAY) {
        return e.get_array().value_unsafe().size();
    }
    if (e.type() == element_type::OBJECT) {
        return e.get_object().value_unsafe().size();
    }
    ThrowWrongType("an array or an object", e);
}

std::optional<Value> Value::Find(std::string_view key) const {
    const element& e = Element(m_Storage);
    simdjson::dom::object object;
    if (e.get_object().get(object) != simdjson::SUCCESS) {
        ThrowWrongType("an object", e);
    }
    std::optional<Value> found;
    // The loop runs to the end so that the last of several equal keys wins: {"a":1,"a":2} finds 2.
    // A member holding null is found too, which sets it apart from an absent key.
    for (const auto member : object) {
        if (member.key == key) {
            found.emplace(Value());
            new (found->m_Storage) element(member.value);
        }
    }
    return found;
}

void Value::VisitElements(ElementVisitor visitor, void* context) const {
    const element& e = Element(m_Storage);
    simdjson::dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS) {
        ThrowWrongType("an array", e);
    }
    // One Value is reused and overwritten on each turn, so a visitor that wants to keep an element
    // must copy it.
    Value item;
    std::size_t index = 0;
    for (const element child : array) {
        new (item.m_Storage) element(child);
        try {
            visitor(context, item);
        } catch (JsonError& error) {
            // Catching by reference and rethrowing with a bare throw lets one exception object
            // collect the whole path. An error at _start becomes [12]._start here, and
            // events[12]._start once the enclosing object adds its key.
            error.PrependIndex(index);
            throw;
        }
        ++index;
    }
}

void Value::VisitMembers(MemberVisitor visitor, void* context) const {
    const element& e = Element(m_Storage);
    simdjson::dom::object object;
    if (e.get_object().get(object) != simdjson::SUCCESS) {
        ThrowWrongType("an object", e);
    }
    Value item;
    for (const auto member : object) {
        new (item.m_Storage) element(member.value);
        try {
            visitor(context, member.key, item);
        } catch (JsonError& error) {
            error.PrependKey(member.key);
            throw;
        }
    }
}

namespace Detail {

// Null returns false before begin is called, so the target keeps its contents. An empty array does
// call begin, with size 0, and so empties a container read by ReadSequence.
bool ValueAccess::ReadArray(const Value& value, ArrayBegin begin, Value::ElementVisitor visitor,
                            void* context) {
    const element& e = Element(value.m_Storage);
    simdjson::dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS) {
        if (e.type() == element_type::NULL_VALUE) {
            return false;
        }
        ThrowWrongType("an array", e);
    }
    begin(context, array.size());
    Value item;
    std::size_t index = 0;
    for (const element child : array) {
        new (item.m_Storage) element(child);
        try {
            visitor(context, item);
        } catch (JsonError& error) {
            error.PrependIndex(index);
            throw;
        }
        ++index;
    }
    return true;
}

// Fills the fields of target that the object names and leaves the others untouched. A repeated key
// is read again into the same field. When a reader throws, fields read earlier keep their new
// values.
bool ValueAccess::ReadRecord(const Value& value, const RecordLayout& layout, void* target) {
    const element& e = Element(value.m_Storage);
    simdjson::dom::object object;
    if (e.get_object().get(object) != simdjson::SUCCESS) {
        if (e.type() == element_type::NULL_VALUE) {
            return false;
        }
        ThrowWrongType("an object", e);
    }
    Value item;
    // Texts we wrote list the keys in field order, so the next field is tried first.
    std::size_t next = 0;
    for (const auto member : object) {
        const std::string_view key = member.key;
        std::size_t index = layout.count;
        if (next < layout.count && layout.keys[next] == key) {
            index = next;
        } else {
            for (std::size_t i = 0; i < layout.count; ++i) {
                if (layout.keys[i] == key) {
                    index = i;
                    break;
                }
            }
        }
        if (index == layout.count) {
            continue; // unknown keys are ignored
        }
        // The guess moves to the field after the one just matched. With fields a, b, c and a text
        // in the order a, c, b: a matches the guess, c is found by the scan and moves next to 3,
        // past the end, so b is found by the scan as well.
        next = index + 1;
        new (item.m_Storage) element(member.value);
        try {
            layout.readers[index](target, item);
        } catch (JsonError& error) {
            error.PrependKey(key);
            throw;
        }
    }
    return true;
}

bool ValueAccess::ReadBool(const Value& value, bool& out) {
    const element& e = Element(value.m_Storage);
    if (e.type() == element_type::BOOL) {
        out = e.get_bool().value_unsafe();
        return true;
    }
    if (e.type() == element_type::NULL_VALUE) {
        return false;
    }
    ThrowWrongType("true or false", e);
}

// out is assigned only after the checks, so a false return or an exception leaves it alone;
// ReadUnsigned keeps the same rule.
bool ValueAccess::ReadSigned(const Value& value, std::int64_t& out, std::int64_t min, std::int64_t max) {
    const element& e = Element(value.m_Storage);
    switch (e.type()) {
    case element_type::INT64: {
        const std::int64_t v = e.get_int64().value_unsafe();
        if (v < min || v > max) {
            ThrowOutOfRange(e, RangeText(min, max));
        }
        out = v;
        return true;
    }
    case element_type::UINT64:
        ThrowOutOfRange(e, RangeText(min, max)); // only values above the int64 range are stored unsigned
    case element_type::DOUBLE: {
        // For a 32-bit field, 3e9 arrives as a double, passes the whole-number check and is
        // refused because it is not below 2147483647 + 1. The range has to be checked before the
        // cast, which is undefined for a double that does not fit.
        double d = 0;
        IntegralDouble(e, d);
        // Both bounds are powers of two or exact in double for every integer type up to 64 bits, except
        // the int64 maximum, which rounds up to 2^63 and is therefore compared with <.
        if (d < static_cast<double>(min) || d >= static_cast<double>(max) + 1.0) {
            ThrowOutOfRange(e, RangeText(min, max));
        }
        out = static_cast<std::int64_t>(d);
        return true;
    }
    case element_type::NULL_VALUE:
        return false;
    default:
        ThrowWrongType("an integer", e);
    }
}

bool ValueAccess::ReadUnsigned(const Value& value, std::uint64_t& out, std::uint64_t max) {
    const element& e = Element(value.m_Storage);
    const std::string range = "0 to " + std::to_string(max);
    switch (e.type()) {
    case element_type::INT64: {
        const std::int64_t v = e.get_int64().value_unsafe();
        // The sign is tested first: cast to unsigned, -1 would become 2^64 - 1 and pass as a
        // 64-bit value.
        if (v < 0 || static_cast<std::uint64_t>(v) > max) {
            ThrowOutOfRange(e, range);
        }
        out = static_cast<std::uint64_t>(v);
        return true;
    }
    case element_type::UINT64: {
        const std::uint64_t v = e.get_uint64().value_unsafe();
        if (v > max) {
            ThrowOutOfRange(e, range);
        }
        out = v;
        return true;
    }
    case element_type::DOUBLE: {
        double d = 0;
        IntegralDouble(e, d);
        // For a 64-bit max the conversion rounds up to 2^64 and adding 1.0 changes nothing, so
        // 2^64 itself is refused and what remains fits the cast. For smaller types the sum is
        // exact, for example 256 for a maximum of 255.
        if (d < 0 || d >= static_cast<double>(max) + 1.0) {
            ThrowOutOfRange(e, range);
        }
        out = static_cast<std::uint64_t>(d);
        return true;
    }
    case element_type::NULL_VALUE:
        return false;
    default:
        ThrowWrongType("an integer", e);
    }
}

bool ValueAccess::ReadDouble(const Value& value, double& out) {
    const element& e = Element(value.m_Storage);
    switch (e.type()) {
    case element_type::DOUBLE:
        out = e.get_double().value_unsafe();
        return true;
    case element_type::INT64:
        out = static_cast<double>(e.get_int64().value_unsafe());
        return true;
    case element_type::UINT64:
        out = static_cast<double>(e.get_uint64().value_unsafe());
        return true;
    case element_type::NULL_VALUE:
        return false;
    default:
        ThrowWrongType("a number", e);
    }
}

bool ValueAccess::ReadFloat(const Value& value, float& out) {
    double d = 0;
    if (!ReadDouble(value, d)) {
        return false;
    }
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Halfway between the largest float and 2^128: anything from here on would round to infinity.
    constexpr double kFloatLimit = 340282356779733661637539395458142568448.0;
    const double magnitude = std::fabs(d);
    if (magnitude >= kFloatLimit) {
        ThrowOutOfRange(Element(value.m_Storage), "a float");
    }
    // Our writer makes sure every float it writes reads back exactly through double.
    if (magnitude > kFloatMax) {
        // Doubles in this narrow band are nearest to the largest float, so they are clamped to it
        // instead of being cast from outside the float range. 3.4028235e38 is slightly above that
        // maximum and lands here.
        out = d < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    } else {
        out = static_cast<float>(d);
    }
    return true;
}

// Null clears the string and is not reported to the caller, whereas the other readers return false
// for it and leave the target alone.
void ValueAccess::ReadString(const Value& value, std::string& out) {
    const element& e = Element(value.m_Storage);
    std::string_view text;
    if (e.get_string().get(text) == simdjson::SUCCESS) {
        out.assign(text.data(), text.size());
        return;
    }
    if (e.type() == element_type::NULL_VALUE) {
        out.clear();
        return;
    }
    ThrowWrongType("a string", e);
}

// Returns false for a null root without calling visit, and true once visit has returned. Malformed
// text, a root of another kind and a failing visit all leave as exceptions.
bool ValueAccess::ParseDocument(std::string_view text, bool allowArrayRoot, RootVisitor visit,
                                void* context) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }

    // Declared before the guard so that it is destroyed after it: the guard's destructor still
    // writes to the slot.
    std::unique_ptr<ParserSlot> ownSlot;
    ParserSlot* slot = &t_Slot;
    if (slot->busy) {
        ownSlot = std::make_unique<ParserSlot>();
        slot = ownSlot.get();
    }
    // Releases the slot on every way out, including an exception from visit. Otherwise each later
    // parse on this thread would have to build a slot of its own.
    struct BusyGuard {
        ParserSlot* slot;
        explicit BusyGuard(ParserSlot* s) : slot(s) { slot->busy = true; }
        ~BusyGuard() { slot->busy = false; }
        BusyGuard(const BusyGuard&) = delete;
        BusyGuard& operator=(const BusyGuard&) = delete;
    } guard(slot);

    if (slot->parser.max_depth() != static_cast<std::size_t>(Value::kMaxDepth)) {
        if (slot->parser.allocate(0, Value::kMaxDepth) != simdjson::SUCCESS) {
            throw JsonError(SyntaxMessage(simdjson::MEMALLOC));
        }
    }
    // The parser reads a few bytes past the end; our own padded copy is reused between documents.
    const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
    if (slot->capacity < needed) {
        slot->buffer = std::make_unique<char[]>(needed);
        // Updated after the allocation, so that if it throws, capacity still describes the old
        // buffer.
        slot->capacity = needed;
    }
    std::memcpy(slot->buffer.get(), text.data(), text.size());
    std::memset(slot->buffer.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);

    element root;
    // The false tells simdjson that the text already has its padding, so it makes no copy of its
    // own. The length passed leaves the padding out.
    const auto error = slot->parser.parse(slot->buffer.get(), text.size(), false).get(root);
    if (error != simdjson::SUCCESS) {
        throw JsonError(SyntaxMessage(error));
    }
    const element_type type = root.type();
    if (type == element_type::NULL_VALUE) {
        return false;
    }
    if (type != element_type::OBJECT && !(allowArrayRoot && type == element_type::ARRAY)) {
        ThrowWrongType(allowArrayRoot ? "an object or an array at the root" : "an object at the root", root);
    }
    Value rootValue;
    new (rootValue.m_Storage) element(root);
    visit(context, rootValue);
    return true;
}

} // namespace Detail

} // namespace Marrowgate::Json
