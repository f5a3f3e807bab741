#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {

// The text of an input field and the editing on it, without drawing: caret and selection (byte
// offsets into the UTF-8 text, always on character boundaries), the composition of an input method
// (shown at the caret but not yet part of the text), and the filters.
//
// The live filter sees every insertion (typed, pasted or committed by the input method) before it
// lands and returns what to insert instead (empty: nothing); the post filter rewrites the whole text
// when the edit ends. Neither runs on SetText, which is the program's own write.
class TextEditModel {
public:
    // (current text, caret offset, text about to be inserted) -> text to insert.
    using LiveFilter =
        std::function<std::string(const std::string& text, std::size_t caret, std::string_view insert)>;
    using PostFilter = std::function<std::string(const std::string& text)>;
    // The next caret stop after (direction > 0) or before (direction < 0) an offset; the default steps
    // over whole code points and the combining marks after them. Fields install one that follows the
    // shaper's cursor positions (Thai and Devanagari clusters).
    using CaretStops = std::function<std::size_t(const std::string& text, std::size_t offset, int direction)>;

    const std::string& Text() const { return m_Text; }
    // Replaces the text and puts the caret at its end, clearing selection and composition.
    void SetText(std::string_view text);

    bool Multiline() const { return m_Multiline; }
    void SetMultiline(bool multiline) { m_Multiline = multiline; }
    // Maximum number of code points; 0 for no limit.
    std::size_t CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(std::size_t limit) { m_CharacterLimit = limit; }
    void SetLiveFilter(LiveFilter filter) { m_LiveFilter = std::move(filter); }
    void SetPostFilter(PostFilter filter) { m_PostFilter = std::move(filter); }
    void SetCaretStops(CaretStops stops) { m_CaretStops = std::move(stops); }

    std::size_t Caret() const { return m_Caret; }
    std::size_t SelectionAnchor() const { return m_Anchor; }
    bool HasSelection() const { return m_Anchor != m_Caret; }
    std::size_t SelectionStart() const { return std::min(m_Anchor, m_Caret); }
    std::size_t SelectionEnd() const { return std::max(m_Anchor, m_Caret); }
    std::string SelectedText() const;
    // Places the caret (snapped back to a character boundary); with `extend` the selection grows to it.
    void SetCaret(std::size_t offset, bool extend = false);
    void SelectAll();

    // Inserts (through the live filter and the character limit) in place of the selection. Line breaks
    // are dropped from single-line text. Returns true when the text changed.
    bool Insert(std::string_view text);
    bool Backspace();
    bool DeleteForward();
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveHome(bool extend);
    void MoveEnd(bool extend);
    // Removes the selected text and returns it (empty when nothing was selected).
    std::string Cut();

    // The input method's text being composed, shown at the caret; empty when none.
    const std::string& Composition() const { return m_Composition; }
    // Starting a composition over a selection replaces the selection, as typing would.
    void SetComposition(std::string_view text);
    // The composition as the text would read with it inserted at the caret (for display).
    std::string DisplayText() const;
    // Offset of the composition in DisplayText() (the caret).
    std::size_t CompositionStart() const { return m_Caret; }

    // Runs the post filter over the text (the end of an edit) and clears the composition.
    void Finish();

private:
    std::size_t SnapBack(std::size_t offset) const;
    std::size_t Step(std::size_t offset, int direction) const;
    void EraseSelection();

    std::string m_Text;
    std::size_t m_Caret = 0;
    std::size_t m_Anchor = 0;
    std::string m_Composition;
    bool m_Multiline = false;
    std::size_t m_CharacterLimit = 0;
    LiveFilter m_LiveFilter;
    PostFilter m_PostFilter;
    CaretStops m_CaretStops;
};

} // namespace Talvorn::Engine
