#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Gfx/NGfxElement.h"
#include "Gfx/NGfxFont.h"
#include "Gui/NGuiWindow.h"
#include "Sys/NSysRef.h"
#include "Sys/NSysString.h"

// The edit messages, by their Win32 numbers.
namespace NGuiEditMessage {
constexpr uint32_t kGetModify = 184;
constexpr uint32_t kSetModify = 185;
// wParam the line, lParam an NGuiTextBuffer.
constexpr uint32_t kGetLine = 196;
constexpr uint32_t kLimitText = 197;
constexpr uint32_t kCanUndo = 198;
constexpr uint32_t kSetPasswordChar = 204;
constexpr uint32_t kEmptyUndoBuffer = 205;
constexpr uint32_t kSetReadOnly = 207;
constexpr uint32_t kGetPasswordChar = 210;
constexpr uint32_t kGetLimitText = 213;
constexpr uint32_t kCharFromPos = 215;
}  // namespace NGuiEditMessage

// WM_COMMAND codes of the edit.
namespace NGuiEditNotify {
constexpr uint32_t kSetFocus = 0x100;
constexpr uint32_t kKillFocus = 0x200;
constexpr uint32_t kChange = 0x300;
constexpr uint32_t kFull = 0x501;
constexpr uint32_t kEnter = 0x1000;
// WM_NOTIFY code of a click.
constexpr uint32_t kClicked = 1;
}  // namespace NGuiEditNotify

// Text entry: one line that scrolls sideways, or with style 0x4 several
// word-wrapped lines; a blinking caret element, a length limit, a password
// character and a read-only state. Keys come as scan codes, characters as
// WM_CHAR; holding Alt while typing a decimal code on the keypad enters that
// character. Until SetFont gives it a buffer the edit holds no text and
// ignores every change.
class NGuiEdit : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiEdit, NGuiWindow);

    static constexpr uint32_t kMultiLine = 0x4;  // ES_MULTILINE

    // The window's attributes, then "Font" (required), "MaxChars", "Text",
    // "CaretElement".
    bool Import(const NSysScriptValue& table) override;
    void Draw(NGfxSurface* surface) override;
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void Update() override;
    void OnKillFocus(NGuiWindow* newFocus) override;
    void OnSetFocus(NGuiWindow* oldFocus) override;
    void OnKeyDown(uintptr_t key, int32_t repeat, int32_t flags) override;
    void OnKeyUp(uintptr_t key, int32_t repeat, int32_t flags) override;
    void OnChar(uintptr_t code, int32_t repeat, int32_t flags) override;
    void OnLButtonDown(uintptr_t keys, int32_t x, int32_t y) override;

    // A 0 client side takes the room of maximum glyphs across or one glyph
    // down; the text starts empty with room for maximum characters.
    void SetFont(NGfxFont* font, int32_t maximum);
    NGfxFont* GetFont() const noexcept { return m_font.Get(); }
    // At most the maximum; the caret goes to the end.
    void SetText(const char* text);
    // "" without a buffer.
    void GetText(NSysString& out) const;
    void SetCaretElement(NGfxElement* element) { m_caret.Reset(element); }
    void SetReadOnly(bool readOnly);
    // False (and no change) when the text is full, or when a multi-line edit
    // would need more lines than it shows.
    bool InsertChar(char c);

    int32_t GetLineCount() const noexcept { return m_starts.empty() ? 0 : int32_t(m_starts.size()) - 1; }
    int32_t GetCaretLine() const noexcept { return m_caretLine; }
    int32_t GetCaretColumn() const noexcept { return m_caretColumn; }
    int32_t GetFirstVisible() const noexcept { return m_firstVisible; }
    bool IsCaretShown() const noexcept { return m_caretShown; }

private:
    bool IsMultiLine() const noexcept { return (GetStyle() & kMultiLine) != 0; }
    bool HasFocus() const;
    // Lines from the text, the caret at offset.
    void ComputeLines(size_t caretOffset);
    // The end of the line that starts at start: the break's offset, and
    // whether one was found (else the text's end).
    size_t LineEnd(size_t start, bool& broken) const;
    int32_t LineLength(int32_t line) const;
    std::string_view LineText(int32_t line) const;
    // The caret as an offset into the text, and back.
    size_t CaretOffset() const;
    void PlaceCaret(size_t offset);
    void DeleteAtCaret();
    void Backspace();
    void MoveLeft();
    void CaretFromPoint(int32_t x, int32_t y);
    int32_t LineHeight() const;
    int32_t Width(std::string_view text) const;
    void Notify(uint32_t code);
    void ShowCaret(bool shown);

    NSysRef<NGfxFont> m_font;
    NSysRef<NGfxElement> m_caret;
    int32_t m_caretLine = 0;
    int32_t m_caretColumn = 0;
    int32_t m_firstVisible = 0;
    intptr_t m_modified = 0;
    bool m_hasBuffer = false;
    std::string m_text;
    // Offsets where each line starts, then the text's end.
    std::vector<size_t> m_starts;
    int32_t m_maximum = -1;
    bool m_readOnly = false;
    char m_password = 0;
    bool m_caretShown = false;
    uint64_t m_caretTime = 0;
    int32_t m_altCode = 0;
};
