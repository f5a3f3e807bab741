#pragma once

#include "controls/picker/SingleColumnPickerFrame.h"
#include "engine/Awaitables.h"
#include "engine/Step.h"
#include "ui/picker/PickerView.h"

#include <functional>
#include <stdexcept>
#include <utility>

namespace Talvorn::Controls {

// A modal panel that picks one value of type T with one wheel. A concrete panel fills the wheel (its
// item factory and count, in its Awake) and says how values and rows map onto each other; Show opens
// it on a value, and the bottom bar button closes it and hands the value of the row in the band to
// onEnd.
template <class T> class SingleColumnPickerPanel : public SingleColumnPickerFrame {
public:
    void Show(T param, std::function<void(T)> onEnd) {
        ShowCommonUI();
        m_OnEnd = std::move(onEnd);
        const int index = ConvertParamToItemIndex(param);
        // The wheel is sized by the layout pass of this frame; it turns to the row after that.
        StartStep([this, index]() -> Engine::Step {
            co_await Engine::EndOfFrame{};
            ScrollPicker(index, true);
        });
    }

    // Closes the panel with the chosen value (once, however often it is called; a panel closing by
    // other means does not call onEnd either).
    void Hide() {
        if (IsHiding()) {
            return;
        }
        StartHiding();
        if (m_OnEnd) {
            m_OnEnd(ConvertItemIndexToParam(Picker().SelectedItemIndex()));
        }
    }

    void ScrollPicker(int index, bool immediate) { Picker().ScrollToIndex(index, immediate); }

protected:
    virtual int ConvertParamToItemIndex(T param) {
        static_cast<void>(param);
        throw std::logic_error("SingleColumnPickerPanel::ConvertParamToItemIndex is not implemented");
    }
    virtual T ConvertItemIndexToParam(int index) {
        static_cast<void>(index);
        throw std::logic_error("SingleColumnPickerPanel::ConvertItemIndexToParam is not implemented");
    }
    void OnBottomButton() override { Hide(); }

private:
    std::function<void(T)> m_OnEnd;
};

} // namespace Talvorn::Controls
