#pragma once

#include "ui/controls/TextButton.h"

#include <string>
#include <string_view>

namespace Talvorn::Ui {

// A text that is a link: a tap opens its configured web address (a help page, the privacy policy, a
// mail draft) through Platform::UrlOpener. Without an address the tap does nothing but the press.
// It draws as a text button, in the accent colour, with its pressed and disabled looks.
class OpenURLText : public TextButton {
public:
    const std::string& Url() const { return m_Url; }
    void SetUrl(std::string_view url) { m_Url = std::string(url); }

protected:
    void OnClick() override;

private:
    std::string m_Url;
};

} // namespace Talvorn::Ui
