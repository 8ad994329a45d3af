/*
 * Draws a caption on a button and switches its font with the button's visual state. Fonts and
 * caption are kept here, and a change to either runs Layout, which sets up the text block afresh
 * and fits a client side of 0 to the text. Draw only picks a font and paints the lines already
 * laid out. Import loads the fonts before the caption, so the caption is measured with them.
 */
#include "Gui/NGuiTextButton.h"

#include "Gfx/NGfxFactory.h"
#include "Gui/NGuiFitClient.h"
#include "Gui/NGuiManager.h"
#include "Sys/NSysScriptValue.h"

namespace {

// A font by name through the global factory; the caller releases it.
NGfxFont* LoadFont(const NSysScriptValue& name)
{
    NGfxFactory* factory = NGfxFactory::Get();
    return factory ? factory->LoadFont(name.GetString(), nullptr) : nullptr;
}

}  // namespace

bool NGuiTextButton::Import(const NSysScriptValue& table)
{
    if (!NGuiButton::Import(table))
        return false;
    const NSysScriptValue* fontName = table.FindChild("Font");
    if (fontName && fontName->GetType() == NSysScriptValue::kString) {
        NGfxFont* font = LoadFont(*fontName);
        // A table without a font name is accepted, but a named font that doesn't load fails the
        // import.
        if (!font)
            return false;
        NGfxFont* highlight = font;
        const NSysScriptValue* highlightName = table.FindChild("HighlightFont");
        if (highlightName && highlightName->GetType() == NSysScriptValue::kString) {
            highlight = LoadFont(*highlightName);
            if (!highlight) {
                // The normal font's count is given back here, as the releases further down aren't
                // reached.
                NGfxFactory::Get()->Release(font);
                return false;
            }
        }
        // The members take their references before the loader's counts are released.
        SetFonts(font, highlight);
        NGfxFactory::Get()->Release(font);
        // When both are the same font it was loaded once, so it is released once.
        if (highlight != font)
            NGfxFactory::Get()->Release(highlight);
    }
    if (const NSysScriptValue* text = table.FindChild("Text"); text && text->GetType() == NSysScriptValue::kString)
        SetText(text->GetString());
    for (const char* name : {"AlignmentX", "AlignmentY"}) {
        const NSysScriptValue* value = table.FindChild(name);
        if (!value || value->GetType() != NSysScriptValue::kInteger)
            continue;
        // Index 9 is the letter after "Alignment", which tells the two names apart.
        if (name[9] == 'X')
            SetAlignmentX(value->GetInteger());
        else
            SetAlignmentY(value->GetInteger());
    }
    return true;
}

void NGuiTextButton::SetAlignmentX(int32_t value)
{
    // Stored twice: Layout copies the window's value back after each Setup, and drawing uses the
    // block's.
    NGuiWindow::SetAlignmentX(value);
    m_text.SetAlignmentX(value);
}

void NGuiTextButton::SetAlignmentY(int32_t value)
{
    NGuiWindow::SetAlignmentY(value);
    m_text.SetAlignmentY(value);
}

void NGuiTextButton::SetFonts(NGfxFont* font, NGfxFont* highlightFont)
{
    m_font.Reset(font);
    m_highlightFont.Reset(highlightFont);
    // Drawing restarts from the normal font, so a state that keeps the last font can't bring back
    // a replaced one.
    m_lastFont = m_font.Get();
    Layout();
}

void NGuiTextButton::SetText(const char* text)
{
    m_caption = text ? text : "";
    Layout();
}

void NGuiTextButton::Layout()
{
    NGfxRect box = GetClientSize();
    ClientToScreen(box);
    // Setup clears the block's text and alignments, so they must be given again after it.
    m_text.Setup(box.left, box.top, box.right, box.bottom, m_font.Get(), m_highlightFont.Get());
    m_text.SetAlignmentX(GetAlignmentX());
    m_text.SetAlignmentY(GetAlignmentY());
    m_text.SetText(m_caption.c_str());
    int32_t width = 0;
    int32_t height = 0;
    m_text.GetExtent(width, height);
    if (width <= 0 || height <= 0)
        return;
    const NGfxRect client = GetClientSize();
    // A button with both sides set keeps its size, and its box is already right.
    if (client.Width() == 0 || client.Height() == 0) {
        NGuiFitClient(*this, width, height);
        box = GetClientSize();
        ClientToScreen(box);
        m_text.SetRect(box.left, box.top, box.right, box.bottom);
    }
    Invalidate();
}

void NGuiTextButton::Draw(NGfxSurface* surface)
{
    OnEraseBkgnd(surface);
    const int32_t state = GetVisualState();
    // State 0 takes the normal font, 1 and 2 the highlight font if there is one. Other states keep
    // the font of the last draw.
    if (state == 0)
        m_lastFont = m_font.Get();
    else if (state == 1 || state == 2)
        m_lastFont = m_highlightFont ? m_highlightFont.Get() : m_font.Get();
    if (!m_lastFont)
        return;
    // Changes the font without a layout, so line breaks and line height stay those of the normal
    // font and the caption doesn't rewrap when highlighted.
    m_text.SetFont(m_lastFont);
    m_text.Draw(surface);
}
