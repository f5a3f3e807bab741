/*
 * Builds JSON text by appending to a string the caller owns, with no tree in between. Each value
 * method first calls BeforeValue, which checks the position and places the comma and line break;
 * scalars and End calls finish with AfterValue, which notes when the root is complete. Keys go
 * through BeforeKey instead, and the flag it sets lets the next value follow directly. The stack
 * of open containers drives both the checks and the indentation. String values and ordinary keys
 * share AppendJsonString, which copies plain runs whole and rewrites only the bytes that need it.
 */
#include "json/Writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Marrowgate::Json {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// 0: copied as is; 1: needs an escape; 2: first byte of a multi-byte sequence (or an invalid byte).
constexpr std::array<unsigned char, 256> MakeByteClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        // 0x7F stays in class 0, since JSON requires escapes only below 0x20 and for the quote and
        // backslash.
        if (c < 0x20 || c == '"' || c == '\\') {
            classes[c] = 1;
        } else if (c >= 0x80) {
            classes[c] = 2;
        }
    }
    return classes;
}
constexpr std::array<unsigned char, 256> kByteClasses = MakeByteClasses();

// Length of the well-formed UTF-8 sequence at p (2 to 4), or 0 with `invalidLength` set to the length of the
// maximal ill-formed prefix (at least 1), which is replaced by one U+FFFD.
std::size_t MultiByteLength(const unsigned char* p, const unsigned char* end, std::size_t& invalidLength) {
    const unsigned char lead = *p;
    std::size_t length = 0;
    // These bounds apply to the second byte only, where some leads allow a narrower range; later
    // bytes always use 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0; // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F; // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F; // nothing above U+10FFFF
        }
    } else {
        // A stray continuation byte, 0xC0 or 0xC1 (overlong only), or 0xF5 and above: no sequence
        // can start here, so just this byte is replaced.
        invalidLength = 1;
        return 0;
    }
    std::size_t i = 1;
    for (; i < length; ++i) {
        if (p + i >= end) {
            break;
        }
        const unsigned char c = p[i];
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (c < lo || c > hi) {
            break;
        }
    }
    if (i == length) {
        return length;
    }
    // i counts the lead plus the continuation bytes that fitted. E2 82 at the end of the text
    // gives 2, so one U+FFFD; ED A0 80 stops at A0 and gives 1, and the two bytes left over are
    // then rejected one by one, three U+FFFD in all.
    invalidLength = i;
    return 0;
}

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default: {
        static constexpr char kHex[] = "0123456789abcdef";
        const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out.append(escape, sizeof escape);
        return;
    }
    }
}

} // namespace

// Bytes from `run` up to p are accepted but not yet copied; they are flushed only before a
// replacement or an escape, and at the end. For a"b the quote flushes a, adds the escape and
// restarts the run at b. `text` must not view into `out`, because appending may reallocate it.
// Empty text gives just the two quotes.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const auto* run = p; // start of the bytes not yet copied
    while (p < end) {
        // Eight plain bytes at a time: none below 0x20, none 0x80 or above, no quote, no backslash.
        while (end - p >= 8) {
            std::uint64_t word;
            // memcpy allows the load at any alignment; p is rarely a multiple of 8 after an
            // escape.
            std::memcpy(&word, p, 8);
            constexpr std::uint64_t kOnes = 0x0101010101010101ull;
            constexpr std::uint64_t kHigh = 0x8080808080808080ull;
            const std::uint64_t quote = word ^ (kOnes * '"');
            const std::uint64_t backslash = word ^ (kOnes * '\\');
            const std::uint64_t special =
                (word - kOnes * 0x20) | (quote - kOnes) | (backslash - kOnes) | word;
            // A byte's high bit is set in `special` only if it is below 0x20, is a quote or a backslash
            // (their differences borrow), or is itself 0x80 or above; borrows can only flag more bytes.
            if ((special & kHigh) != 0) {
                // A flagged word is not skipped: the code below handles one character, then the
                // word test is tried again from the new position. A needless flag therefore costs
                // time but cannot change the output.
                break;
            }
            p += 8;
        }
        if (p >= end) {
            break;
        }
        const unsigned char kind = kByteClasses[*p];
        if (kind == 0) {
            ++p;
            continue;
        }
        if (kind == 2) {
            std::size_t invalidLength = 0;
            const std::size_t length = MultiByteLength(p, end, invalidLength);
            if (length != 0) {
                // The run is left open, so a well-formed sequence is copied together with its
                // neighbours.
                p += length;
                continue;
            }
            out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
            out += kReplacement;
            p += invalidLength;
            run = p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        AppendEscape(out, *p);
        ++p;
        run = p;
    }
    out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(end - run));
    out += '"';
}

// Only a reference is kept, so the string must outlive the writer.
Writer::Writer(std::string& out, Style style) : m_Out(out), m_Style(style) {}

void Writer::NewLine() {
    m_Out += '\n';
    m_Out.append(m_Stack.size() * 4, ' ');
}

// Every check comes before the first append, so a misplaced value throws without adding text.
// After a key there is nothing to place, as BeforeKey has already put the comma and line break.
void Writer::BeforeValue() {
    if (m_AfterKey) {
        m_AfterKey = false;
        return;
    }
    if (m_Stack.empty()) {
        if (m_RootDone) {
            throw std::logic_error("Json::Writer: a second value at the root");
        }
        return;
    }
    if (m_Stack.back() == '{') {
        throw std::logic_error("Json::Writer: a value inside an object needs a key first");
    }
    if (m_HasItems) {
        m_Out += ',';
    }
    if (m_Style == Style::Indented) {
        NewLine();
    }
    // One flag serves all depths: it describes the innermost open container. Begin clears it, and
    // End sets it to true because the container just closed is itself an item of its parent.
    m_HasItems = true;
}

// Begin calls don't come here, so a root container counts as done only once its End has emptied
// the stack.
void Writer::AfterValue() {
    if (m_Stack.empty()) {
        m_RootDone = true;
    }
}

void Writer::BeforeKey() {
    if (m_Stack.empty() || m_Stack.back() != '{') {
        throw std::logic_error("Json::Writer: a key outside an object");
    }
    if (m_AfterKey) {
        throw std::logic_error("Json::Writer: a key after a key");
    }
    if (m_HasItems) {
        m_Out += ',';
    }
    if (m_Style == Style::Indented) {
        NewLine();
    }
    m_HasItems = true;
    m_AfterKey = true;
}

void Writer::Key(std::string_view key) {
    BeforeKey();
    AppendJsonString(m_Out, key);
    m_Out += m_Style == Style::Indented ? std::string_view(": ") : std::string_view(":");
}

// The text goes out unescaped and must end with the space that the compact style drops: "id": plus
// space is 6 characters, of which compact writes 5. An empty view would make the size wrap around.
void Writer::QuotedKey(std::string_view quotedKeyColonSpace) {
    BeforeKey();
    m_Out.append(quotedKeyColonSpace.data(),
                 quotedKeyColonSpace.size() - (m_Style == Style::Indented ? 0 : 1));
}

void Writer::BeginObject() {
    // Must run before the push, so that the comma, the indentation and the key check refer to the
    // parent.
    BeforeValue();
    m_Out += '{';
    m_Stack += '{';
    m_HasItems = false;
}

void Writer::EndObject() {
    if (m_Stack.empty() || m_Stack.back() != '{' || m_AfterKey) {
        throw std::logic_error("Json::Writer: EndObject without an open object or after a key");
    }
    // Popped before NewLine so that the closing brace lines up with the parent's level. An empty
    // object gets no line break and stays {}.
    m_Stack.pop_back();
    if (m_HasItems && m_Style == Style::Indented) {
        NewLine();
    }
    m_Out += '}';
    m_HasItems = true;
    AfterValue();
}

void Writer::BeginArray() {
    BeforeValue();
    m_Out += '[';
    m_Stack += '[';
    m_HasItems = false;
}

void Writer::EndArray() {
    // No check for a pending key is needed: a key is accepted only directly inside an object, and
    // BeginArray has used it up.
    if (m_Stack.empty() || m_Stack.back() != '[') {
        throw std::logic_error("Json::Writer: EndArray without an open array");
    }
    m_Stack.pop_back();
    if (m_HasItems && m_Style == Style::Indented) {
        NewLine();
    }
    m_Out += ']';
    m_HasItems = true;
    AfterValue();
}

void Writer::Null() {
    BeforeValue();
    m_Out += "null";
    AfterValue();
}

void Writer::Bool(bool value) {
    BeforeValue();
    m_Out += value ? std::string_view("true") : std::string_view("false");
    AfterValue();
}

void Writer::Int(std::int64_t value) {
    BeforeValue();
    // The longest 64-bit integers take 20 characters, sign included, so to_chars cannot run out of
    // room and its error code is not looked at.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_Out.append(buffer, result.ptr);
    AfterValue();
}

void Writer::UInt(std::uint64_t value) {
    BeforeValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_Out.append(buffer, result.ptr);
    AfterValue();
}

void Writer::Double(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        m_Out += '0'; // JSON has no NaN or infinity; a readable file matters more
    } else if (value == 0 && std::signbit(value)) {
        m_Out += "-0.0"; // "-0" would read back as the integer 0
    } else {
        char buffer[32];
        // Shortest round-trip text, at most 24 characters, and independent of the locale, so no
        // decimal comma can appear. A whole number has no fraction part: 1.0 is written as 1.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_Out.append(buffer, result.ptr);
    }
    AfterValue();
}

void Writer::Float(float value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        m_Out += '0';
    } else if (value == 0 && std::signbit(value)) {
        m_Out += "-0.0";
    } else {
        // Readers parse numbers as double. The shortest float text reads back through double for all
        // floats but a few (7.038531e-26 is one); those get the exact double text instead.
        char buffer[32];
        // The float overload keeps 0.1f as 0.1; widening first would give 0.10000000149011612. The
        // text is then parsed as a reader would do it, to double and down to float, and compared
        // with the original.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        double parsed = 0;
        std::from_chars(buffer, result.ptr, parsed);
        if (static_cast<float>(parsed) != value) {
            result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
        }
        m_Out.append(buffer, result.ptr);
    }
    AfterValue();
}

void Writer::String(std::string_view value) {
    BeforeValue();
    AppendJsonString(m_Out, value);
    AfterValue();
}

} // namespace Marrowgate::Json
