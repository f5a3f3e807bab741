#include "app/ui/gallery/GalleryNavigator.h"

#include "app/ui/gallery/GalleryKit.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Icon.h"
#include "ui/Theme.h"

#include <utility>

namespace Talvorn::App::Gallery {

namespace {

constexpr float kIndexTop = 340.0f;
constexpr float kIndexButtonGap = 30.0f;

} // namespace

void GalleryNavigator::SetPages(std::vector<GalleryPage> pages) {
    m_Pages = std::move(pages);
    if (m_Index != nullptr) {
        Destroy(m_Index);
    }
    m_Index = &AddChild<Engine::ScreenObject>(kIndexName);
    m_Index->Layout().Stretch();
    auto build = Ui::Build(*m_Index);
    auto& title =
        build.AddLabel("Title", {kMargin, 80, kWidth, 90}, "Talvorn gallery", Ui::TextStyle::DialogTitle);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    auto& subtitle =
        build.AddLabel("Subtitle", {kMargin, 170, kWidth, 60}, "The toolkit and every control, page by page",
                       Ui::TextStyle::RowSubtitle);
    subtitle.SetColor(Ui::Theme::TextSecondary);
    subtitle.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    float y = kIndexTop;
    for (std::size_t i = 0; i < m_Pages.size(); ++i) {
        const std::string name = m_Pages[i].name;
        auto& button = build.AddButton("Page" + name, {kMargin, y, kWidth, kTouch + 20}, m_Pages[i].title);
        button.onClick = [this, name] { Open(name); };
        y += kTouch + 20 + kIndexButtonGap;
    }
}

bool GalleryNavigator::Open(std::string_view name) {
    int found = -1;
    for (std::size_t i = 0; i < m_Pages.size(); ++i) {
        if (m_Pages[i].name == name) {
            found = static_cast<int>(i);
        }
    }
    if (found < 0) {
        return false;
    }
    if (m_Page != nullptr) {
        Destroy(m_Page);
    }
    m_Open = found;
    m_Index->SetActive(false);
    m_Page = &AddChild<Engine::ScreenObject>(kPageName);
    m_Page->Layout().Stretch();
    auto build = Ui::Build(*m_Page);
    auto& back = build.AddButton(kBackName, {30, 100, kTouch, kTouch}, "");
    back.SetBackgroundColor(Engine::Color::Clear());
    back.SetContentColor(Ui::Theme::Accent);
    back.SetIcon(Ui::Icon::Kind::BackChevron);
    back.onClick = [this] { Back(); };
    auto& title = build.AddLabel("PageTitle", {30 + kTouch + 20, 100, kWidth - kTouch, kTouch},
                                 m_Pages[static_cast<std::size_t>(found)].title, Ui::TextStyle::DialogTitle);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    auto& rule = build.Add<Engine::Image>("HeaderRule", {0, kHeaderHeight - 2, 1080, 2});
    rule.SetColor(Ui::Theme::Hairline);
    rule.SetRaycastTarget(false);
    auto& content = build.Add<Engine::ScreenObject>("Content", {0, kHeaderHeight, 1080, kContentHeight});
    m_Pages[static_cast<std::size_t>(found)].build(content);
    return true;
}

bool GalleryNavigator::Back() {
    if (m_Page == nullptr) {
        return false;
    }
    Destroy(m_Page);
    m_Page = nullptr;
    m_Open = -1;
    m_Index->SetActive(true);
    return true;
}

std::string_view GalleryNavigator::OpenPage() const {
    return m_Open >= 0 ? std::string_view(m_Pages[static_cast<std::size_t>(m_Open)].name)
                       : std::string_view();
}

bool GalleryNavigator::OnKeyDown(const Engine::KeyEvent& key) {
    return key.IsBack() && Back();
}

} // namespace Talvorn::App::Gallery
