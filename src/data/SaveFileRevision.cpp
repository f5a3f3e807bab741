#include "data/SaveFileRevision.h"

#include "platform/Environment.h"
#include "savedata/SaveFilePath.h"

#include "json/Json.h"
#include <algorithm>
#include <exception>

namespace Marrowgate::Data {

namespace {

// Only the revision of a save file; the rest of the text is checked for well-formedness and skipped.
struct RevisionPeek {
    std::optional<std::int64_t> m_Revision;
    MG_JSON_FIELDS(RevisionPeek, m_Revision)
};

} // namespace

std::optional<std::int64_t> SaveFileRevision::HighestDeclared(SaveData::eSaveFile file) {
    const SaveData::SaveFilePath paths(file);
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    std::optional<std::int64_t> highest;
    for (SaveData::eSaveFileExtension kind :
         {SaveData::eSaveFileExtension::Json, SaveData::eSaveFileExtension::Temp,
          SaveData::eSaveFileExtension::Backup}) {
        const std::string path = paths.Path(kind);
        std::string text;
        if (!files.Exists(path) || !files.ReadFile(path, text)) {
            continue;
        }
        try {
            const std::optional<RevisionPeek> peek = Json::Deserialize<RevisionPeek>(text);
            if (peek && peek->m_Revision) {
                highest = std::max(highest.value_or(*peek->m_Revision), *peek->m_Revision);
            }
        } catch (const std::exception&) {
            // A copy that cannot be read at all can never be loaded; its revision does not matter.
        }
    }
    return highest;
}

} // namespace Marrowgate::Data
