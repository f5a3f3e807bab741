#pragma once

#include "engine/input/IKeyHandler.h"
#include "engine/render/Image.h"

#include <array>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Scene;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::FirstSetup {

// The first start's page: before the month calendar shows for the first time, the user picks its text
// size; "Start" then loads the main scene in its place. The sizes are five round samples ("FontSize-0" for
// the smallest .. "FontSize-4"); the preview under them draws a day number and an event bar at the chosen
// size. "LandingStart" (or Enter) stores the size and lets the main scene in. Left and Right change the
// size.
class LandingPage : public Talvorn::Engine::Image, public Talvorn::Engine::IKeyHandler {
public:
    static constexpr std::string_view kObjectName = "LandingPage";
    static constexpr std::string_view kStartName = "LandingStart";
    static std::string SampleName(int index);

    static LandingPage& AddTo(Talvorn::Engine::Scene& scene);

    int SelectedSize() const { return m_Selected; }
    void SelectSize(int index);
    // Stores the size and lets the main scene become active; once.
    void Finish();
    bool IsFinished() const { return m_Finished; }

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

private:
    void Build();
    void ShowSelection();

    std::array<Talvorn::Ui::Button*, 5> m_Samples{}; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_PreviewNumber = nullptr;
    Talvorn::Engine::Image* m_PreviewBar = nullptr;
    Talvorn::Engine::TextLabel* m_PreviewBarText = nullptr;
    int m_Selected = 2;
    bool m_Finished = false;
};

} // namespace Marrowgate::FirstSetup
