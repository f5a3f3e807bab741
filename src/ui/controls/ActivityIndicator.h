#pragma once

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/StepHandle.h"

#include <cstddef>
#include <vector>

namespace Talvorn::Ui {

class ActivityIndicatorBar;

// The busy spinner: bars around a circle lit one after another, SPIN_SPEED bars a second, each fading
// from white to grey behind the light, so a tail of fading bars runs round. It spins whenever it is
// active; StartSpin starts it again from where it is.
//
// By default it makes kDefaultBarCount bars ("Bar0", ...) clockwise from the top, on a dark disc
// ("Base"); SetBars gives it bars of its own instead.
class ActivityIndicator : public Engine::ScreenObjectBase {
public:
    static constexpr int SPIN_SPEED = 18;
    static constexpr int kDefaultBarCount = 12;

    // Spins these bars, in this order, instead of its own.
    void SetBars(std::vector<ActivityIndicatorBar*> bars);
    std::vector<ActivityIndicatorBar*> Bars() const;
    std::size_t EmitIndex() const { return m_EmitIndex; }
    bool IsSpinning() const { return m_Spin.IsRunning(); }
    void StartSpin();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureBuilt();

    std::vector<Engine::Ref<ActivityIndicatorBar>> m_Bars;
    std::size_t m_EmitIndex = 0;
    bool m_Built = false;
    Engine::StepHandle m_Spin;
};

} // namespace Talvorn::Ui
