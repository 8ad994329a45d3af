#pragma once

struct NSysClassInfo;

// The GUI type names that templates use, mapped to class records. Names
// compare exactly; registering a name again replaces its record.
void NGuiRegisterClass(const char* name, const NSysClassInfo* record);
// Null for a name never registered.
const NSysClassInfo* NGuiFindClass(const char* name);
// The window and control types that exist.
void NGuiRegisterControls();
// The controls, then the element types the GUI adds.
void NGuiRegisterAll();
