/*
 * Shows a text through m_block and keeps its own copy in m_text, because setting up the block
 * empties the block's text. Import loads the fonts, applies word wrap, then sets the fonts and the
 * text. SetFonts and SetText both end in Layout, which fits the window to the text's extent and
 * gives the block the resulting box. Draw only follows later size changes.
 */
#include "Gui/NGuiStaticText.h"

#include <memory>

#include "Gui/NGuiDialog.h"
#include "Gui/NGuiFitClient.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiTemplateFont.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysScript.h"

namespace {

const NSysScriptValue* Child(const NSysScriptValue& table, const char* name, NSysScriptValue::Type type)
{
    const NSysScriptValue* value = table.FindChild(name);
    return value && value->GetType() == type ? value : nullptr;
}

}  // namespace

void NGuiStaticText::Setup(const NGfxRect& box, NGfxFont* font, NGfxFont* highlightFont)
{
    m_block.Setup(box.left, box.top, box.right, box.bottom, font, highlightFont);
    // The block's Setup resets both alignments to the start, so the window's values go back in
    // each time.
    m_block.SetAlignmentX(GetAlignmentX());
    m_block.SetAlignmentY(GetAlignmentY());
}

void NGuiStaticText::SetFonts(NGfxFont* font, NGfxFont* highlightFont)
{
    NGfxRect box = GetClientSize();
    ClientToScreen(box);
    Setup(box, font, highlightFont);
    // Setup emptied the block, so the kept text is laid out again with the new fonts.
    m_block.SetText(m_text.c_str());
    Layout();
}

void NGuiStaticText::SetText(const char* text)
{
    m_text = text ? text : "";
    m_block.SetText(m_text.c_str());
    Layout();
}

void NGuiStaticText::SetTextFromFile(NSysFile* file)
{
    std::string text;
    char chunk[512];
    // Reads until a chunk comes back empty. The text then goes through SetText, so m_text holds it
    // too, up to its first NUL.
    for (uint32_t read; (read = file->Read(chunk, sizeof chunk)) > 0;)
        text.append(chunk, read);
    SetText(text.c_str());
}

void NGuiStaticText::Layout()
{
    int32_t width = 0;
    int32_t height = 0;
    m_block.GetExtent(width, height);
    // An empty text leaves the window's size and the block's box as they are, and asks for no
    // repaint.
    if (width <= 0 || height <= 0)
        return;
    NGuiFitClient(*this, width, height);
    // Read again because fitting may have changed the client size.
    NGfxRect box = GetClientSize();
    ClientToScreen(box);
    m_block.SetRect(box.left, box.top, box.right, box.bottom);
    Invalidate();
}

void NGuiStaticText::AutoSize()
{
    std::string first;
    if (m_block.GetLine(0, first) != 0 || first.empty())
        return;
    m_text = first;
    // A right edge of 0 means no wrap limit, so the line isn't broken again. Font 1 is the normal
    // one, 0 the highlight.
    Setup(NGfxRect{}, m_block.GetFont(1), m_block.GetFont(0));
    // The client area shrinks to nothing first, so that Layout takes both sides from the text.
    NGuiManager::Get()->SetWindowPos(this, NGuiInsertAfter::Top(), 0, 0, 0, 0, NGuiSwp::kNoMove | NGuiSwp::kNoZOrder);
    m_block.SetText(m_text.c_str());
    Layout();
}

void NGuiStaticText::SetTopLine(int32_t line)
{
    m_block.SetTopLine(line);
    Invalidate();
}

void NGuiStaticText::Clear()
{
    Invalidate();
    // m_text stays, so a later SetFonts brings the text back.
    m_block.ClearLines();
}

void NGuiStaticText::SetAlignmentX(int32_t value)
{
    // Both copies must agree: Setup reads the window's value, drawing reads the block's.
    NGuiWindow::SetAlignmentX(value);
    m_block.SetAlignmentX(value);
}

void NGuiStaticText::SetAlignmentY(int32_t value)
{
    NGuiWindow::SetAlignmentY(value);
    m_block.SetAlignmentY(value);
}

void NGuiStaticText::Draw(NGfxSurface* surface)
{
    OnEraseBkgnd(surface);
    // The box follows a resized window; no invalidation while being drawn,
    // which would repaint every frame.
    const NGfxRect client = GetClientSize();
    if (GetLineCount() > 0 && (client.Width() != m_block.GetRight() - m_block.GetLeft() ||
                               client.Height() != m_block.GetBottom() - m_block.GetTop())) {
        NGfxRect box = client;
        ClientToScreen(box);
        // Alignment uses the new box, but the line breaks stay as they were laid out.
        m_block.SetRect(box.left, box.top, box.right, box.bottom);
    }
    m_block.Draw(surface);
}

bool NGuiStaticText::Import(const NSysScriptValue& table)
{
    if (!NGuiWindow::Import(table))
        return false;
    NGuiTemplateFonts fonts;
    if (!fonts.Load(table))
        return false;
    // Set before any text, because the block reads the flag only during a layout.
    if (const NSysScriptValue* wrap = Child(table, "WordWrap", NSysScriptValue::kInteger))
        SetWordWrap(wrap->GetInteger() != 0);
    SetFonts(fonts.font.Get(), fonts.highlight.Get());
    if (const NSysScriptValue* text = Child(table, "Text", NSysScriptValue::kString)) {
        SetText(text->GetString());
    } else if (const NSysScriptValue* name = Child(table, "File", NSysScriptValue::kString)) {
        NSysScript* document = NGuiDialog::GetTemplateDocument();
        std::unique_ptr<NSysFile> file(document ? document->OpenFile(name->GetString()) : nullptr);
        if (file)
            SetTextFromFile(file.get());
        else
            SetText("");
    }
    // Alignment matters only when drawing, so it can follow the text without a new layout.
    if (const NSysScriptValue* value = Child(table, "AlignmentX", NSysScriptValue::kInteger))
        SetAlignmentX(value->GetInteger());
    if (const NSysScriptValue* value = Child(table, "AlignmentY", NSysScriptValue::kInteger))
        SetAlignmentY(value->GetInteger());
    return true;
}
