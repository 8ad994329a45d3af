#pragma once

// Handles a fatal exit with its message (shown unchanged, never a format).
using NSysFatalHandler = void (*)(const char* text);

// Every fatal exit of the program goes through here, to the installed handler.
// Until one is installed it logs "APP: *** Fatal Error ***\n" and
// "APP: <text>\n", writes the text to stderr and ends the process at once with
// status 1 (through PlatTerminator). Returns only when a handler or the
// terminator returns (tests, or an application already exiting).
void NSysFatalExit(const char* text);

// Installs a handler, or the default for null; returns the previous one.
NSysFatalHandler NSysSetFatalHandler(NSysFatalHandler handler);
