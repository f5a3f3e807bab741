#pragma once

#include "frame/dialog/ButtonPanel.h"

namespace Marrowgate::Dialog {

// Three buttons stacked, each across the whole dialog so that long titles in any language have room:
// the answer, the other answer, and the way out at the bottom. A destructive answer is drawn in the
// system red.
class TripleButtonPanel : public ButtonPanel {
public:
    void Build(const ButtonHandlers& handlers) override;
    void SetPositiveButton(std::string_view title, bool destructive) override;
    void SetNegativeButton(std::string_view title) override;
    void SetNeutralButton(std::string_view title) override;
    bool IsPositiveDestructive() const override { return m_Destructive; }

private:
    bool m_Destructive = false;
};

} // namespace Marrowgate::Dialog
