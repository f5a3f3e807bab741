// The text-table reader over bytes as a table file (assets/Localize/<language>.json).

#include "base/Log.h"
#include "localization/LocalizeManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Set once, before the first input, for the whole run.
    Talvorn::Base::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes carry no terminating null, so the size alone marks the end of the text.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Marrowgate::Localization::LocalizeManager::ParseTable(text);
    return 0;
}
