#pragma once

#include "engine/input/KeyEvent.h"

namespace Talvorn::Engine {

// A screen object that reacts to keys without holding the text focus: a dialog (Enter, Escape), a
// navigation header (back), a month page (Page Up/Down). A key goes to the topmost handler first (the
// drawing order: later roots and siblings on top, children above their parent) and on down until one
// returns true; a handler that must keep keys from what lies below it (a dialog) takes them all.
// Handlers that are inactive, destroyed, or under a group that takes no interaction get nothing.
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    // True when the key was used.
    virtual bool OnKeyDown(const KeyEvent& key) = 0;
};

} // namespace Talvorn::Engine
