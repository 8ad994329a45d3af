/*
 * Joins an edit and a list box into one combo control by routing messages between them and the
 * owner. WindowProc passes list messages to the list and the text limit to the edit, and handles
 * selection and the drop-down itself. What the children report comes back through OnCommand and
 * OnNotify and goes on to the owner as combo codes. The public calls mostly send messages to the
 * combo itself, so they take the same path as a message from outside. Create has to make both
 * children first; until then WindowProc acts as a plain window's.
 */
#include "Gui/NGuiComboBox.h"

#include "Gui/NGuiEdit.h"
#include "Gui/NGuiListBox.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiTemplateFont.h"
#include "Gui/NGuiTextBuffer.h"
#include "Plat/PlatWindowMessage.h"
#include "Sys/NSysScriptValue.h"

namespace Msg = PlatWindowMessage;
namespace Cb = NGuiComboMessage;
namespace Lb = NGuiListBoxMessage;

namespace {

// Characters the edit takes until a kLimitText message sets another limit.
constexpr int32_t kEditMaximum = 1000;

// The list box message a combo message stands for, or 0.
uint32_t ListMessage(uint32_t message)
{
    switch (message) {
    case Cb::kAddString:
        return Lb::kAddString;
    case Cb::kDeleteString:
        return Lb::kDeleteString;
    case Cb::kGetCount:
        return Lb::kGetCount;
    case Cb::kGetCurSel:
        return Lb::kGetCurSel;
    case Cb::kGetLbText:
        return Lb::kGetText;
    case Cb::kGetLbTextLen:
        return Lb::kGetTextLen;
    case Cb::kInsertString:
        return Lb::kInsertString;
    case Cb::kResetContent:
        return Lb::kResetContent;
    case Cb::kFindString:
        return Lb::kFindString;
    case Cb::kSelectString:
        return Lb::kSelectString;
    case Cb::kGetItemData:
        return Lb::kGetItemData;
    case Cb::kSetItemData:
        return Lb::kSetItemData;
    case Cb::kFindStringExact:
        return Lb::kFindStringExact;
    case Cb::kGetTopIndex:
        return Lb::kGetTopIndex;
    case Cb::kSetTopIndex:
        return Lb::kSetTopIndex;
    case Cb::kInitStorage:
        return Lb::kInitStorage;
    // The item heights come in under the list box's own numbers, as the combo has none for them.
    case Lb::kSetItemHeight:
        return Lb::kSetItemHeight;
    case Lb::kGetItemHeight:
        return Lb::kGetItemHeight;
    default:
        return 0;
    }
}

}  // namespace

intptr_t NGuiComboBox::Send(NGuiWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return NGuiManager::Get()->SendMessage(window, message, wParam, lParam);
}

void NGuiComboBox::Command(uint32_t code)
{
    // The id is the combo's, not the child's, so the owner sees one control: id 3 with kSelEndOk
    // (9) gives 0x90003.
    const uintptr_t wParam = (static_cast<uint32_t>(GetId()) & 0xFFFFu) | (uintptr_t{code} << 16);
    Send(GetOwner(), Msg::kCommand, wParam, reinterpret_cast<intptr_t>(this));
}

void NGuiComboBox::Create(NGfxFont* font, int32_t totalHeight, NGfxFont* highlightFont)
{
    m_font.Reset(font);
    m_highlightFont.Reset(highlightFont);
    const NGfxRect client = GetClientSize();
    const auto width = static_cast<int32_t>(client.Width());
    const auto height = static_cast<int32_t>(client.Height());
    // Neither a plain edit box nor a plain list box refuses its creation.
    m_edit = new NGuiEdit();
    static_cast<void>(
        m_edit->NGuiWindow::Create(0, NGuiStyle::kVisible | NGuiStyle::kBorder, 0, 0, width, height, this, 0));
    // The edit has no text buffer before SetFont, and SetText does nothing without one.
    m_edit->SetFont(font, kEditMaximum);
    // Read-only stops typing but not SetText, so TakeSelection can still show the chosen string.
    if (IsDropDownList())
        m_edit->SetReadOnly(true);
    m_list = new NGuiListBox();
    // Made without kVisible, so the list stays hidden until kShowDropDown. Its top is the edit's
    // height, which puts it directly below.
    static_cast<void>(m_list->NGuiWindow::Create(0, NGuiStyle::kBorder | NGuiListBox::kHasStrings, 0, height, width,
                                                 totalHeight, this, 1));
    m_list->SetFonts(font, highlightFont);
}

bool NGuiComboBox::TakeSelection()
{
    const std::string text = m_list->GetCurrentText();
    // The edit is overwritten whatever the answer; the index test below only tells whether a real
    // item was current.
    m_edit->SetText(text.c_str());
    return m_list->GetCurSel() >= 0 && m_list->GetCurSel() < m_list->GetCount();
}

intptr_t NGuiComboBox::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Messages can come while the window has no children yet, before Create.
    if (!m_list || !m_edit)
        return NGuiWindow::WindowProc(message, wParam, lParam);
    if (const uint32_t forwarded = ListMessage(message))
        return Send(m_list, forwarded, wParam, lParam);
    switch (message) {
    case Cb::kLimitText:
        return Send(m_edit, NGuiEditMessage::kLimitText, wParam, lParam);
    case Cb::kDir:
    case Cb::kGetDroppedWidth:
        return -1;
    // Kept out of ListMessage because the edit has to follow the new selection; the answer is
    // still the list's.
    case Cb::kSetCurSel: {
        const intptr_t answer = Send(m_list, Lb::kSetCurSel, wParam, lParam);
        TakeSelection();
        return answer;
    }
    case Cb::kShowDropDown: {
        NGuiManager* manager = NGuiManager::Get();
        // The combo's own window grows to hold the open list and shrinks again: 20 high with a
        // list of 100 becomes 120, then 20. Testing the list's visibility keeps a repeated open or
        // close from changing the height twice or repeating the notice.
        const bool shown = m_list->IsVisible();
        const auto listHeight = static_cast<int32_t>(m_list->GetWindowRect().Height());
        const NGfxRect& rect = GetWindowRect();
        if (wParam == 1 && !shown) {
            manager->SetWindowPos(this, NGuiInsertAfter::Top(), 0, 0, static_cast<int32_t>(rect.Width()),
                                  static_cast<int32_t>(rect.Height() + listHeight),
                                  NGuiSwp::kNoMove | NGuiSwp::kNoZOrder);
            // Sent before the list is shown, so the owner can still fill it in answer to this
            // notice.
            Command(NGuiComboNotify::kDropDown);
        } else if (wParam == 0 && shown) {
            manager->SetWindowPos(this, NGuiInsertAfter::Top(), 0, 0, static_cast<int32_t>(rect.Width()),
                                  static_cast<int32_t>(rect.Height() - listHeight),
                                  NGuiSwp::kNoMove | NGuiSwp::kNoZOrder);
            Command(NGuiComboNotify::kCloseUp);
        }
        manager->ShowWindow(m_list, wParam == 1 ? 1 : 0);
        return 1;
    }
    case Cb::kGetDroppedControlRect:
        if (auto* out = reinterpret_cast<NGfxRect*>(lParam))
            *out = m_list->GetScreenRect();
        return 0;
    case Cb::kGetDroppedState:
        return m_list->IsVisible() ? 1 : 0;
    default:
        return NGuiWindow::WindowProc(message, wParam, lParam);
    }
}

intptr_t NGuiComboBox::OnCommand(uintptr_t wParam, intptr_t lParam)
{
    // Undoes the packing done by the sender: the code lies above the 16 bits of the id. Child
    // codes not matched below, such as the edit's focus commands, go no further; focus is handled
    // in OnNotify.
    const auto code = static_cast<uint32_t>((wParam >> 16) & 0xFFFF);
    const auto* sender = reinterpret_cast<const NGuiWindow*>(lParam);
    if (m_list && sender == m_list) {
        if (code == NGuiListBoxNotify::kSelChange)
            Command(NGuiComboNotify::kSelChange);
        else if (code == NGuiListBoxNotify::kDoubleClick && (GetStyle() & kNotifyDoubleClick))
            Command(NGuiComboNotify::kDoubleClick);
    } else if (m_edit && sender == m_edit && code == NGuiEditNotify::kChange && !IsDropDownList()) {
        // The edit reports kChange for inserted and deleted characters, not for SetText, so a
        // selection copied into it raises no kEditChange.
        Command(NGuiComboNotify::kEditChange);
    }
    return 0;
}

intptr_t NGuiComboBox::OnNotify(uintptr_t, NGuiNotifyHeader* header, intptr_t* result)
{
    *result = 0;
    if (!header || !m_list || !m_edit)
        return 0;
    // The cast below is made for the two focus codes only, since other notices, such as the edit's
    // click, are a bare header with no further field to read.
    NGuiManager* manager = NGuiManager::Get();
    // For the focus notices: the window that lost or takes the focus.
    const NGuiWindow* other = header->code == NGuiNotify::kSetFocus || header->code == NGuiNotify::kKillFocus
                                  ? reinterpret_cast<NGuiNotifyFocus*>(header)->other
                                  : nullptr;
    const bool fromList = header->sender == m_list;
    const bool fromEdit = header->sender == m_edit;
    if (!fromList && !fromEdit)
        return 0;
    // The focus moving between the combo's own windows is no news to its owner.
    const NGuiWindow* sibling = fromList ? static_cast<NGuiWindow*>(m_edit) : m_list;
    // A null other window also counts as an outsider, so focus lost to no window is reported.
    const bool outsider = other != sibling && other != this;
    switch (header->code) {
    case NGuiListBoxNotify::kChosen:
        if (fromList && IsDropDownList()) {
            // The text is copied and the outcome reported while the list is still open; closing
            // and the move of focus to the edit follow.
            Command(TakeSelection() ? NGuiComboNotify::kSelEndOk : NGuiComboNotify::kSelEndCancel);
            ShowDropDown(false);
            manager->SetFocus(m_edit);
            *result = 1;
        }
        break;
    case NGuiEditNotify::kClicked:
        if (fromEdit && IsDropDownList()) {
            if (m_list->IsVisible()) {
                ShowDropDown(false);
                if (!TakeSelection())
                    Command(NGuiComboNotify::kSelEndCancel);
                manager->SetFocus(m_edit);
            } else {
                // The list is shown before it takes focus and mouse. The focus passes between
                // siblings here, so the owner gets no focus code for it.
                ShowDropDown(true);
                manager->SetFocus(m_list);
                manager->SetCapture(m_list);
            }
        }
        break;
    case NGuiNotify::kSetFocus:
        if (outsider)
            Command(NGuiComboNotify::kSetFocus);
        break;
    case NGuiNotify::kKillFocus:
        // The owner hears in order: the cancelled selection if the list had the focus, the lost
        // focus, then kCloseUp if the list was open.
        if (outsider) {
            if (fromList)
                Command(NGuiComboNotify::kSelEndCancel);
            Command(NGuiComboNotify::kKillFocus);
            ShowDropDown(false);
        }
        break;
    default:
        break;
    }
    return 0;
}

int32_t NGuiComboBox::GetCount()
{
    return static_cast<int32_t>(Send(this, Cb::kGetCount, 0, 0));
}

int32_t NGuiComboBox::GetCurSel()
{
    return static_cast<int32_t>(Send(this, Cb::kGetCurSel, 0, 0));
}

int32_t NGuiComboBox::SetCurSel(int32_t index)
{
    return static_cast<int32_t>(Send(this, Cb::kSetCurSel, static_cast<uintptr_t>(index), 0));
}

int32_t NGuiComboBox::GetLBText(int32_t index, char* buffer, size_t size)
{
    // The record may live on the stack because Send returns only with the message answered.
    NGuiTextBuffer record{buffer, size};
    return static_cast<int32_t>(
        Send(this, Cb::kGetLbText, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(&record)));
}

int32_t NGuiComboBox::GetLBTextLen(int32_t index)
{
    return static_cast<int32_t>(Send(this, Cb::kGetLbTextLen, static_cast<uintptr_t>(index), 0));
}

void NGuiComboBox::ShowDropDown(bool show)
{
    Send(this, Cb::kShowDropDown, show ? 1 : 0, 0);
}

int32_t NGuiComboBox::AddString(const char* text)
{
    return static_cast<int32_t>(Send(this, Cb::kAddString, 0, reinterpret_cast<intptr_t>(text)));
}

bool NGuiComboBox::GetDroppedState()
{
    return Send(this, Cb::kGetDroppedState, 0, 0) == 1;
}

bool NGuiComboBox::Import(const NSysScriptValue& table)
{
    // A second import is refused, as Create would make another pair of children over the first.
    if (!NGuiWindow::Import(table) || m_list)
        return false;
    NGuiTemplateFonts fonts;
    if (!fonts.Load(table))
        return false;
    const NSysScriptValue* total = table.FindChild("TotalHeight");
    // The children must exist before the strings are added, because AddString reaches the list
    // through WindowProc. A missing or non-integer "TotalHeight" counts as 1.
    Create(fonts.font.Get(), total && total->GetType() == NSysScriptValue::kInteger ? total->GetInteger() : 1,
           fonts.highlight.Get());
    if (const NSysScriptValue* strings = table.FindChild("Strings");
        strings && strings->GetType() == NSysScriptValue::kTable) {
        for (int32_t index = 0; index < strings->GetCount(); ++index) {
            const NSysScriptValue* entry = strings->ChildAt(index);
            if (entry->GetType() == NSysScriptValue::kString)
                AddString(entry->GetString());
        }
    }
    // Read after the strings, since the index is checked against their count: with three items, 5
    // or -1 selects 0.
    if (const NSysScriptValue* select = table.FindChild("Select")) {
        if (select->GetType() != NSysScriptValue::kInteger)
            return false;
        const int32_t index = select->GetInteger();
        SetCurSel(index >= 0 && index < GetCount() ? index : 0);
    }
    // A failure here comes late: the children and the strings already made stay in place.
    for (int32_t state = 0; state < 4; ++state) {
        NGfxElement* element = GetElement(state);
        if (!element)
            return false;
        m_edit->SetElement(state, element);
        m_list->SetElement(state, element);
    }
    return true;
}
