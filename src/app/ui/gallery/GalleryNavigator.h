#pragma once

#include "app/ui/gallery/GalleryPage.h"
#include "engine/ScreenObject.h"
#include "engine/input/IKeyHandler.h"

#include <string_view>
#include <vector>

namespace Talvorn::App::Gallery {

// The gallery's page switch, kept apart from the pages so that it can give way to the app's own
// navigation: an index ("GalleryIndex") with one button per page ("Page" + name), and the open page
// ("GalleryPage": a header with the back button "GalleryBack" and the title, and the page's content
// below). A tap on an index button opens that page full screen; the back button, Escape, Alt+Left and
// the mouse's back button return to the index. A page is built when it opens and destroyed when it
// closes, so every visit starts fresh.
class GalleryNavigator : public Engine::ScreenObject, public Engine::IKeyHandler {
public:
    static constexpr const char* kIndexName = "GalleryIndex";
    static constexpr const char* kPageName = "GalleryPage";
    static constexpr const char* kBackName = "GalleryBack";

    // Builds the index over the pages (once, before anything is opened).
    void SetPages(std::vector<GalleryPage> pages);
    const std::vector<GalleryPage>& Pages() const { return m_Pages; }

    // Opens the page of that name; false when there is none.
    bool Open(std::string_view name);
    // Back to the index; false when it is shown already.
    bool Back();
    // The open page's name; empty on the index.
    std::string_view OpenPage() const;

    bool OnKeyDown(const Engine::KeyEvent& key) override;

private:
    std::vector<GalleryPage> m_Pages;
    Engine::ScreenObject* m_Index = nullptr; // children, owned by the tree
    Engine::ScreenObject* m_Page = nullptr;
    int m_Open = -1;
};

} // namespace Talvorn::App::Gallery
