#include "ui/controls/ActivityIndicator.h"

#include "engine/Awaitables.h"
#include "engine/Step.h"
#include "ui/Theme.h"
#include "ui/controls/ActivityIndicatorBar.h"

#include <string>

namespace Talvorn::Ui {

void ActivityIndicator::Awake() {
    EnsureBuilt();
}

void ActivityIndicator::EnsureBuilt() {
    if (m_Built) {
        return;
    }
    m_Built = true;
    auto& base = AddChild<Engine::Image>("Base");
    base.Layout().Stretch();
    base.SetCornerRadius(Theme::CardRadius);
    base.SetColor(Theme::ActivityIndicatorBackdrop);
    base.SetRaycastTarget(false);
    for (int i = 0; i < kDefaultBarCount; ++i) {
        auto& bar = AddChild<ActivityIndicatorBar>("Bar" + std::to_string(i));
        bar.Layout().Stretch();
        bar.SetAngle(360.0f * static_cast<float>(i) / kDefaultBarCount);
        m_Bars.push_back(Engine::Ref<ActivityIndicatorBar>::From(bar));
    }
}

void ActivityIndicator::SetBars(std::vector<ActivityIndicatorBar*> bars) {
    EnsureBuilt();
    m_Bars.clear();
    for (ActivityIndicatorBar* bar : bars) {
        m_Bars.push_back(Engine::Ref<ActivityIndicatorBar>::From(bar));
    }
    m_EmitIndex = 0;
}

std::vector<ActivityIndicatorBar*> ActivityIndicator::Bars() const {
    std::vector<ActivityIndicatorBar*> bars;
    for (const auto& ref : m_Bars) {
        if (ActivityIndicatorBar* bar = ref.Get()) {
            bars.push_back(bar);
        }
    }
    return bars;
}

void ActivityIndicator::OnEnable() {
    StartSpin();
}

void ActivityIndicator::OnDisable() {
    m_Spin.Stop();
}

void ActivityIndicator::StartSpin() {
    EnsureBuilt();
    m_Spin.Stop();
    m_Spin = StartStep([this]() -> Engine::Step {
        // Each bar's turn is kept on one timeline from the start, so that the frame's length does not
        // slow the spin down (a plain wait of 1/18 s after each bar would round every turn up to
        // whole frames: 15 bars a second at 60 frames a second).
        const double start = GetRuntime().Time();
        for (long emitted = 0; ActiveInHierarchy() && !m_Bars.empty(); ++emitted) {
            if (m_EmitIndex >= m_Bars.size()) {
                m_EmitIndex = 0;
            }
            if (ActivityIndicatorBar* bar = m_Bars[m_EmitIndex].Get()) {
                bar->Emit();
            }
            m_EmitIndex = (m_EmitIndex + 1) % m_Bars.size();
            const double next = start + static_cast<double>(emitted + 1) / SPIN_SPEED;
            co_await Engine::Until([this, next] { return GetRuntime().Time() >= next - 1e-9; });
        }
    });
}

} // namespace Talvorn::Ui
