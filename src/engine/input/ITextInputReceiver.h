#pragma once

#include "engine/input/KeyEvent.h"
#include "engine/layout/ScreenRect.h"

#include <string_view>

namespace Talvorn::Engine {

// What the focused object (an input field) receives from the keyboard and the input method.
class ITextInputReceiver {
public:
    virtual ~ITextInputReceiver() = default;
    // Committed text: typed characters, or what the input method finished composing.
    virtual void OnTextInput(std::string_view text) = 0;
    // The input method's text being composed (empty when the composition was cancelled).
    virtual void OnComposition(std::string_view text) = 0;
    virtual void OnKey(const KeyEvent& key) = 0;
    virtual void OnFocusChanged(bool focused) = 0;
    // Where the input method should show its candidates (canvas units).
    virtual ScreenRect CaretRect() const = 0;
};

} // namespace Talvorn::Engine
