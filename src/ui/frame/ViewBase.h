#pragma once

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"

#include <string>

namespace Talvorn::Engine {
class CanvasGroup;
class Image;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

class NavigationHeader;

// A full-screen view of a navigation stack. Its children: "Group" (a CanvasGroup over the whole view,
// which SetVisible and SetTouchEnable switch) with "Background" (an opaque fill, so a view pushed over
// another hides it and takes the touches meant for it). Subclasses build what they show into Content().
class ViewBase : public Engine::ScreenObjectBase {
public:
    static constexpr const char* kGroupName = "Group";
    static constexpr const char* kBackgroundName = "Background";

    // The header that shows this view; null before it is set up or pushed.
    // (Out of line: the header's type is only declared here, so that this header stands on its own.)
    NavigationHeader* navigationHeader() const;
    void SetNavigationHeader(NavigationHeader* header);
    std::string title() { return GetTitle(); }

    // The parent of what the view shows (the group, above the background).
    Engine::ScreenObject& Content();

    // Attaches the view to `parent` and makes it fill it: corner offsets zero, scale 1, no offset.
    void SetFullView(Engine::ScreenObject& parent);
    // Shown, interactive and touchable, or transparent and inert.
    void SetVisible(bool visible);
    bool IsVisible();
    // Only interaction and touches; the view stays drawn.
    void SetTouchEnable(bool enable);
    bool IsTouchEnabled();

    // The soft shadow around the view while it slides over another one.
    void SetEdgeShadow(bool shown);

    // Before the view comes to the top of the stack (at a push, at the pop of the view above it).
    virtual void ViewWillAppear() {}
    // When the push animation that brought it up has ended.
    virtual void ViewDidAppear() {}
    virtual std::string GetTitle() { return {}; }
    // Asked by the back button and the back key: false keeps the view (to ask a question first, for
    // example about discarding changes; the view then pops itself through its header).
    virtual bool OnClickPop() { return true; }

protected:
    void Awake() override;

private:
    void EnsureBuilt();

    Engine::Ref<NavigationHeader> m_NavigationHeader;
    Engine::CanvasGroup* m_Group = nullptr; // children, owned by the tree
    Engine::Image* m_Background = nullptr;
};

} // namespace Talvorn::Ui
