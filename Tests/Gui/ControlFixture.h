#pragma once

#include <map>
#include <string>

#include "Gfx/NGfxFactory.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiRegistry.h"
#include "GuiFixture.h"
#include "Support/FakeClock.h"
#include "Support/FakeFont.h"
#include "Support/GuiPost.h"
#include "Support/MemTextFile.h"
#include "Support/PixelProbe.h"
#include "Sys/NSysRef.h"
#include "Sys/NSysScript.h"

// A factory that knows the fixed-width fake fonts "Body" and "Hi" (one
// object each, so that tests read what was drawn) and nothing else.
class FakeFontFactory : public NGfxFactory {
public:
    FakeFontFactory()
    {
        for (const char* name : {"Body", "Hi"})
            m_fonts[name].Reset(new FakeFont());
    }
    NGfxFont* LoadFont(const char* name, NSysFile*) override
    {
        const auto found = m_fonts.find(name);
        if (found == m_fonts.end())
            return nullptr;
        found->second->AddRef();
        return found->second.Get();
    }
    int32_t Release(NSysObject* object) override
    {
        object->Release();
        return 1;
    }
    FakeFont* Font(const char* name) { return m_fonts.at(name).Get(); }

private:
    std::map<std::string, NSysRef<FakeFont>> m_fonts;
};

// A dialog that writes the notices its controls send it as text:
// "command <id> <code>", "notify <id> <code>", "hscroll <code> <high word>",
// "vscroll <code> <high word>". WM_NOTIFY answers notifyAnswer.
class RecordingDialog : public NGuiDialog {
public:
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        namespace Msg = PlatWindowMessage;
        const std::string low = std::to_string(wParam & 0xFFFF);
        const std::string high = std::to_string((wParam >> 16) & 0xFFFF);
        if (message == Msg::kCommand) {
            notices.push_back("command " + low + " " + high);
            return 0;
        }
        if (message == Msg::kNotify) {
            const auto* header = reinterpret_cast<const NGuiNotifyHeader*>(lParam);
            notices.push_back("notify " + std::to_string(header->id) + " " + std::to_string(header->code));
            return notifyAnswer;
        }
        if (message == Msg::kHScroll || message == Msg::kVScroll) {
            notices.push_back((message == Msg::kHScroll ? "hscroll " : "vscroll ") + low + " " + high);
            return 0;
        }
        return NGuiDialog::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> Take() { return std::exchange(notices, {}); }

    std::vector<std::string> notices;
    intptr_t notifyAnswer = 0;
};

// Controls built from templates in a dialog that fills the desktop. Every
// template may use VIS (the visible style) and TAB (the tab stop).
class ControlFixture : public GuiFixture {
protected:
    ControlFixture()
    {
        NGuiRegisterAll();
        NGuiDialog::SetTemplateDocument(&document);
        dialog = new RecordingDialog();
        EXPECT_TRUE(dialog->Create(0, NGuiStyle::kVisible, 0, 0, 640, 480, nullptr, 7));
        dialog->SetBorderElements(4, 0x000000, false, 0);
    }
    ~ControlFixture() override { NGuiDialog::SetTemplateDocument(nullptr); }

    // The children that the template "Dlg = { text }" adds to the dialog;
    // the first of them.
    template <class Control>
    Control* Build(const std::string& text)
    {
        NGuiWindow* last = dialog->GetLastChild();
        MemTextFile file("#define VIS 0x10000000\n#define TAB 0x10000\nDlg = {" + text + "}\n");
        document.GetRoot().Clear();
        document.GetRoot().SetTable();
        EXPECT_TRUE(document.Load(&file));
        dialog->CreateFromTemplate("Dlg");
        NGuiWindow* first = last ? last->GetNextSibling() : dialog->GetFirstChild();
        auto* control = dynamic_cast<Control*>(first);
        EXPECT_NE(control, nullptr);
        return control;
    }
    void Post(NGuiWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
    {
        GuiPost(manager, window, message, wParam, lParam);
    }
    void Mouse(NGuiWindow* window, uint32_t message, int32_t x, int32_t y) { GuiMouse(manager, window, message, x, y); }
    void Key(NGuiWindow* window, uint32_t message, uintptr_t code, int32_t repeat = 1)
    {
        Post(window, message, code, repeat);
    }

    FakeFontFactory fonts;
    FakeClock clock;
    NSysScript document;
    RecordingDialog* dialog = nullptr;
};
