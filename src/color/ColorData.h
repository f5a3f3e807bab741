#pragma once

#include "color/Color.h"

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

// One colour of the colour table: its id, value and built-in name.
struct ColorData {
    int id = 0;
    Color color;
    std::string name;

    MG_JSON_FIELDS(ColorData, id, color, name)
};

} // namespace Marrowgate::Data
