#pragma once

// The period row: one day shows the times over the full date (a whole day: the date alone); several days
// show the start and the end side by side, each over its date. With the times-only option it shows just
// the start and end times.

#include "app/ui/editor/EditEventItem.h"
#include "calendar/EventData.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

class EditEventItemPeriod : public EditEventItem {
public:
    void BuildPeriod(float height);
    void Setup(const Data::EventData& event);
    void SetTimesOnly(bool timesOnly) { m_TimesOnly = timesOnly; }

    // The texts shown now (for tests and scripts: empty labels are left out).
    std::string ShownText() const;

private:
    Talvorn::Engine::TextLabel* AddText(const char* name, const Talvorn::Ui::TypeStyle& style);

    Talvorn::Engine::TextLabel* m_StartMain = nullptr;
    Talvorn::Engine::TextLabel* m_StartSub = nullptr;
    Talvorn::Engine::TextLabel* m_EndMain = nullptr;
    Talvorn::Engine::TextLabel* m_EndSub = nullptr;
    Talvorn::Engine::TextLabel* m_Dash = nullptr;
    bool m_TimesOnly = false;
};

} // namespace Marrowgate::EventEditor
