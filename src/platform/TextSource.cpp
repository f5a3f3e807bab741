#include "platform/TextSource.h"

#include <mutex>
#include <utility>

namespace Talvorn::Platform {

namespace {

struct CurrentSource {
    std::mutex mutex;
    std::shared_ptr<const ITextSource> source;
};

CurrentSource& State() {
    static CurrentSource state;
    return state;
}

std::shared_ptr<const ITextSource> NullSource() {
    static const std::shared_ptr<const ITextSource> source = std::make_shared<NullTextSource>();
    return source;
}

std::shared_ptr<const ITextSource> Installed() {
    CurrentSource& state = State();
    std::lock_guard lock(state.mutex);
    return state.source;
}

} // namespace

namespace TextSource {

std::shared_ptr<const ITextSource> Current() {
    std::shared_ptr<const ITextSource> source = Installed();
    return source ? source : NullSource();
}

void SetCurrent(std::shared_ptr<const ITextSource> source) {
    CurrentSource& state = State();
    std::lock_guard lock(state.mutex);
    state.source = std::move(source);
}

std::string GetLocalizedString(std::string_view key) {
    return Current()->GetLocalizedString(key);
}

std::string GetDateString(int year, int month, int day, std::string_view format) {
    return Current()->GetDateString(year, month, day, format);
}

} // namespace TextSource

ScopedTextSourceOverride::ScopedTextSourceOverride(std::shared_ptr<const ITextSource> source)
    : m_Previous(Installed()) {
    TextSource::SetCurrent(std::move(source));
}

ScopedTextSourceOverride::~ScopedTextSourceOverride() {
    TextSource::SetCurrent(std::move(m_Previous));
}

} // namespace Talvorn::Platform
