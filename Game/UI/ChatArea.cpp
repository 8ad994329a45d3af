/*
 * Keeps recent chat in a column of edit controls and sends what is typed below them. Each frame
 * Update passes a queued line through Wrap and AddLine, and ScrollLines moves texts and times up
 * together so that each time stays with its line. The static s_chatOpen is set by the chat key and
 * cleared by Enter or Destroy.
 */
#include "UI/ChatArea.h"

#include <string>

#include "Gfx/NGfxFont.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiManager.h"
#include "Net/NetSession.h"
#include "Plat/PlatClock.h"
#include "UI/ControlLookup.h"
#include "UI/GameUiServices.h"
#include "UI/IsoViewWindow.h"
#include "UI/UIManager.h"

namespace {

constexpr const char* kContinuation = "    ";

NGuiEdit* Edit(const NGuiWindow* window, int32_t id)
{
    return FindControlAs<NGuiEdit>(window, id);
}

NSysString TextOf(const NGuiEdit* edit)
{
    NSysString text;
    if (edit)
        edit->GetText(text);
    return text;
}

}  // namespace

NSysString ChatArea::LineText(int32_t line) const
{
    return TextOf(Edit(this, kFirstLineId + line));
}

void ChatArea::Update()
{
    UIBase::Update();
    ReceiveLines();
    if (NGuiWindow* input = FindControl(this, kInputId))
        input->Invalidate();
}

void ChatArea::ReceiveLines()
{
    // Testing the top line is enough, since lines fill downwards and it is the oldest.
    if (PlatClock::TickCount() - m_times[0] > kLineMs)
        ScrollLines();
    NetSession* session = Services().session;
    NSysString line;
    if (!session || !session->PopChat(line))
        return;
    const auto [first, second] = Wrap(static_cast<const char*>(line));
    // The first part is empty when the line had no space to break at. AddLine then leaves its slot
    // empty, and the second part lands in that same slot.
    AddLine(first.c_str());
    if (!second.empty())
        AddLine(second.c_str());
}

std::pair<std::string, std::string> ChatArea::Wrap(const std::string& text)
{
    if (text.size() <= kWrapAt)
        return {text, {}};
    // A line without a space goes whole onto the continuation.
    const size_t space = text.rfind(' ', kWrapAt - 1);
    // The space goes with the second part, after the four of the continuation. The search starts
    // at index 49, so the first part has at most 49 characters.
    const size_t cut = space == std::string::npos ? 0 : space;
    return {text.substr(0, cut), kContinuation + text.substr(cut)};
}

void ChatArea::AddLine(const char* text)
{
    int32_t line = 0;
    while (line < kLines && !TextOf(Edit(this, kFirstLineId + line)).IsEmpty())
        ++line;
    // A full box drops its top line to free the bottom one.
    if (line == kLines) {
        ScrollLines();
        line = kLines - 1;
    }
    if (NGuiEdit* edit = Edit(this, kFirstLineId + line))
        edit->SetText(text);
    m_times[size_t(line)] = PlatClock::TickCount();
}

void ChatArea::ScrollLines()
{
    for (int32_t line = 0; line + 1 < kLines; ++line) {
        if (NGuiEdit* edit = Edit(this, kFirstLineId + line))
            edit->SetText(TextOf(Edit(this, kFirstLineId + line + 1)));
        m_times[size_t(line)] = m_times[size_t(line) + 1];
    }
    if (NGuiEdit* last = Edit(this, kFirstLineId + kLines - 1))
        last->SetText("");
}

void ChatArea::PostDraw(NGfxSurface* surface)
{
    for (int32_t line = 0; line < kLines; ++line) {
        const NGuiEdit* edit = Edit(this, kFirstLineId + line);
        NGfxFont* font = edit ? edit->GetFont() : nullptr;
        if (!font)
            continue;
        const NGfxRect rect = edit->GetScreenRect();
        font->DrawText(surface, TextOf(edit), rect.left, rect.top);
    }
}

void ChatArea::OnKeyDown(uintptr_t key, int32_t, int32_t)
{
    if (!s_chatOpen && key == kChatKey)
        s_chatOpen = true;
}

bool ChatArea::Destroy()
{
    // The flag is shared by the class and outlives this window, so it would go on reporting an
    // open chat.
    s_chatOpen = false;
    return UIBase::Destroy();
}

void ChatArea::OnControl(int32_t id, int32_t code, int32_t)
{
    if (id != kInputId || code != kEnterCode)
        return;
    NGuiEdit* input = Edit(this, kInputId);
    const NSysString text = TextOf(input);
    // Without a session the typed text is dropped, yet the input still clears and closes.
    if (NetSession* session = Services().session)
        session->SendChat(text);
    input->SetText("");
    s_chatOpen = false;
    // Hands the keyboard back to the playfield, or the input line would keep it.
    if (NGuiWindow* playfield = UIManager::GetInstance().GetPlayfield())
        NGuiManager::Get()->SetFocus(playfield);
}
