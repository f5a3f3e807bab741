#pragma once

#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Talvorn::Ui {

// A text label bound to a text key: it shows the key's text from the current text source
// (Platform::TextSource) and follows a language change by itself. A language change installs a new
// text source, so the label re-reads its key whenever the text source's generation has moved on since it
// read (one atomic load a frame); nothing has to be wired per label. An unknown key shows what the source
// answers for it ("null" from the localisation tables).
class LocalizedLabel : public Engine::TextLabel {
public:
    LocalizedLabel() = default;
    explicit LocalizedLabel(std::string key);

    const std::string& Key() const { return m_Key; }
    // Binds the label to another key and shows its text at once.
    void SetKey(std::string_view key);

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Reads the key again when the current source changed since the last read.
    void Refresh(bool force);

    std::string m_Key;
    std::uint64_t m_Generation = 0; // the text source's generation the text was read at
};

} // namespace Talvorn::Ui
