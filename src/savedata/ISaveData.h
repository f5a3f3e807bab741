#pragma once

// A persisted record with a revision: every scheduled save raises it by one, and a reader that finds
// several copies of a file takes the valid one with the highest revision. The record keeps the number in
// its own field `m_Revision` (listed in its JSON field list, key "m_Revision"):
//
//     class LocalData : public Marrowgate::SaveData::ISaveData {
//     public:
//         int64_t revision() const override { return m_Revision; }
//         void IncrementRevision() override { m_Revision = NextRevision(m_Revision); }
//         MG_JSON_FIELDS(LocalData, ..., m_Revision)
//     private:
//         int64_t m_Revision = 0;
//     };

#include <concepts>
#include <cstdint>
#include <limits>

namespace Marrowgate::SaveData {

// The revision a save gives a record that has `revision`: one more, but never past the largest value. A
// file can carry any number (it may have been edited by hand), and wrapping round to the most negative
// one would make the next load prefer an older copy. At the largest value every save keeps it; the newest
// copy still wins, because the loader gives ties to the current copy, then the temporary, then the backup,
// and a completed save always leaves its text in the current copy.
constexpr std::int64_t NextRevision(std::int64_t revision) {
    return revision < std::numeric_limits<std::int64_t>::max() ? revision + 1 : revision;
}

class ISaveData {
public:
    virtual ~ISaveData() = default;
    virtual std::int64_t revision() const = 0;
    virtual void IncrementRevision() = 0;
};

// What the reader needs of a record type: defaults from its constructor, and a revision. Types that derive
// from ISaveData qualify; so does any record with a `revision()` accessor.
template <class T>
concept SaveRecord = std::default_initializable<T> && requires(const T& record) {
    { record.revision() } -> std::convertible_to<std::int64_t>;
};

} // namespace Marrowgate::SaveData
