#pragma once

#include "salary/PaymentFrequency.h"
#include "ui/frame/ModalViewBase.h"

#include <array>
#include <functional>
#include <string>

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::FirstSetup {

// The pay cycle chooser of the first-run setup: the three cycles as rows, the current one checked. A tap
// on a row (or Enter on the highlighted one) reports that cycle and closes; the bottom bar button and the
// back keys close it reporting the current cycle, so that the user's look at the list counts as a choice
// of the default. Up and Down move the highlight.
//
// Rows are named "PayFreq-0" .. "PayFreq-2" in the picker's order.
class PayFrequencyChoicePanel : public Talvorn::Ui::ModalViewBase {
public:
    static constexpr int kCount = 3;
    using OnEnd = std::function<void(Data::PaymentFrequency)>;

    static PayFrequencyChoicePanel* Show(Data::PaymentFrequency current, OnEnd onEnd);
    static std::string RowName(int index);

    void Setup(Data::PaymentFrequency current, OnEnd onEnd);
    int Highlighted() const { return m_Highlighted; }
    void Choose(int index);

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override;
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    void Build();
    void ShowMarks();

    std::array<Talvorn::Ui::Button*, kCount> m_Rows{}; // children, owned by the tree
    int m_Current = 0;
    int m_Highlighted = 0;
    OnEnd m_OnEnd;
};

} // namespace Marrowgate::FirstSetup
