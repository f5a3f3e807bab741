// The day detail panel as drawn in a Latin and a CJK language: every text fits its place, and the parts
// of a row stay apart, also with the delete buttons in. With TALVORN_SHOTS_DIR set, the pictures are
// written there to be looked at.

#include "app/ui/calendar/DayDetailTestSupport.h"
#include "engine/render/TextLabel.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pango/pango.h>

namespace DayDetailTest {
namespace {

using Talvorn::Engine::ScreenRect;
using Talvorn::Engine::TextLabel;

// The comparisons are strict, so parts that merely touch do not overlap: one from x 0 with width
// 10 and another starting at x 10 give 10 < 10, which is false.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Does nothing when the variable is unset. When it is set, a picture that cannot be taken fails
// the test.
void Shoot(DayDetailScreen& screen, const std::string& name) {
    if (const char* folder = std::getenv("TALVORN_SHOTS_DIR")) {
        EXPECT_TRUE(screen.host.Shot(std::string(folder) + "/" + name + ".png"));
    }
}

void ExpectTextsFitAndRowsApart(DayDetailScreen& screen) {
    for (TextLabel* label : screen.panel().GetAllInChildren<TextLabel>(false)) {
        SCOPED_TRACE(label->Name() + " \"" + label->Text() + "\"");
        PangoLayout* layout = label->PreparedLayout();
        EXPECT_FALSE(pango_layout_is_ellipsized(layout)) << "cut short";
        const TextLabel::Extents extents = label->MeasureExtents();
        // Half a unit is allowed for rounding: in a place 20 high, a text of 20.4 passes and one
        // of 20.6 fails.
        EXPECT_LE(extents.logicalHeight, label->Layout().rect.size.y + 0.5f) << "taller than its place";
    }
    for (EventItem* item : screen.items()) {
        std::vector<const Talvorn::Engine::ScreenObject*> parts;
        for (const char* name :
             {"ColorBar", "Start", "Wholeday", "Title", "SubTitle", "AlarmIcon", "DeleteButton"}) {
            const Talvorn::Engine::ScreenObject* part = item->Find(name);
            // A part that is missing or inactive is not drawn, so its rectangle must not count as
            // an overlap.
            if (part != nullptr && part->ActiveInHierarchy()) {
                parts.push_back(part);
            }
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Starting at i + 1 compares each pair once and no part with itself.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(Overlap(parts[i]->Layout().screenRect, parts[j]->Layout().screenRect))
                    << parts[i]->Name() << " and " << parts[j]->Name() << " of "
                    << item->GetEventData().title();
            }
        }
    }
}

TEST(DayDetailLook, TextsFitAndRowPartsStayApartInEnglishAndJapanese) {
    for (const char* locale : {"en-US", "ja-JP"}) {
        SCOPED_TRACE(locale);
        DayDetailScreen screen(locale);
        screen.SaveLocal(MakeDepotShift("Keys at the front desk"));
        screen.SaveLocal(MakeInventoryDay());
        // Japanese title and memo in both passes, so CJK text is measured under the English locale
        // as well.
        EventData memo = MakeEvent("夜勤", 9, 22, 6);
        memo.SetMemo("倉庫の鍵");
        screen.SaveLocal(memo);

        screen.ShowDay(9);
        screen.host.Frames(2);
        ExpectTextsFitAndRowsApart(screen);
        Shoot(screen, std::string("daydetail-") + locale);

        screen.panel().OnClickDeleteEvent();
        screen.host.Wait(0.5);
        // Checked a second time because the delete buttons now take up room in the rows and join
        // the compared parts.
        ExpectTextsFitAndRowsApart(screen);
        Shoot(screen, std::string("daydetail-delete-") + locale);
    }
}

} // namespace
} // namespace DayDetailTest
