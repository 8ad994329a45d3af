#pragma once

#include "Gui/NGuiWindow.h"
#include "Sys/NSysString.h"

class NSysScript;

// A window whose children and own attributes come from a named table of the
// GUI template document: "Attributes" holds its own, every other entry names
// a registered GUI type and holds that child's. Later entries lie in front.
class NGuiDialog : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiDialog, NGuiWindow);

    // Called after Create; OnInitDialog's answer.
    virtual bool CreateFromTemplate(const char* name);
    virtual bool OnInitDialog() { return true; }

    const NSysString& GetTemplateName() const noexcept { return m_templateName; }

    // The document templates come from; null for none.
    static void SetTemplateDocument(NSysScript* document) noexcept;
    static NSysScript* GetTemplateDocument() noexcept;

private:
    NSysString m_templateName;
};
