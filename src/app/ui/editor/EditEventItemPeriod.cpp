/*
 * Draws an event's period with five labels of its own, leaving the base row's value empty.
 * BuildPeriod creates the labels once; each Setup takes fresh texts from EditEventText::Period and
 * places the labels anew, because the layout varies between one and two lines and one and two
 * columns. The times-only option and the disabled state are read in Setup, so a change to either
 * shows in these labels after the next call.
 */
#include "app/ui/editor/EditEventItemPeriod.h"

#include "app/ui/editor/EditEventText.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

Engine::TextLabel* EditEventItemPeriod::AddText(const char* name, const Ui::TypeStyle& style) {
    // The 10 by 10 box is provisional: Setup gives the label its real place.
    auto& label = Ui::Build(*this).AddLabel(name, {0.0f, 0.0f, 10.0f, 10.0f}, "", Ui::TextStyle::RowTitle);
    label.SetFontSize(style.size);
    label.SetBold(style.bold);
    label.SetEllipsis(true);
    label.SetWrap(false);
    label.SetRaycastTarget(false);
    return &label;
}

void EditEventItemPeriod::BuildPeriod(float height) {
    Build("", height);
    m_StartMain = AddText("StartMain", Theme::EditorPeriodMain);
    m_StartSub = AddText("StartSub", Theme::EditorPeriodSub);
    m_EndMain = AddText("EndMain", Theme::EditorPeriodMain);
    m_EndSub = AddText("EndSub", Theme::EditorPeriodSub);
    m_Dash = AddText("Dash", Theme::EditorPeriodMain);
    m_Dash->SetText("-");
    m_StartSub->SetColor(Theme::TextSecondary);
    m_EndSub->SetColor(Theme::TextSecondary);
}

void EditEventItemPeriod::Setup(const Data::EventData& event) {
    const PeriodTexts texts = EditEventText::Period(event, m_TimesOnly);
    const float margin = Theme::PanelMargin;
    const float height = RowHeight();
    const float width = 1080.0f - 2 * margin;
    const float mainHeight = Theme::EditorPeriodMain.size * 1.5f;
    const float subHeight = Theme::EditorPeriodSub.size * 1.5f;
    const bool twoLines = !texts.startSub.empty();
    // Centres the block of one or two lines, each 1.5 times its text size. In a row 160 high with
    // sizes 40 and 28 the lines take 60 and 42, so top is 29; with the main line alone it is 50.
    const float top = twoLines ? (height - mainHeight - subHeight) / 2.0f : (height - mainHeight) / 2.0f;
    const bool sameDay = texts.sameDay;
    // Two columns leave a gap of one margin for the dash. With a margin of 40 the start covers 40
    // to 520, the dash 520 to 560 and the end 560 to 1040.
    const float half = sameDay ? width : (width - Theme::PanelMargin) / 2.0f;
    const auto place = [&](Engine::TextLabel* label, float x, float y, float w, float h,
                           const std::string& text, Engine::TextLabel::HorizontalAlignment alignment) {
        label->Layout().PlaceTopLeft(x, y, w, h);
        label->SetText(text);
        label->SetAlignment(alignment);
        label->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        // Switches labels both off and on, so the same row can go from several days to one and
        // back.
        label->SetActive(!text.empty());
    };
    using Align = Engine::TextLabel::HorizontalAlignment;
    const Align align = Align::Center;
    place(m_StartMain, margin, top, half, mainHeight, texts.startMain, align);
    place(m_StartSub, margin, top + mainHeight, half, subHeight, texts.startSub, align);
    place(m_EndMain, 1080.0f - margin - half, top, half, mainHeight, sameDay ? "" : texts.endMain, align);
    place(m_EndSub, 1080.0f - margin - half, top + mainHeight, half, subHeight, sameDay ? "" : texts.endSub,
          align);
    place(m_Dash, (1080.0f - Theme::PanelMargin) / 2.0f, top, Theme::PanelMargin, mainHeight,
          sameDay ? "" : "-", Align::Center);
    // These labels are separate from the base row's content, so the disabled look has to be
    // applied to them here.
    const Engine::Color color = IsDisabled() ? Theme::TextPlaceholder : Theme::TextPrimary;
    m_StartMain->SetColor(color);
    m_EndMain->SetColor(color);
    m_Dash->SetColor(color);
}

std::string EditEventItemPeriod::ShownText() const {
    std::string text;
    // Reading order: the start, its date, the dash, the end, its date. Before BuildPeriod the
    // pointers are null and the result is empty.
    for (const Engine::TextLabel* label : {m_StartMain, m_StartSub, m_Dash, m_EndMain, m_EndSub}) {
        if (label != nullptr && label->ActiveSelf() && !label->Text().empty()) {
            if (!text.empty()) {
                text += ' ';
            }
            text += label->Text();
        }
    }
    return text;
}

} // namespace Marrowgate::EventEditor
