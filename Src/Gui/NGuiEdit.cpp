/*
 * Keeps the edit's text as one string with a table of line starts over it, and draws it with a
 * blinking caret. Typing and deleting go through InsertChar and DeleteAtCaret; these, like a whole
 * replacement, have ComputeLines rebuild the table and put the caret back from a character offset.
 * The caret is held as line and column, so it has meaning only against the current table. SetFont
 * or a limit message must first give the edit a buffer; until then text and keys are ignored.
 */
#include "Gui/NGuiEdit.h"

#include <algorithm>
#include <climits>

#include "Gfx/NGfxSurface.h"
#include "Gui/NGuiAltKey.h"
#include "Gui/NGuiFitClient.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiScanCode.h"
#include "Gui/NGuiTemplateFont.h"
#include "Gui/NGuiTextBuffer.h"
#include "Plat/PlatWindowMessage.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysScriptValue.h"

namespace Msg = PlatWindowMessage;
namespace Em = NGuiEditMessage;

namespace {

// Time between two flips of the caret, so a full blink takes about a second.
constexpr uint64_t kBlinkMs = 500;
// Characters by which a single-line view jumps when the caret would leave it.
constexpr int32_t kScrollStep = 10;
constexpr size_t kMaxPasswordChars = 255;

// The digit of a keypad key, or -1.
int32_t KeypadDigit(uintptr_t key)
{
    namespace Key = NGuiScanCode;
    switch (key) {
    case Key::kPad7:
        return 7;
    case Key::kPad8:
        return 8;
    case Key::kPad9:
        return 9;
    case Key::kPad4:
        return 4;
    case Key::kPad5:
        return 5;
    case Key::kPad6:
        return 6;
    case Key::kPad1:
        return 1;
    case Key::kPad2:
        return 2;
    case Key::kPad3:
        return 3;
    case Key::kPad0:
        return 0;
    default:
        return -1;
    }
}

// Draws element with the view shrunk to width x height at (x, y) of the
// current drawing coordinates, so that elements sized by their view take
// that size.
void DrawInView(NGfxSurface* surface, NGfxElement* element, int32_t x, int32_t y, int32_t width, int32_t height,
                NSysObject* owner)
{
    // Origin, view and clip are changed for one element and put back at the end, also when nothing
    // was drawn.
    NGfxSurfaceState saved;
    surface->GetState(saved);
    const NGfxRect clip = surface->GetClipRect();
    const NGfxRect view = surface->GetViewRect();
    // The surface position of (x, y): origin 100, view left 20 and x 5 give 85. The sums are made
    // in 64 bits so that they cannot overflow before the range test; a position outside the range
    // draws nothing.
    const int64_t pixelX = int64_t{surface->GetOriginX()} + x - view.left;
    const int64_t pixelY = int64_t{surface->GetOriginY()} + y - view.top;
    if (pixelX >= 0 && pixelY >= 0 && pixelX <= INT32_MAX && pixelY <= INT32_MAX &&
        surface->SetOrigin(static_cast<int32_t>(pixelX), static_cast<int32_t>(pixelY))) {
        surface->SetViewRect(NGfxRect{0, 0, width, height});
        // The old clip is restated in the moved coordinates, so the element cannot draw past it: a
        // right edge at 50 becomes 20 for x 30.
        if (surface->SetClipRect(NGfxRect{clip.left - x, clip.top - y, clip.right - x, clip.bottom - y}))
            element->Draw(surface, 0, 0, owner);
    }
    surface->SetState(saved);
}

}  // namespace

bool NGuiEdit::HasFocus() const
{
    return NGuiManager::Get()->GetFocus() == this;
}

int32_t NGuiEdit::Width(std::string_view text) const
{
    // Copied because a view into the text has no terminator at its end. Without a font the width
    // is 0, so anything fits.
    return m_font ? m_font->GetTextWidth(std::string(text).c_str()) : 0;
}

int32_t NGuiEdit::LineHeight() const
{
    // Callers that divide by the line height test for this 0 first.
    if (!m_font)
        return 0;
    int32_t width = 0;
    int32_t height = 0;
    m_font->GetMaxCharSize(width, height);
    return height + m_font->GetLineGap();
}

void NGuiEdit::Notify(uint32_t code)
{
    const uintptr_t wParam = (static_cast<uint32_t>(GetId()) & 0xFFFFu) | (uintptr_t{code} << 16);
    NGuiManager::Get()->SendMessage(GetOwner(), Msg::kCommand, wParam, reinterpret_cast<intptr_t>(this));
}

// Finds where the line from start ends: the index of the space or line feed that breaks it, or the
// text's end. broken tells whether another line follows. With room for five equal characters, "aa
// bb cc" fits up to the space at 5 but not to its end at 8, so the answer is 5 and the next line
// starts at 6.
size_t NGuiEdit::LineEnd(size_t start, bool& broken) const
{
    const size_t feed = m_text.find('\n', start);
    const size_t limit = feed == std::string::npos ? m_text.size() : feed;
    const int32_t room = static_cast<int32_t>(GetClientSize().Width()) - 2;
    const auto fits = [&](size_t end) { return Width(std::string_view(m_text).substr(start, end - start)) <= room; };
    size_t lastFit = std::string::npos;
    // A search that finds nothing gives npos, which is not below limit, so that ends the loop too.
    for (size_t space = m_text.find(' ', start); space < limit; space = m_text.find(' ', space + 1)) {
        if (!fits(space)) {
            // A first word too wide for the line still ends at its own space.
            broken = true;
            return lastFit != std::string::npos ? lastFit : space;
        }
        lastFit = space;
    }
    // Without a space that fits there is nowhere to break, so a single long word runs on past the
    // edge to the limit.
    if (lastFit != std::string::npos && !fits(limit)) {
        broken = true;
        return lastFit;
    }
    // Stopping at a line feed starts a new line; stopping at the text's end does not.
    broken = feed != std::string::npos;
    return limit;
}

void NGuiEdit::ComputeLines(size_t caretOffset)
{
    m_starts.clear();
    if (!m_hasBuffer)
        return;
    if (!IsMultiLine()) {
        // One line over the whole text. The closing entry is the text's size, so a line's extent
        // is the difference of two neighbours.
        m_starts = {0, m_text.size()};
    } else {
        for (size_t start = 0;;) {
            m_starts.push_back(start);
            bool broken = false;
            const size_t end = LineEnd(start, broken);
            if (!broken)
                break;
            // Steps over the break character, which thus belongs to the line before it. "ab" and a
            // line feed give the starts 0 and 3 and the closing 3: an empty second line.
            start = end + 1;
        }
        m_starts.push_back(m_text.size());
    }
    // The caret comes back from an offset because new wrapping can move the same character to
    // another line and column.
    PlaceCaret(caretOffset);
}

int32_t NGuiEdit::LineLength(int32_t line) const
{
    if (line < 0 || line >= GetLineCount())
        return 0;
    if (!IsMultiLine())
        return static_cast<int32_t>(m_text.size());
    const size_t length = m_starts[size_t(line) + 1] - m_starts[size_t(line)];
    // Less the break character, which the last line does not have.
    return static_cast<int32_t>(line + 1 < GetLineCount() ? length - 1 : length);
}

std::string_view NGuiEdit::LineText(int32_t line) const
{
    if (line < 0 || line >= GetLineCount())
        return {};
    return std::string_view(m_text).substr(m_starts[size_t(line)], size_t(LineLength(line)));
}

size_t NGuiEdit::CaretOffset() const
{
    if (m_starts.empty())
        return 0;
    // Clamped on both axes, so the offset stays within the text even if line or column lie outside
    // the table.
    const int32_t line = std::clamp(m_caretLine, 0, GetLineCount() - 1);
    return std::min(m_starts[size_t(line)] + size_t(std::max(m_caretColumn, 0)), m_text.size());
}

void NGuiEdit::PlaceCaret(size_t offset)
{
    offset = std::min(offset, m_text.size());
    int32_t line = 0;
    // The last line that starts at or before the offset: at a line's end
    // with the break behind it, the caret is on the next line.
    while (line + 1 < GetLineCount() && m_starts[size_t(line) + 1] <= offset)
        ++line;
    m_caretLine = line;
    m_caretColumn = m_starts.empty() ? 0 : static_cast<int32_t>(offset - m_starts[size_t(line)]);
}

void NGuiEdit::SetFont(NGfxFont* font, int32_t maximum)
{
    m_font.Reset(font);
    m_maximum = std::max(maximum, 0);
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
    if (m_font)
        m_font->GetMaxCharSize(glyphWidth, glyphHeight);
    // Room for the full number of characters: glyph width 8, spacing 1 and a maximum of 20 give
    // 180. Multiplied in 64 bits and then capped, so a large maximum cannot overflow.
    const int64_t width = (int64_t{glyphWidth} + (m_font ? m_font->GetSpacing() : 0)) * m_maximum;
    NGuiFitClient(*this, static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX / 2)), glyphHeight);
    m_hasBuffer = true;
    // The old text is dropped, so a caller sets the font before the text, as Import does.
    m_text.clear();
    m_firstVisible = 0;
    ComputeLines(0);
}

void NGuiEdit::SetText(const char* text)
{
    if (!m_hasBuffer)
        return;
    // Null counts as an empty text, and a longer one is cut to the maximum. The caret goes to the
    // end and the owner gets no kChange.
    const std::string_view source = text ? text : "";
    m_text.assign(source.substr(0, size_t(m_maximum)));
    ComputeLines(m_text.size());
    Invalidate();
}

void NGuiEdit::GetText(NSysString& out) const
{
    out = m_hasBuffer ? m_text.c_str() : "";
}

void NGuiEdit::SetReadOnly(bool readOnly)
{
    NGuiManager::Get()->SendMessage(this, Em::kSetReadOnly, readOnly ? 1 : 0, 0);
}

bool NGuiEdit::InsertChar(char c)
{
    // False means the character did not stay, here for length and below for rows; OnChar turns
    // that into kFull.
    if (!m_hasBuffer || m_text.size() >= size_t(m_maximum))
        return false;
    const size_t offset = CaretOffset();
    m_text.insert(offset, 1, c);
    ComputeLines(offset + 1);
    Notify(NGuiEditNotify::kChange);
    const int32_t lineHeight = LineHeight();
    // A positive line height implies a font, so m_font can be read inside.
    if (IsMultiLine() && lineHeight >= 1) {
        // The gap is added once because the last row needs none below it: height 62, gap 2 and
        // line height 16 give 4 rows.
        const int32_t rows = static_cast<int32_t>((GetClientSize().Height() + m_font->GetLineGap()) / lineHeight);
        if (GetLineCount() > rows) {
            // The character went in first because only the new wrapping shows whether it costs a
            // row. Backspace takes it out again and sends a kChange of its own.
            Backspace();
            return false;
        }
    }
    Invalidate();
    return true;
}

void NGuiEdit::DeleteAtCaret()
{
    // The caret stays at the same offset, where the following character moves up. At the text's
    // end there is nothing to delete.
    const size_t offset = CaretOffset();
    if (offset >= m_text.size())
        return;
    m_text.erase(offset, 1);
    ComputeLines(offset);
    Notify(NGuiEditNotify::kChange);
    Invalidate();
}

void NGuiEdit::MoveLeft()
{
    if (m_caretColumn > 0) {
        --m_caretColumn;
    } else if (m_caretLine > 0) {
        // The end of the line above lies on its break character, one offset back, so each step
        // still moves by one character.
        --m_caretLine;
        m_caretColumn = LineLength(m_caretLine);
    }
}

void NGuiEdit::Backspace()
{
    if (CaretOffset() == 0)
        return;
    // At a line's start this lands on the break character, so Backspace deletes the break and
    // joins the two lines.
    MoveLeft();
    DeleteAtCaret();
}

void NGuiEdit::OnChar(uintptr_t code, int32_t, int32_t)
{
    if (m_readOnly || !m_hasBuffer)
        return;
    // Typed characters from 32 to 125, and the line feed that Enter passes in for a multi-line
    // edit.
    if ((code >= 32 && code <= 125) || code == 10) {
        if (!InsertChar(static_cast<char>(code)))
            Notify(NGuiEditNotify::kFull);
    }
}

void NGuiEdit::OnKeyDown(uintptr_t key, int32_t, int32_t)
{
    namespace Key = NGuiScanCode;
    if (m_readOnly || !m_hasBuffer)
        return;
    const int32_t last = GetLineCount() - 1;
    // Cases that edit return at once, because the editing methods invalidate by themselves; caret
    // moves break out to the Invalidate at the end.
    switch (key) {
    case Key::kBackspace:
        Backspace();
        return;
    case Key::kDelete:
        DeleteAtCaret();
        return;
    case Key::kEnter:
        if (IsMultiLine())
            OnChar(10, 1, 0);
        else
            Notify(NGuiEditNotify::kEnter);
        return;
    case Key::kHome:
        m_caretColumn = 0;
        m_firstVisible = 0;
        break;
    case Key::kEnd:
        m_caretColumn = LineLength(m_caretLine);
        break;
    case Key::kLeft:
        MoveLeft();
        break;
    case Key::kRight:
        if (m_caretColumn < LineLength(m_caretLine)) {
            ++m_caretColumn;
        } else if (m_caretLine < last) {
            ++m_caretLine;
            m_caretColumn = 0;
        }
        break;
    case Key::kUp:
        if (m_caretLine > 0) {
            --m_caretLine;
            // A column beyond a shorter line is cut to its length.
            m_caretColumn = std::min(m_caretColumn, LineLength(m_caretLine));
        } else {
            m_caretColumn = 0;
        }
        break;
    case Key::kDown:
        if (m_caretLine < last) {
            ++m_caretLine;
            m_caretColumn = std::min(m_caretColumn, LineLength(m_caretLine));
        } else {
            m_caretColumn = LineLength(m_caretLine);
        }
        break;
    default: {
        const int32_t digit = KeypadDigit(key);
        // Digits typed with Alt held build a decimal code kept to one byte: 6 then 5 gives 65,
        // while 3, 0, 0 gives 300 % 256 = 44.
        if (digit >= 0 && NGuiIsAltKeyDown())
            m_altCode = (m_altCode * 10 + digit) % 256;
        return;
    }
    }
    Invalidate();
}

void NGuiEdit::OnKeyUp(uintptr_t key, int32_t, int32_t)
{
    // The code is inserted when Alt is released. Zero stands for no code, so Alt pressed alone
    // inserts nothing.
    if ((key != NGuiScanCode::kLeftAlt && key != NGuiScanCode::kRightAlt) || m_altCode == 0 || m_readOnly)
        return;
    // Any code, without the range of typed characters; a full edit drops it.
    (void)InsertChar(static_cast<char>(m_altCode));
    // Cleared so that the next code starts from nothing.
    m_altCode = 0;
    Invalidate();
}

void NGuiEdit::CaretFromPoint(int32_t x, int32_t y)
{
    if (m_starts.empty())
        return;
    const int32_t lineHeight = LineHeight();
    // With a line height of 16, y 33 gives row 2. Points above the text count as row 0, and those
    // below the last line put the caret at its end.
    const int32_t row = std::max(lineHeight > 0 ? (y - 1) / lineHeight : 0, 0);
    const int32_t last = GetLineCount() - 1;
    if (row > last) {
        m_caretLine = last;
        m_caretColumn = LineLength(last);
        return;
    }
    m_caretLine = row;
    if (x < 0) {
        m_caretColumn = 0;
        return;
    }
    // Counted from the first character shown on the row: the first visible
    // one of a single-line edit that scrolls, the line's start otherwise.
    const std::string_view line = LineText(row);
    // The same condition under which Draw scrolls, so the count starts at the character drawn at
    // the left edge.
    const bool scrolls = !IsMultiLine() && m_password == 0 && !m_readOnly;
    const size_t from = scrolls ? std::min(size_t(std::max(m_firstVisible, 0)), line.size()) : 0;
    size_t count = 0;
    // Counts the characters that end at or before x; the one under the pointer is added after, so
    // the caret lands behind it. With characters 8 wide, x 20 passes two and gives column 3.
    while (from + count < line.size() && Width(line.substr(from, count + 1)) <= x)
        ++count;
    m_caretColumn = std::min(static_cast<int32_t>(from + count + 1), LineLength(row));
}

void NGuiEdit::OnLButtonDown(uintptr_t, int32_t x, int32_t y)
{
    NGuiManager* manager = NGuiManager::Get();
    // Focus comes before the caret is placed and before the owner is told. The click notice goes
    // out for a read-only edit too, which is how a drop-down list combo opens.
    manager->SetFocus(this);
    CaretFromPoint(x, y);
    Invalidate();
    NGuiNotifyHeader notice{this, GetId(), NGuiEditNotify::kClicked};
    manager->SendMessage(GetOwner(), Msg::kNotify, static_cast<uintptr_t>(GetId()),
                         reinterpret_cast<intptr_t>(&notice));
}

void NGuiEdit::ShowCaret(bool shown)
{
    // Restarting the timer gives a caret just shown its full interval before the first flip.
    m_caretShown = shown;
    m_caretTime = NSysGetTime();
    Invalidate();
}

void NGuiEdit::OnSetFocus(NGuiWindow* oldFocus)
{
    NGuiWindow::OnSetFocus(oldFocus);
    ShowCaret(true);
    Notify(NGuiEditNotify::kSetFocus);
}

void NGuiEdit::OnKillFocus(NGuiWindow* newFocus)
{
    NGuiWindow::OnKillFocus(newFocus);
    // Without the focus the text shows from its start, and the click that
    // brings the focus back counts from there.
    m_firstVisible = 0;
    ShowCaret(false);
    Notify(NGuiEditNotify::kKillFocus);
}

void NGuiEdit::Update()
{
    NGuiWindow::Update();
    if (!HasFocus() || m_readOnly)
        return;
    const uint64_t now = NSysGetTime();
    if (now - m_caretTime > kBlinkMs) {
        m_caretShown = !m_caretShown;
        // Set to the present rather than moved on by one interval, so a long pause causes one
        // flip, not a run of them.
        m_caretTime = now;
        Invalidate();
    }
}

void NGuiEdit::Draw(NGfxSurface* surface)
{
    // The background is drawn even when there is no font or buffer yet.
    OnEraseBkgnd(surface);
    if (!m_font || !m_hasBuffer)
        return;
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
    m_font->GetMaxCharSize(glyphWidth, glyphHeight);
    const int32_t lineHeight = LineHeight();
    const bool focus = HasFocus();
    int32_t caretX = 0;
    if (IsMultiLine()) {
        for (int32_t line = 0; line < GetLineCount(); ++line)
            m_font->DrawText(surface, std::string(LineText(line)).c_str(), 0, line * lineHeight);
        // The caret stands after the width of the text before it on its line.
        caretX = Width(LineText(m_caretLine).substr(0, size_t(std::max(m_caretColumn, 0))));
    } else if (m_password != 0) {
        // The mask repeats one character for the text's length, up to the limit; a caret beyond
        // that stands at the mask's end.
        const std::string shown(std::min(m_text.size(), kMaxPasswordChars), m_password);
        m_font->DrawText(surface, shown.c_str(), 0, 0);
        caretX = Width(std::string_view(shown).substr(0, CaretOffset()));
    } else if (!focus || m_readOnly) {
        m_font->DrawText(surface, m_text.c_str(), 0, 0);
    } else {
        // Scroll by steps of characters until the caret shows.
        const size_t caret = CaretOffset();
        // A first visible character left over from a longer text is cut back to the present one.
        size_t first = std::min(size_t(std::max(m_firstVisible, 0)), m_text.size());
        const int64_t room = GetClientSize().Width();
        // With room for ten equal characters and the caret at 25, first goes 0, 10, 20. The
        // minimum keeps it from passing the caret, where the width is 0 and the loop ends.
        while (first < caret && Width(std::string_view(m_text).substr(first, caret - first)) > room)
            first = std::min(first + kScrollStep, caret);
        // Back by the same steps when the caret lies before the view: from 20 with the caret at 15
        // to 10, stopping at 0.
        while (caret < first)
            first = first > size_t(kScrollStep) ? first - kScrollStep : 0;
        // Kept for the next Draw and for CaretFromPoint, which counts from here.
        m_firstVisible = static_cast<int32_t>(first);
        m_font->DrawText(surface, m_text.c_str() + first, 0, 0);
        caretX = Width(std::string_view(m_text).substr(first, caret - first));
    }
    // The view is shrunk to one glyph, so a caret element sized by its view takes the size of a
    // character.
    if (m_caret && focus && !m_readOnly && m_caretShown)
        DrawInView(surface, m_caret.Get(), caretX, m_caretLine * lineHeight, glyphWidth, glyphHeight, this);
}

intptr_t NGuiEdit::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case Em::kGetModify:
        return m_modified;
    case Em::kSetModify:
        m_modified = static_cast<intptr_t>(wParam);
        return 0;
    case Em::kGetLine: {
        const auto* buffer = reinterpret_cast<const NGuiTextBuffer*>(lParam);
        // The line number is compared unsigned, so a negative one passed as wParam is refused as
        // too large.
        if (!buffer || wParam >= uintptr_t(GetLineCount()))
            return -1;
        const auto line = static_cast<int32_t>(wParam);
        // The line with its break, less one trailing space or line feed.
        std::string_view text = std::string_view(m_text).substr(m_starts[size_t(line)],
                                                                m_starts[size_t(line) + 1] - m_starts[size_t(line)]);
        if (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
            text.remove_suffix(1);
        return static_cast<intptr_t>(buffer->Copy(text));
    }
    case Em::kLimitText:
        // A new empty buffer: the old lines and caret go with the old text.
        m_maximum = static_cast<int32_t>(std::min<uintptr_t>(wParam, INT32_MAX));
        // A limit message alone gives the edit a buffer, so text is taken even before a font is
        // set, though Draw shows none.
        m_hasBuffer = true;
        m_text.clear();
        m_firstVisible = 0;
        ComputeLines(0);
        Invalidate();
        return 0;
    // No undo is kept, so there is nothing to offer or to empty.
    case Em::kCanUndo:
    case Em::kEmptyUndoBuffer:
        return 0;
    case Em::kSetPasswordChar:
        m_password = static_cast<char>(wParam);
        return 0;
    case Em::kGetPasswordChar:
        // Through unsigned char, so a mask character above 127 is not answered as a negative
        // number.
        return static_cast<unsigned char>(m_password);
    case Em::kSetReadOnly:
        m_readOnly = wParam != 0;
        return 0;
    case Em::kGetLimitText:
        return m_maximum;
    case Em::kCharFromPos:
        return -1;
    // Commands from windows the edit owns are handed on to its own owner.
    case Msg::kCommand:
        return NGuiManager::Get()->SendMessage(GetOwner(), message, wParam, lParam);
    default:
        return NGuiWindow::WindowProc(message, wParam, lParam);
    }
}

bool NGuiEdit::Import(const NSysScriptValue& table)
{
    if (!NGuiWindow::Import(table))
        return false;
    NGuiTemplateFonts fonts;
    if (!fonts.Load(table))
        return false;
    const NSysScriptValue* maximum = table.FindChild("MaxChars");
    // Comes before "Text", as SetFont empties the buffer. Without an integer "MaxChars" the
    // maximum is 0 and no text is taken.
    SetFont(fonts.font.Get(), maximum && maximum->GetType() == NSysScriptValue::kInteger ? maximum->GetInteger() : 0);
    if (const NSysScriptValue* text = table.FindChild("Text"); text && text->GetType() == NSysScriptValue::kString)
        SetText(text->GetString());
    if (const NSysScriptValue* caret = table.FindChild("CaretElement")) {
        if (caret->GetType() != NSysScriptValue::kTable)
            return false;
        NGfxElement* element = NGfxElement::CreateFromKeyList(caret);
        // Holds a reference of its own across the hand-over and gives it back afterwards.
        if (element)
            element->AddRef();
        SetCaretElement(element);
        if (element)
            element->Release();
    }
    return true;
}
