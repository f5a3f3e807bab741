/*
 * Chooses a picture name by language and hands it to the bound image callback.
 */
#include "localization/LocalizedImage.h"

#include "localization/Util.h"

namespace Marrowgate::Localization {

std::string LocalizedImage::PictureFor(eLanguage language) const {
    // Stays null for a language without a case, which the last line treats like an empty name:
    // both give the English picture.
    const std::string* picture = nullptr;
    switch (language) {
    case eLanguage::es:
        picture = &es;
        break;
    case eLanguage::de:
        picture = &de;
        break;
    case eLanguage::fr:
        picture = &fr;
        break;
    case eLanguage::pt:
        picture = &pt;
        break;
    case eLanguage::ru:
        picture = &ru;
        break;
    case eLanguage::zh_Hans:
        picture = &zh_Hans;
        break;
    case eLanguage::zh_Hant:
        picture = &zh_Hant;
        break;
    case eLanguage::ja:
        picture = &ja;
        break;
    case eLanguage::ko:
        picture = &ko;
        break;
    default:
        break;
    }
    return picture != nullptr && !picture->empty() ? *picture : en;
}

void LocalizedImage::Setup() {
    // Without a bound callback nothing happens, so bind it before the start or call Setup() again
    // afterwards.
    if (m_Image) {
        m_Image(PictureFor(Util::GetDeviceLanguage()));
    }
}

} // namespace Marrowgate::Localization
