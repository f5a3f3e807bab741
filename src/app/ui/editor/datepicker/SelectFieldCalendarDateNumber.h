#pragma once

#include "app/ui/editor/datepicker/SelectFieldCalendarDateNumberParam.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"
#include "engine/tween/TweenHandle.h"
#include "platform/DateTime.h"

#include <functional>
#include <memory>
#include <optional>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::EventEditor {

// One day cell of the date picker: the day number over a disc that shows its status, drawn at half
// opacity for a day of a neighbouring month, and at most one plate under the number. A tap on a cell
// that is not refused raises onClick.
//
// Children: "Base" (the disc), "Number", and "Plate" with its "Label" while it carries one.
class SelectFieldCalendarDateNumber : public Talvorn::Engine::Image,
                                      public Talvorn::Engine::IPointerClickHandler {
public:
    using DateTime = Talvorn::Platform::DateTime;

    enum class Status : int {
        OFF = 0,
        ON = 1,
        CANT_TOUCH = 2,
    };

    SelectFieldCalendarDateNumber();

    std::function<void(SelectFieldCalendarDateNumber&)> onClick;

    void SetParam(std::shared_ptr<const SelectFieldCalendarDateNumberParam> param);
    // The day and whether it belongs to a neighbouring month; the status goes back to OFF, the plate
    // away.
    void Setup(DateTime date, bool transparent);
    // ON plays the selection (a CANT_TOUCH cell never becomes selected: it stays refused).
    void SetStatus(Status status, bool animate);
    void SetNamePlate(std::optional<NamePlate> plate);

    DateTime dateTime() const { return m_DateTime; }
    Status status() const { return m_Status; }
    bool isTransparent() const { return m_Transparent; }
    std::optional<NamePlate> namePlate() const { return m_NamePlate; }
    Talvorn::Engine::TextLabel& Number() const { return *m_Number; }

    void OnPointerClick(const Talvorn::Engine::PointerEventData& event) override;

protected:
    void Awake() override;

private:
    void EnsureBuilt();
    void ApplyLook(float selectAmount);

    std::shared_ptr<const SelectFieldCalendarDateNumberParam> m_Param;
    DateTime m_DateTime;
    Status m_Status = Status::OFF;
    bool m_Transparent = false;
    std::optional<NamePlate> m_NamePlate;
    Talvorn::Engine::Image* m_Base = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_Number = nullptr;
    Talvorn::Engine::Image* m_Plate = nullptr;
    Talvorn::Engine::TextLabel* m_PlateLabel = nullptr;
    Talvorn::Engine::TweenHandle m_SelectTween;
};

} // namespace Marrowgate::EventEditor
