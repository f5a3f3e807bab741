#pragma once

#include "app/ui/gallery/GalleryPage.h"
#include "engine/Ref.h"
#include "engine/ScreenObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Ui {
class NavigationHeader;
class ViewBase;
} // namespace Talvorn::Ui

namespace Talvorn::App::Gallery {

// The gallery's navigation, on the app's own navigation header: the root view is the index
// ("GalleryIndex") with one button per page ("Page" + name); a tap pushes that page as a view
// ("GalleryPage", its content in "Content"), and the header's back button, Escape, Alt+Left and the
// mouse's back button pop it again. A page is built when it is pushed and destroyed after its pop, so
// every visit starts fresh.
class GalleryNavigator : public Engine::ScreenObject {
public:
    static constexpr const char* kIndexName = "GalleryIndex";
    static constexpr const char* kPageName = "GalleryPage";
    static constexpr const char* kBackName = "BackButton";
    static constexpr const char* kTitle = "Gallery";

    // Builds the index over the pages (once, before anything is opened).
    void SetPages(std::vector<GalleryPage> pages);
    const std::vector<GalleryPage>& Pages() const { return m_Pages; }

    // Pushes the page of that name over whatever is shown; false when there is none.
    bool Open(std::string_view name);
    // Pops the top page; false on the index.
    bool Back();
    // The top page's name; empty on the index.
    std::string OpenPage() const;
    // The content area of the top page, or null on the index.
    Engine::ScreenObject* PageContent() const;

    Ui::NavigationHeader& Header() const { return *m_Header; }

private:
    std::vector<GalleryPage> m_Pages;
    Ui::NavigationHeader* m_Header = nullptr; // children, owned by the tree
    Ui::ViewBase* m_Index = nullptr;
};

// Builds a view that shows a page (used for the pages themselves and for the navigation demo's views).
Ui::ViewBase& MakePageView(Engine::ScreenObject& parent, const std::string& name, const std::string& title,
                           const std::function<void(Engine::ScreenObject& content)>& build);

} // namespace Talvorn::App::Gallery
