#pragma once

#include "engine/layout/ScreenRect.h"

#include <string>
#include <string_view>

namespace Talvorn::Engine {

// What the input system asks of the host for text entry: the on-screen keyboard (or the input
// method) and the clipboard.
class ITextInputHost {
public:
    virtual ~ITextInputHost() = default;
    virtual void StartTextInput(const ScreenRect& caret) = 0;
    virtual void StopTextInput() = 0;
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
};

} // namespace Talvorn::Engine
