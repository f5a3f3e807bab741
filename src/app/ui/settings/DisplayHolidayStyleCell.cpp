/*
 * Adds two small pictures to a choice row, one for each holiday style, and shows the one that
 * fits. SetStyle builds both on its first call and afterwards only switches which is active, so a
 * cell can be given another style without new children. The pictures lie on top of each other in
 * one box.
 */
#include "app/ui/settings/DisplayHolidayStyleCell.h"

#include "color/SystemColors.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

#include <string>

namespace Marrowgate::Settings {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void DisplayHolidayStyleCell::SetStyle(int style) {
    // An empty first slot means that the pictures have not been built yet.
    if (m_Images[0] == nullptr) {
        auto& base = AddChild<Engine::ScreenObject>("Base");
        // Keeps the space at the right edge free for the check mark, its margin and a gap. If this
        // came to 50 and a picture were 40 wide, the box would reach from 90 to 50 left of the
        // edge.
        const float right = Theme::PanelMargin + Theme::ChoiceCellCheckSize + Theme::ChoiceCellGap;
        auto& layout = base.Layout();
        layout.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        layout.pivot = {1.0f, 0.5f};
        layout.offsetMin = {-right - Theme::SettingStylePictureWidth,
                            -Theme::SettingStylePictureHeight / 2.0f};
        layout.offsetMax = {-right, Theme::SettingStylePictureHeight / 2.0f};
        const Engine::Color holiday = Theme::SystemColor(Data::ColorName::RED);
        const float inset = 14.0f;
        for (int i = 0; i < 2; ++i) {
            auto& picture = base.AddChild<Engine::Image>("Style-" + std::to_string(i));
            picture.Layout().Stretch();
            picture.SetColor(Theme::GroupedBackground);
            picture.SetCornerRadius(Theme::SettingStylePictureRadius);
            picture.SetRaycastTarget(false);
            auto& number = picture.AddChild<Engine::TextLabel>("Number");
            number.SetFontSize(Theme::SettingStylePictureNumber);
            number.SetColor(holiday);
            number.SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
            number.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Top);
            number.SetText("1");
            number.SetRaycastTarget(false);
            number.Layout().Stretch(inset, 0.0f, inset, inset / 2.0f);
            if (i == 1) {
                auto& bar = picture.AddChild<Engine::Image>("Bar");
                bar.SetColor(holiday);
                bar.SetCornerRadius(Theme::BarRadius);
                bar.SetRaycastTarget(false);
                // Spans the picture's width along its bottom edge, 14 in from both sides and 14
                // up.
                bar.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
                bar.Layout().offsetMin = {inset, inset};
                bar.Layout().offsetMax = {-inset, inset + Theme::SettingStylePictureBarHeight};
            }
            m_Images[static_cast<std::size_t>(i)] = &picture;
        }
    }
    // A style other than 0 or 1 matches no index and hides both pictures.
    for (std::size_t i = 0; i < m_Images.size(); ++i) {
        m_Images[i]->SetActive(static_cast<int>(i) == style);
    }
}

} // namespace Marrowgate::Settings
