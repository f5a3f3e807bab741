#include "calendar/RepeatEventIdConverter.h"

#include "calendar/StringUtil.h"

namespace Marrowgate::Util {

std::string RepeatEventIdConverter::AddRandomRepeatID(std::string_view id) {
    std::string result;
    AddRandomRepeatID(id, result);
    return result;
}

std::string_view RepeatEventIdConverter::AddRandomRepeatID(std::string_view id, std::string& out) {
    if (ExistRepeatID(id)) {
        out.assign(id);
        return out;
    }
    out.assign(id);
    out.append("/RID=");
    StringUtil::AppendRandomString(out, 4);
    return out;
}

bool RepeatEventIdConverter::ExistRepeatID(std::string_view id) {
    return id.find(Marker) != std::string_view::npos;
}

std::string RepeatEventIdConverter::RemoveRepeatID(std::string_view id) {
    return std::string(id.substr(0, id.find(Marker)));
}

} // namespace Marrowgate::Util
