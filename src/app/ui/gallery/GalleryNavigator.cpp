/*
 * Runs the gallery as a stack of views on one navigation header. SetPages has to come first: it
 * creates the header and the index, and the other methods use the header without a null check.
 * Open turns a page's name into a new view and pushes it, Back pops one. What is showing is not
 * stored here; OpenPage and PageContent ask the header for its top view each time.
 */
#include "app/ui/gallery/GalleryNavigator.h"

#include "app/ui/gallery/GalleryKit.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"
#include "ui/frame/ViewBase.h"

#include <utility>

namespace Talvorn::App::Gallery {

namespace {

constexpr float kIndexTop = 130.0f;
constexpr float kIndexButtonGap = 30.0f;
constexpr float kIndexButtonHeight = kTouch + 20.0f;

// A view with a fixed title; what it shows is built into its content.
class TitledView : public Ui::ViewBase {
public:
    std::string text;
    std::string pageName;
    std::string GetTitle() override { return text; }
};

} // namespace

// Runs `build` at once, so the content is complete when this returns. The view is not on the
// header yet: the caller still has to push it or set it up as the root.
Ui::ViewBase& MakePageView(Engine::ScreenObject& parent, const std::string& name, const std::string& title,
                           const std::function<void(Engine::ScreenObject& content)>& build) {
    auto& view = parent.AddChild<TitledView>(name);
    view.text = title;
    auto& content =
        Ui::Build(view.Content()).Add<Engine::ScreenObject>("Content", {0, 0, 1080, kContentHeight});
    build(content);
    return view;
}

void GalleryNavigator::SetPages(std::vector<GalleryPage> pages) {
    m_Pages = std::move(pages);
    if (m_Header != nullptr) {
        Destroy(m_Header);
    }
    m_Header = &AddChild<Ui::NavigationHeader>("Navigation");
    m_Header->Layout().Stretch();
    m_Index = &MakePageView(*this, kIndexName, kTitle, [this](Engine::ScreenObject& content) {
        auto build = Ui::Build(content);
        auto& subtitle =
            build.AddLabel("Subtitle", {kMargin, 30, kWidth, 60},
                           "The toolkit and every control, page by page", Ui::TextStyle::RowSubtitle);
        subtitle.SetColor(Ui::Theme::TextSecondary);
        subtitle.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        // Two columns, so that every page stays on one screen as the gallery grows.
        const float columnWidth = (kWidth - kIndexButtonGap) / 2.0f;
        for (std::size_t i = 0; i < m_Pages.size(); ++i) {
            // The click handler takes its own copy of the name, because it runs long after this
            // loop has ended.
            const std::string name = m_Pages[i].name;
            const float x = kMargin + static_cast<float>(i % 2) * (columnWidth + kIndexButtonGap);
            // Pages fill the rows left to right. Page 3 gets column 1, row 1: x = 60 + 465 + 30 =
            // 555 and y = 130 + 140 + 30 = 300.
            const float y = kIndexTop + static_cast<float>(i / 2) * (kIndexButtonHeight + kIndexButtonGap);
            auto& button =
                build.AddButton("Page" + name, {x, y, columnWidth, kIndexButtonHeight}, m_Pages[i].title);
            button.onClick = [this, name] { Open(name); };
        }
    });
    m_Header->Setup(*m_Index, "", nullptr);
}

bool GalleryNavigator::Open(std::string_view name) {
    for (const GalleryPage& page : m_Pages) {
        // The first match wins, so a second page with the same name could not be opened.
        if (page.name == name) {
            auto& view = MakePageView(*this, kPageName, page.title, page.build);
            // The cast holds because MakePageView creates nothing but TitledViews. The name is set
            // before the push, so that OpenPage can report it as soon as the view is on top.
            static_cast<TitledView&>(view).pageName = page.name;
            m_Header->Push(view);
            return true;
        }
    }
    return false;
}

bool GalleryNavigator::Back() {
    // At depth 1 only the index is left, and it must stay.
    if (m_Header->Depth() < 2) {
        return false;
    }
    m_Header->Pop();
    return true;
}

std::string GalleryNavigator::OpenPage() const {
    Ui::ViewBase* top = m_Header->TopView();
    const auto* view = dynamic_cast<const TitledView*>(top);
    // The navigation demo's views are TitledViews too but get no pageName, so an empty result does
    // not prove that the index is showing.
    return view == nullptr || top == m_Index ? std::string() : view->pageName;
}

Engine::ScreenObject* GalleryNavigator::PageContent() const {
    Ui::ViewBase* top = m_Header->TopView();
    // Looks up the object MakePageView adds under this name; the two strings must stay the same.
    return top == nullptr || top == m_Index ? nullptr : top->Content().Find("Content");
}

} // namespace Talvorn::App::Gallery
