#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/render/Color.h"
#include "ui/Theme.h"

#include <vector>

namespace Talvorn::Engine {
class Image;
}

namespace Talvorn::Ui {

// A row of dots that tells which page of a pager shows: the selected dot takes the selected colour,
// the others the normal one. Its dots are the images below it, collected when it awakes (a template
// may lay out its own), or made by SetDotCount as a centred row.
class PageControl : public Engine::ScreenObjectBase {
public:
    // Replaces the dots with `count` round ones, centred in a row, and shows the selection on them.
    void SetDotCount(int count);
    int DotCount() const { return static_cast<int>(m_Circles.size()); }

    void SetColors(const Engine::Color& normal, const Engine::Color& selected);
    const Engine::Color& NormalColor() const { return m_NormalColor; }
    const Engine::Color& SelectedColor() const { return m_SelectedColor; }

    int SelectedIndex() const { return m_SelectedIndex; }
    // Stores the index and recolours; an index without a dot leaves every dot normal.
    void SetSelectedIndex(int index);
    // One on, past the last dot back to the first; without dots nothing happens.
    void SelectNext();
    // One back, below the first dot round to the last; without dots nothing happens.
    void SelectPrevious();

    Engine::Image* Dot(int index) const;

protected:
    void Awake() override;

private:
    void CollectCircles();
    void Recolor();

    Engine::Color m_NormalColor = Theme::PageDotNormal;
    Engine::Color m_SelectedColor = Theme::PageDotSelected;
    std::vector<Engine::Image*> m_Circles; // descendants, owned by the tree
    int m_SelectedIndex = 0;
};

} // namespace Talvorn::Ui
