/*
 * Supplies the default builders for a modal panel's background copy and bottom bar button, and one
 * shared default instance that panels without a param of their own use.
 */
#include "ui/frame/ModalViewBaseParam.h"

#include "engine/ScreenObject.h"
#include "ui/frame/BottomBarButton.h"
#include "ui/frame/CapturedBackground.h"

#include <utility>

namespace Talvorn::Ui {

ModalViewBaseParam::ModalViewBaseParam()
    : m_CapturedBackgroundTemplate([](Engine::ScreenObject& parent) -> CapturedBackground& {
          return parent.AddChild<CapturedBackground>("CapturedBackground");
      }),
      m_BottomBarButtonTemplate([](Engine::ScreenObject& parent) -> BottomBarButton& {
          auto& button = parent.AddChild<BottomBarButton>(BottomBarButton::kName);
          button.Layout().Stretch();
          return button;
      }) {}

// Created at the first call and shared by every caller; being const, it cannot be changed through
// the setters.
std::shared_ptr<const ModalViewBaseParam> ModalViewBaseParam::Default() {
    static const auto param = std::make_shared<const ModalViewBaseParam>();
    return param;
}

// An empty builder is accepted: ShowCommonUI then shows the panel without a background copy.
void ModalViewBaseParam::SetCapturedBackgroundTemplate(CapturedBackgroundTemplate builder) {
    m_CapturedBackgroundTemplate = std::move(builder);
}

void ModalViewBaseParam::SetBottomBarButtonTemplate(BottomBarButtonTemplate builder) {
    m_BottomBarButtonTemplate = std::move(builder);
}

void ModalViewBaseParam::SetSystemColors(Marrowgate::Data::SystemColors colors) {
    m_SystemColors = std::move(colors);
}

} // namespace Talvorn::Ui
