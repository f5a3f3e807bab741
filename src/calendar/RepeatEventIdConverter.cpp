#include "calendar/RepeatEventIdConverter.h"

#include "calendar/StringUtil.h"

namespace Marrowgate::Util {

std::string RepeatEventIdConverter::AddRandomRepeatID(std::string_view id) {
    if (ExistRepeatID(id)) {
        return std::string(id);
    }
    std::string result;
    result.reserve(id.size() + 9);
    result.append(id);
    result.append("/RID=");
    result.append(StringUtil::CreateRandomString(4));
    return result;
}

bool RepeatEventIdConverter::ExistRepeatID(std::string_view id) {
    return id.find(Marker) != std::string_view::npos;
}

std::string RepeatEventIdConverter::RemoveRepeatID(std::string_view id) {
    return std::string(id.substr(0, id.find(Marker)));
}

} // namespace Marrowgate::Util
