#pragma once

// The hooks that test objects received, in order, as "<name>.<hook>".

#include <algorithm>
#include <string>
#include <vector>

namespace Talvorn::Engine::Testing {

class Journal {
public:
    void Add(std::string entry) { m_Entries.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return m_Entries; }
    // The entries that end with "." + hook, in order.
    std::vector<std::string> Of(const std::string& hook) const {
        std::vector<std::string> out;
        std::string suffix = "." + hook;
        for (const auto& e : m_Entries) {
            if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }
    std::size_t Count(const std::string& entry) const {
        return static_cast<std::size_t>(std::count(m_Entries.begin(), m_Entries.end(), entry));
    }
    void Clear() { m_Entries.clear(); }

private:
    std::vector<std::string> m_Entries;
};

} // namespace Talvorn::Engine::Testing
