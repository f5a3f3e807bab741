#pragma once

#include "json/Style.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace Marrowgate::Json {

// Appends JSON text to a string. Commas, line breaks and indentation are placed by the writer, so a caller
// only states the structure:
//
//     writer.BeginObject();
//     writer.Key("name"); writer.String("x");          // or writer.Member("name", value)
//     writer.Key("list"); writer.BeginArray(); writer.Int(1); writer.Int(2); writer.EndArray();
//     writer.EndObject();
//
// Write(value) and Member(key, value) take any type the JSON layer supports (records, vectors, enums ...)
// and write it the standard way, which is what custom WriteJson hooks use for their parts.
// Misuse (a value in an object without a key, a key outside an object, unbalanced End calls, a second root
// value) throws std::logic_error: it is a programming fault, never a data fault.
//
// Strings: standard JSON escapes (\" \\ \b \f \n \r \t, \u00XX for other control characters); invalid UTF-8
// byte sequences are written as U+FFFD so that the text is always readable again.
// Numbers: integers exactly; doubles and floats in their shortest text that reads back to the same value;
// NaN and infinities are written as 0.
class Writer {
public:
    explicit Writer(std::string& out, Style style = Style::Compact);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Double(double value);
    void Float(float value);
    void String(std::string_view value);

    // Any supported type, written the standard way (defined in json/Mapping.h).
    template <class T> void Write(const T& value);
    template <class T> void Member(std::string_view key, const T& value);

    Style GetStyle() const { return m_Style; }
    // True once exactly one root value has been written and every container is closed.
    bool IsComplete() const { return m_RootDone && m_Stack.empty(); }

    // A key already quoted and followed by ": " ("\"key\": "), known to need no escaping; the compact
    // style leaves out the space. Field lists build these at compile time.
    void QuotedKey(std::string_view quotedKeyColonSpace);

private:
    void BeforeValue();
    void AfterValue();
    void BeforeKey();
    void NewLine();

    std::string& m_Out;
    Style m_Style;
    std::string m_Stack; // one '{' or '[' per open container
    bool m_HasItems = false;
    bool m_AfterKey = false;
    bool m_RootDone = false;
};

// Appends `text` as a quoted JSON string (escapes, U+FFFD for invalid UTF-8).
void AppendJsonString(std::string& out, std::string_view text);

} // namespace Marrowgate::Json
