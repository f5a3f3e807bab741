/*
 * Edits a UTF-8 string through two byte offsets, the caret and the selection anchor, which are
 * equal when nothing is selected. Steps and caret placements are snapped back to the start of a
 * character, and edits leave both offsets together at the place of the change. Inserted text
 * passes line-break removal, the live filter and the character limit, in that order, before it
 * reaches the string. Composition text is held apart and joins the rest only in the copy made for
 * display.
 */
#include "engine/input/TextEditModel.h"

#include <algorithm>
#include <cstdint>

namespace Talvorn::Engine {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

std::size_t CountCodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

// Decodes the code point at `offset` (a boundary); 0xFFFD for a broken sequence.
char32_t DecodeAt(std::string_view text, std::size_t offset, std::size_t* length) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    // The high bits of the first byte give the sequence length. A byte that cannot start a
    // sequence, or one cut off by the end of the text, counts as length 1, so callers still move
    // past broken text.
    std::size_t size = lead < 0x80         ? 1
                       : lead >> 5 == 0x6  ? 2
                       : lead >> 4 == 0xE  ? 3
                       : lead >> 3 == 0x1E ? 4
                                           : 1;
    if (offset + size > text.size()) {
        size = 1;
    }
    char32_t value = size == 1 ? lead : size == 2 ? lead & 0x1F : size == 3 ? lead & 0x0F : lead & 0x07;
    // Each continuation byte adds six bits: E0 B8 B1 gives 0, then 0x38, then 0x0E31, a mark that
    // IsCombining accepts.
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte)) {
            *length = 1;
            return 0xFFFD;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    *length = size;
    return size == 1 && lead >= 0x80 ? char32_t{0xFFFD} : value;
}

// Marks that attach to the character before them: a caret never stands between them and their base.
bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0E31 && c <= 0x0E3A && c != 0x0E32 && c != 0x0E33) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
           (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) || (c >= 0x3099 && c <= 0x309A) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF);
}

// Forward, it passes one code point and then the marks attached to it; backward, it passes marks
// until it has reached their base or offset 0. With "e", a two-byte U+0301 and "x", a step from 0
// lands on 3 and a step back from 3 lands on 0.
std::size_t DefaultStep(const std::string& text, std::size_t offset, int direction) {
    if (direction > 0) {
        if (offset >= text.size()) {
            return text.size();
        }
        std::size_t length = 1;
        DecodeAt(text, offset, &length);
        offset += length;
        while (offset < text.size()) {
            const char32_t next = DecodeAt(text, offset, &length);
            if (!IsCombining(next)) {
                break;
            }
            offset += length;
        }
        return offset;
    }
    while (offset > 0) {
        --offset;
        while (offset > 0 && IsContinuation(static_cast<unsigned char>(text[offset]))) {
            --offset;
        }
        std::size_t length = 1;
        if (!IsCombining(DecodeAt(text, offset, &length))) {
            break;
        }
    }
    return offset;
}

// Keeps the first `limit` code points of `text`.
std::string_view TakeCodePoints(std::string_view text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            // The cut falls where the first surplus code point starts, so no character is split:
            // "aéb" with limit 2 keeps three bytes.
            if (count == limit) {
                return text.substr(0, i);
            }
            ++count;
        }
    }
    return text;
}

} // namespace

void TextEditModel::SetText(std::string_view text) {
    m_Text = text;
    m_Caret = m_Anchor = m_Text.size();
    m_Composition.clear();
}

std::string TextEditModel::SelectedText() const {
    return m_Text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

// Offsets past the end are clamped to it. The end itself is a valid boundary and has no byte to
// test, hence the size check in the loop.
std::size_t TextEditModel::SnapBack(std::size_t offset) const {
    offset = std::min(offset, m_Text.size());
    while (offset > 0 && offset < m_Text.size() &&
           IsContinuation(static_cast<unsigned char>(m_Text[offset]))) {
        --offset;
    }
    return offset;
}

// The result of an installed stop function is snapped too, so an offset inside a character cannot
// reach the erase in DeleteForward.
std::size_t TextEditModel::Step(std::size_t offset, int direction) const {
    const std::size_t next =
        m_CaretStops ? m_CaretStops(m_Text, offset, direction) : DefaultStep(m_Text, offset, direction);
    return SnapBack(next);
}

void TextEditModel::SetCaret(std::size_t offset, bool extend) {
    m_Caret = SnapBack(offset);
    if (!extend) {
        m_Anchor = m_Caret;
    }
}

void TextEditModel::SelectAll() {
    m_Anchor = 0;
    m_Caret = m_Text.size();
}

void TextEditModel::EraseSelection() {
    const std::size_t start = SelectionStart();
    m_Text.erase(start, SelectionEnd() - start);
    m_Caret = m_Anchor = start;
}

bool TextEditModel::Insert(std::string_view input) {
    std::string text(input);
    if (!m_Multiline) {
        std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    } else {
        std::erase(text, '\r');
    }
    // Remembered before the erase, which collapses the selection: if nothing is left to insert,
    // the removal alone still counts as a change.
    const bool hadSelection = HasSelection();
    if (hadSelection) {
        EraseSelection();
    }
    // The filter runs after the selection is gone, so it sees the text and caret the insertion
    // will really meet.
    if (m_LiveFilter && !text.empty()) {
        text = m_LiveFilter(m_Text, m_Caret, text);
    }
    // The limit comes after the filter so that it also bounds what the filter returns. With limit
    // 5 and four code points present, "abc" is cut to "a".
    if (m_CharacterLimit > 0) {
        const std::size_t used = CountCodePoints(m_Text);
        // SetText does not apply the limit, so the text may already exceed it; the unsigned
        // subtraction would then wrap to a huge room.
        const std::size_t room = used >= m_CharacterLimit ? 0 : m_CharacterLimit - used;
        text = std::string(TakeCodePoints(text, room));
    }
    if (text.empty()) {
        return hadSelection;
    }
    m_Text.insert(m_Caret, text);
    m_Caret = m_Anchor = m_Caret + text.size();
    return true;
}

bool TextEditModel::Backspace() {
    if (HasSelection()) {
        EraseSelection();
        return true;
    }
    if (m_Caret == 0) {
        return false;
    }
    // Backspace takes one code point, so that a cluster can be corrected mark by mark, as phones do.
    std::size_t start = m_Caret - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(m_Text[start]))) {
        --start;
    }
    m_Text.erase(start, m_Caret - start);
    m_Caret = m_Anchor = start;
    return true;
}

bool TextEditModel::DeleteForward() {
    if (HasSelection()) {
        EraseSelection();
        return true;
    }
    if (m_Caret >= m_Text.size()) {
        return false;
    }
    // Forward deletion takes everything up to the next caret stop, so a base goes together with
    // its marks, unlike in Backspace.
    const std::size_t end = Step(m_Caret, 1);
    m_Text.erase(m_Caret, end - m_Caret);
    m_Anchor = m_Caret;
    return true;
}

void TextEditModel::MoveLeft(bool extend) {
    // Without extend, a selection collapses to its left edge and the caret takes no further step.
    if (HasSelection() && !extend) {
        m_Caret = m_Anchor = SelectionStart();
        return;
    }
    SetCaret(Step(m_Caret, -1), extend);
}

void TextEditModel::MoveRight(bool extend) {
    if (HasSelection() && !extend) {
        m_Caret = m_Anchor = SelectionEnd();
        return;
    }
    SetCaret(Step(m_Caret, 1), extend);
}

void TextEditModel::MoveHome(bool extend) {
    std::size_t lineStart = 0;
    if (m_Multiline && m_Caret > 0) {
        // The search starts before the caret because a newline right at the caret ends the current
        // line. In "ab\ncd", caret 2 goes to 0 and caret 4 goes to 3. Caret 0 is excluded above,
        // as subtracting 1 would wrap.
        const std::size_t newline = m_Text.rfind('\n', m_Caret - 1);
        lineStart = newline == std::string::npos ? 0 : newline + 1;
    }
    SetCaret(lineStart, extend);
}

void TextEditModel::MoveEnd(bool extend) {
    std::size_t lineEnd = m_Text.size();
    if (m_Multiline) {
        const std::size_t newline = m_Text.find('\n', m_Caret);
        lineEnd = newline == std::string::npos ? m_Text.size() : newline;
    }
    SetCaret(lineEnd, extend);
}

std::string TextEditModel::Cut() {
    std::string selected = SelectedText();
    if (!selected.empty()) {
        EraseSelection();
    }
    return selected;
}

void TextEditModel::SetComposition(std::string_view text) {
    // An empty text only ends the composition, so it must leave a selection alone.
    if (!text.empty() && HasSelection()) {
        EraseSelection();
    }
    m_Composition = text;
}

std::string TextEditModel::DisplayText() const {
    if (m_Composition.empty()) {
        return m_Text;
    }
    std::string display = m_Text;
    display.insert(m_Caret, m_Composition);
    return display;
}

void TextEditModel::Finish() {
    m_Composition.clear();
    if (m_PostFilter) {
        m_Text = m_PostFilter(m_Text);
        // The filter may return a shorter text or shift its characters, so the old caret is
        // clamped and snapped before the selection collapses onto it.
        m_Caret = std::min(m_Caret, m_Text.size());
        m_Caret = m_Anchor = SnapBack(m_Caret);
    }
}

} // namespace Talvorn::Engine
