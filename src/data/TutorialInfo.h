#pragma once

// Which first-use hints and cards the user has seen. Files of older versions may hold fewer hint entries,
// or none at all (null): the hint list grows on demand; a card without an entry counts as seen, so that no
// card appears that the user never asked for.

#include "data/TutorialCard.h"
#include "data/TutorialHintType.h"

#include "json/Json.h"
#include <optional>
#include <vector>

namespace Marrowgate::Data {

class TutorialInfo {
public:
    std::optional<std::vector<bool>> tutorialDone =
        std::vector<bool>(static_cast<int>(TutorialHintType::NUM), false);
    std::optional<std::vector<bool>> tutorialCardDone =
        std::vector<bool>(static_cast<int>(TutorialCard::NUM), false);

    // The hint's entry; a hint beyond the list grows the list with false entries up to it and is not done.
    bool isDone(TutorialHintType hint);
    // Only inside the list; a hint beyond it is left alone.
    void SetDone(TutorialHintType hint);
    bool IsDone(TutorialCard card) const;
    void SetDone(TutorialCard card);

    bool operator==(const TutorialInfo&) const = default;

    MG_JSON_FIELDS(TutorialInfo, tutorialDone, tutorialCardDone)
};

} // namespace Marrowgate::Data
