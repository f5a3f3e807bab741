#pragma once

// Reordering a user's list (palette colours, shifts, workplaces) by the order a screen hands back.

#include <cstddef>
#include <utility>
#include <vector>

namespace Talvorn::Base {

// Puts `list` into the order `indexes` gives (element i of the result is the old element indexes[i]).
// Only a full permutation is applied: a partial, repeating or out-of-range order would drop or duplicate the
// user's items, so it changes nothing. Returns whether the order changed (the identity changes nothing).
template <class T> bool ReorderByPermutation(std::vector<T>& list, const std::vector<int>& indexes) {
    if (indexes.size() != list.size()) {
        return false;
    }
    std::vector<bool> seen(list.size(), false);
    bool identity = true;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const int index = indexes[i];
        if (index < 0 || static_cast<std::size_t>(index) >= list.size() ||
            seen[static_cast<std::size_t>(index)]) {
            return false;
        }
        seen[static_cast<std::size_t>(index)] = true;
        identity = identity && static_cast<std::size_t>(index) == i;
    }
    if (identity) {
        return false;
    }
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (const int index : indexes) {
        sorted.push_back(std::move(list[static_cast<std::size_t>(index)]));
    }
    list = std::move(sorted);
    return true;
}

} // namespace Talvorn::Base
