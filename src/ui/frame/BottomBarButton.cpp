/*
 * Builds a button whose single label is created on first need, by Awake or by an earlier title
 * call, whichever comes first. Setting a key or a text switches the label between two modes, and
 * that mode decides whether the localized or the plain label code runs on enable and update.
 * Colour follows the button's state through ApplyState.
 */
#include "ui/frame/BottomBarButton.h"

#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

namespace Talvorn::Ui {

namespace Detail {

// The title: bound to a text key, or showing a text of its own that a language change must not
// replace (a label with no key would read "" again).
class BottomBarTitle : public LocalizedLabel {
public:
    void ShowKey(std::string_view key) {
        m_OwnText = false;
        SetKey(key);
    }
    void ShowText(std::string_view text) {
        m_OwnText = true;
        SetText(text);
    }

protected:
    void OnEnable() override {
        // Calls the plain label's version directly, passing over LocalizedLabel's; Update makes
        // the same choice.
        if (m_OwnText) {
            Engine::TextLabel::OnEnable();
        } else {
            LocalizedLabel::OnEnable();
        }
    }
    void Update() override {
        if (m_OwnText) {
            Engine::TextLabel::Update();
        } else {
            LocalizedLabel::Update();
        }
    }

private:
    bool m_OwnText = false;
};

} // namespace Detail

void BottomBarButton::Awake() {
    Button::Awake();
    TitleLabel();
}

Detail::BottomBarTitle& BottomBarButton::TitleLabel() {
    if (m_Title == nullptr) {
        m_Title = &AddChild<Detail::BottomBarTitle>(kLabelName);
        m_Title->Layout().Stretch(Theme::PanelMargin / 2, 0.0f, Theme::PanelMargin / 2, 0.0f);
        m_Title->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        m_Title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        m_Title->SetWrap(false);
        m_Title->SetEllipsis(true);
        const TypeStyle type = Theme::Type(TextStyle::RowTitle);
        m_Title->SetFontSize(type.size);
        m_Title->SetBold(type.bold);
        // ApplyState skips the label while m_Title is null, so the new label gets its colour here.
        ApplyState();
    }
    return *m_Title;
}

void BottomBarButton::SetTitleKey(std::string_view key) {
    TitleLabel().ShowKey(key);
}

void BottomBarButton::SetTitle(std::optional<std::string_view> title) {
    if (!title) {
        return;
    }
    TitleLabel().ShowText(*title);
}

// Being const, this cannot create the label, so it gives an empty string until one exists.
std::string BottomBarButton::Title() const {
    return m_Title != nullptr ? m_Title->Text() : std::string();
}

void BottomBarButton::ApplyState() {
    Button::ApplyState();
    if (m_Title != nullptr) {
        Engine::Color content = ContentColor();
        // The fade is applied to a local colour, so repeated calls while disabled do not build on
        // the label's already faded one.
        if (!IsEnabled()) {
            content.a *= Theme::DisabledAlpha;
        }
        m_Title->SetColor(content);
    }
}

} // namespace Talvorn::Ui
