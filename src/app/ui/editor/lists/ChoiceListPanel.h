#pragma once

#include "app/ui/editor/lists/ChoiceListCell.h"
#include "engine/ScreenObject.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Engine {
class ScrollView;
}

namespace Marrowgate::EventEditor {

// A modal sheet of rows to choose from: a title, the rows in a list that scrolls (finger and mouse
// wheel) once they are more than fit, and the bottom bar button. A list fills it with BuildSheet and
// AddCell and opens it with Open; the rows then come in one after another (a list without rows says
// that there is nothing here yet).
//
// Keys: Up and Down (Page Up, Page Down, Home, End) move a highlight over the rows and keep it in view,
// Space and Enter choose the highlighted row as a tap does, and the back keys do what OnBack says (by
// default what the bottom bar button does).
class ChoiceListPanel : public Talvorn::Ui::ModalViewBase {
public:
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kListName = "List";
    // The text that stands in the list when it has no rows.
    static constexpr const char* kEmptyName = "Empty";

    const std::vector<ChoiceListCell*>& Cells() const { return m_Cells; }
    Talvorn::Engine::ScrollView& List() const { return *m_List; }
    // The highlighted row, or -1.
    int Highlighted() const { return m_Highlighted; }
    // The visible height of the list for `rowCount` rows.
    static float ListHeight(int rowCount);

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    // The sheet for `rowCount` rows, titled by a text key (none when empty). Once, before AddCell.
    void BuildSheet(std::string_view titleKey, int rowCount);
    // A row under the last one, named `name`, its taps going to OnClickCell.
    template <class T> T& AddCell(std::string name) {
        T& cell = CellParent().AddChild<T>(std::move(name));
        PlaceCell(cell);
        return cell;
    }
    // Slides the panel in and lets the rows come in.
    void Open();
    // Slides the panel away; `report` runs at once (once, however often the panel is closed).
    void Close(const std::function<void()>& report);

    virtual void OnClickCell(int index) = 0;
    virtual void OnBack() { OnClickBottomBarButton(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CANCEL"; }

private:
    Talvorn::Engine::ScreenObject& CellParent() const;
    void PlaceCell(ChoiceListCell& cell);
    void SetHighlight(int index);
    void ScrollIntoView(int index);

    Talvorn::Engine::ScrollView* m_List = nullptr; // children, owned by the tree
    Talvorn::Engine::ScreenObject* m_Content = nullptr;
    std::vector<ChoiceListCell*> m_Cells;
    int m_Highlighted = -1;
    bool m_Closed = false;
};

} // namespace Marrowgate::EventEditor
