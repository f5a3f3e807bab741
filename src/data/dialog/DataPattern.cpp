/*
 * Gives each new dialog description its localized cancel title.
 */
#include "data/dialog/DataPattern.h"

#include "platform/TextSource.h"

namespace Marrowgate::Dialog {

DataPattern::DataPattern() : cancelTitle(Talvorn::Platform::TextSource::GetLocalizedString("CANCEL")) {}

} // namespace Marrowgate::Dialog
