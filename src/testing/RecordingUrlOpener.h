#pragma once

// An opener that starts nothing: it writes down every address it is asked to open (allowed or not)
// and answers as the real one would, so that tests see what a tap would have opened.

#include "platform/UrlOpener.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Platform {

class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override {
        std::lock_guard lock(m_Mutex);
        m_Requests.emplace_back(url);
        return IsAllowed(url);
    }

    std::vector<std::string> Requests() const {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Requests;
};

} // namespace Talvorn::Platform
