#pragma once

#include <cstdint>

#include "Gfx/NGfxRect.h"

class NGuiWindow;
struct NSysClassInfo;

// Makes a window of the class record's type and creates it with the styles,
// the rectangle's top-left and size (a right or bottom of 0 gives a size of
// 0), the parent and the id. Null when the record makes no window or the
// window refuses creation; a refused window goes through the window manager,
// which may already hold it.
NGuiWindow* CreateDialogFromClass(const NSysClassInfo* record, uint32_t exStyle, uint32_t style, const NGfxRect& rect,
                                  NGuiWindow* parent, int32_t id);
