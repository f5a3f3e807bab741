// The screen frame in the gallery: pushing views on the navigation header, and a modal panel over its
// blurred copy of the screen.

#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryNavigator.h"
#include "app/ui/gallery/GalleryPage.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/ModalViewBase.h"
#include "ui/frame/NavigationHeader.h"
#include "ui/frame/ViewBase.h"

#include <fmt/format.h>
#include <optional>
#include <string>

namespace Talvorn::App::Gallery {

namespace {

// The header of the view that holds `node`.
Ui::NavigationHeader* HeaderOf(Engine::ScreenObject* node) {
    for (; node != nullptr; node = node->Parent()) {
        if (auto* view = dynamic_cast<Ui::ViewBase*>(node)) {
            return view->navigationHeader();
        }
    }
    return nullptr;
}

// A view of the demo stack: its depth, a button that pushes the next one and one that pops itself.
void BuildDemoView(Engine::ScreenObject& content, int depth) {
    auto build = Ui::Build(content);
    PageColumn column(content);
    const Engine::TopLeftRect about =
        column.Entry("Depth", "NavigationHeader: Push slides a view in, Pop slides it out", 100);
    build.AddLabel("DepthText", about, fmt::format("View {} of the stack", depth + 1),
                   Ui::TextStyle::RowTitle);
    const Engine::TopLeftRect push = column.Entry("Push", "Push one more view", kTouch);
    auto& pushButton = build.AddButton("PushView", push, "Push a view");
    pushButton.onClick = [&pushButton, depth] {
        Ui::NavigationHeader* header = HeaderOf(&pushButton);
        if (header == nullptr) {
            return;
        }
        auto& view = MakePageView(*header->Parent(), "DemoView", fmt::format("View {}", depth + 2),
                                  [depth](Engine::ScreenObject& next) { BuildDemoView(next, depth + 1); });
        header->Push(view);
    };
    const Engine::TopLeftRect pop = column.Entry("Pop", "Pop this view, as the back button does", kTouch);
    auto& popButton = build.AddButton("PopView", pop, "Pop this view");
    popButton.onClick = [&popButton] {
        if (Ui::NavigationHeader* header = HeaderOf(&popButton)) {
            header->Pop();
        }
    };
}

// A sheet of the design's panel height with a heading, a line of text and the "Done" button.
class DemoPanel : public Ui::ModalViewBase {
public:
    static constexpr float kHeight = 900.0f;

    void Build() {
        Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        Layout().pivot = {0.5f, 0.0f};
        Layout().offsetMin = {0.0f, 0.0f};
        Layout().offsetMax = {0.0f, kHeight};
        Engine::Image& sheet = AddSheet();
        auto build = Ui::Build(sheet);
        const float margin = Ui::Theme::PanelMargin;
        const float width = 1080.0f - 2 * margin;
        build.AddLabel("PanelHeading", {margin, margin, width, 90}, "A modal panel",
                       Ui::TextStyle::DialogTitle);
        auto& text =
            build.AddLabel("PanelText", {margin, margin + 120, width, 300},
                           "It slides up over a blurred, darkened copy of the screen. Done, Escape or "
                           "the back button close it.",
                           Ui::TextStyle::RowTitle);
        text.SetColor(Ui::Theme::TextSecondary);
        text.SetWrap(true);
        build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                        {margin, kHeight - margin - Ui::Theme::BottomBarButtonHeight, width,
                                         Ui::Theme::BottomBarButtonHeight});
    }

protected:
    void OnClickBottomBarButton() override { Hide(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }
};

} // namespace

void BuildNavigationPage(Engine::ScreenObject& content) {
    BuildDemoView(content, 1);
}

void BuildModalPanelPage(Engine::ScreenObject& content) {
    auto build = Ui::Build(content);
    PageColumn column(content);
    // Strong colours and text behind the panel, so that the blur shows.
    const Engine::TopLeftRect band = column.Entry("Backdrop", "Something colourful behind the panel", 300);
    auto& card = build.Add<Engine::Image>("ColourCard", band);
    card.SetColor(Ui::Theme::SystemColor(Marrowgate::Data::ColorName::INPUT_SHIFT));
    card.SetCornerRadius(Ui::Theme::CardRadius);
    card.SetRaycastTarget(false);
    auto& cardText = Ui::Build(card).AddLabel("CardText", {40, 0, band.width - 80, band.height},
                                              "Early 06:00 - 14:00", Ui::TextStyle::DialogTitle);
    cardText.SetColor(Ui::Theme::Background);
    cardText.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    const Engine::TopLeftRect open =
        column.Entry("ModalViewBase", "ModalViewBase with its CapturedBackground", kTouch);
    auto& button = build.AddButton("OpenModalPanel", open, "Open a modal panel");
    button.onClick = [&button] {
        // Over the whole screen, so that the copy shows everything behind the panel.
        auto& panel = ScreenRootOf(button).AddChild<DemoPanel>("DemoPanel");
        panel.Build();
        panel.ShowCommonUI();
    };
}

} // namespace Talvorn::App::Gallery
