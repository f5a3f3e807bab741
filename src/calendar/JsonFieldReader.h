#pragma once

// Reads a record's fields by key through its field list, the way the JSON layer's standard mapping does.
// For records that need a ReadJson hook only to do something after reading (EventData rebuilds its period).

#include "json/Json.h"
#include <string_view>
#include <tuple>

namespace Marrowgate::Data {

template <class T> void ReadJsonFields(const Marrowgate::Json::Value& json, T& target) {
    static constexpr auto fields = T::JsonFields();
    json.ForEachMember([&target](std::string_view key, Marrowgate::Json::Value& value) {
        // Unknown keys are ignored; a repeated key is read again, so the last one wins.
        bool matched = false;
        std::apply(
            [&](const auto&... field) {
                ((!matched && field.key == key ? (value.ReadInto(target.*(field.member)), matched = true)
                                               : false),
                 ...);
            },
            fields);
    });
}

} // namespace Marrowgate::Data
