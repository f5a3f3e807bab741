/*
 * Plain values for JSON tests: each record names its fields in MG_JSON_FIELDS and has a defaulted
 * equality, so a test can compare two whole objects in one step. AllTypes covers scalar, enum,
 * container, nested and optional fields, and reuses Child and the two enums. A field left out of
 * the macro's list would still take part in the comparison.
 */
#pragma once

// Small records shared by the JSON tests.

#include "json/Json.h"
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace JsonTest {

enum class eKind { A = 0, B = 1 };
// Blue lies above 127, so it fits the unsigned byte but would turn negative in a signed one.
enum eColor : std::uint8_t { Red = 1, Blue = 200 };

struct Child {
    int x = 0;
    std::string name;
    MG_JSON_FIELDS(Child, x, name)
    bool operator==(const Child&) const = default;
};

class Record {
public:
    std::string _id;
    std::vector<Child> children;
    std::vector<int> numbers;
    eKind kind = eKind::B;
    double rate = 1.25;
    bool flag = false;
    Child nested;
    MG_JSON_FIELDS(Record, _id, children, numbers, kind, rate, flag, nested, m_Revision)

    std::int64_t Revision() const { return m_Revision; }
    void SetRevision(std::int64_t revision) { m_Revision = revision; }
    bool operator==(const Record&) const = default;

private:
    std::int64_t m_Revision = 0;
};

struct AllTypes {
    bool b = false;
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    int i32 = 0;
    unsigned u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    long l = 0;
    double d = 0;
    float f = 0;
    std::string s;
    eKind kind = eKind::A;
    eColor color = Red;
    std::vector<int> ints;
    std::list<std::string> names;
    // std::vector<bool> hands out proxy objects instead of bool references, so generic element
    // code cannot bind a bool& to them.
    std::vector<bool> flags;
    std::vector<std::vector<int>> grid;
    std::vector<Child> children;
    std::list<Child> childList;
    Child nested;
    std::optional<int> maybe;
    std::vector<double> doubles;
    MG_JSON_FIELDS(AllTypes, b, i8, u8, i16, u16, i32, u32, i64, u64, l, d, f, s, kind, color, ints, names,
                   flags, grid, children, childList, nested, maybe, doubles)
    bool operator==(const AllTypes&) const = default;
};

} // namespace JsonTest
