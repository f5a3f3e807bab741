/*
 * Hands out the current text source from one shared slot, whose factory makes a NullTextSource as
 * the fallback. The shorthands fetch the source anew on each call instead of keeping it, so a
 * newly installed one is used from the next call on.
 */
#include "platform/TextSource.h"

#include <utility>

namespace Talvorn::Platform {

namespace {

Base::ServiceSlot<const ITextSource>& CurrentSource() {
    static Base::ServiceSlot<const ITextSource> slot([] { return std::make_shared<NullTextSource>(); });
    return slot;
}

} // namespace

namespace TextSource {

std::shared_ptr<const ITextSource> Current() {
    return CurrentSource().Current();
}

std::uint64_t Generation() {
    return CurrentSource().Generation();
}

void SetCurrent(std::shared_ptr<const ITextSource> source) {
    CurrentSource().SetCurrent(std::move(source));
}

std::string GetLocalizedString(std::string_view key) {
    // The temporary shared_ptr keeps the source alive until the call returns, even if another is
    // installed meanwhile.
    return Current()->GetLocalizedString(key);
}

std::string GetDateString(int year, int month, int day, std::string_view format) {
    return Current()->GetDateString(year, month, day, format);
}

} // namespace TextSource

ScopedTextSourceOverride::ScopedTextSourceOverride(std::shared_ptr<const ITextSource> source)
    : ScopedOverride(CurrentSource(), std::move(source)) {}

} // namespace Talvorn::Platform
