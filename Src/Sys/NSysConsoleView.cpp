/*
 * Empty defaults, so a console with nowhere to show its text drops it.
 */
#include "Sys/NSysConsoleView.h"

void NSysConsoleView::ShowLine(const char*, uint32_t) {}

void NSysConsoleView::ShowStatus(const char*) {}
