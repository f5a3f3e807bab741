/*
 * Maps an event order to its localised label, builds the diagnostic text and compares settings
 * through their JSON.
 */
#include "data/ApplicationSetting.h"

#include "platform/TextSource.h"

namespace Marrowgate::Data {

std::string ApplicationSetting::CreateStringDisplayOrderOfEvents(DisplayOrderOfEvents order) {
    const char* key = nullptr;
    switch (order) {
    case DisplayOrderOfEvents::START_TIME:
        key = "ORDER_BY_START";
        break;
    case DisplayOrderOfEvents::ENTER:
        key = "ORDER_BY_ENTER";
        break;
    case DisplayOrderOfEvents::COLOR:
        key = "ORDER_BY_COLOR";
        break;
    case DisplayOrderOfEvents::SHIFT:
        key = "ORDER_BY_SHIFT";
        break;
    case DisplayOrderOfEvents::CALENDAR:
        key = "ORDER_BY_CALENDAR";
        break;
    }
    // A number that no case lists leaves key null; the text table is then not asked.
    return key != nullptr ? Talvorn::Platform::TextSource::GetLocalizedString(key) : std::string();
}

std::string ApplicationSetting::ToString() const {
    return "[ApplicationSetting]\n" + m_ColorPaletteForEvent.ToString();
}

bool ApplicationSetting::operator==(const ApplicationSetting& other) const {
    // The serialised text includes the revision, so settings with equal choices but different
    // revisions are unequal.
    return Json::Serialize(*this) == Json::Serialize(other);
}

} // namespace Marrowgate::Data
