/*
 * Reads and marks entries of two optional lists, using the enum value as the index. Inside()
 * guards every element access, since a loaded list may be null or short. Only the hint query
 * changes the list's size; both SetDone overloads ignore an index outside it.
 */
#include "data/TutorialInfo.h"

#include <cstddef>

namespace Marrowgate::Data {

namespace {

bool Inside(const std::optional<std::vector<bool>>& list, int index) {
    return list && index >= 0 && static_cast<std::size_t>(index) < list->size();
}

} // namespace

bool TutorialInfo::isDone(TutorialHintType hint) {
    const int index = static_cast<int>(hint);
    if (index < 0) {
        return false;
    }
    if (Inside(tutorialDone, index)) {
        return (*tutorialDone)[static_cast<std::size_t>(index)];
    }
    if (!tutorialDone) {
        tutorialDone.emplace();
    }
    // With five stored entries, asking for COPY_EVENT (6) grows the list to seven, after which
    // SetDone can mark that hint.
    tutorialDone->resize(static_cast<std::size_t>(index) + 1, false);
    return false;
}

void TutorialInfo::SetDone(TutorialHintType hint) {
    const int index = static_cast<int>(hint);
    if (Inside(tutorialDone, index)) {
        (*tutorialDone)[static_cast<std::size_t>(index)] = true;
    }
}

bool TutorialInfo::IsDone(TutorialCard card) const {
    const int index = static_cast<int>(card);
    return !Inside(tutorialCardDone, index) || (*tutorialCardDone)[static_cast<std::size_t>(index)];
}

void TutorialInfo::SetDone(TutorialCard card) {
    const int index = static_cast<int>(card);
    if (Inside(tutorialCardDone, index)) {
        (*tutorialCardDone)[static_cast<std::size_t>(index)] = true;
    }
}

} // namespace Marrowgate::Data
