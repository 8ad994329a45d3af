#pragma once

class NSysFile;

// Receives each logged text, on the logging thread, with the log lock held.
// A listener must not log; listeners are never removed.
using NSysLogListener = void (*)(const char* text);

// Formats one text (at most 511 characters; longer ones are cut, keeping a
// final "\n") and hands it to the debug output, the log file and every
// listener, in that order. Adds no newline. Never reports a failure. Outside
// text goes in as an argument, never as the format.
void NSysLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Adds a listener at the end, unless it is already registered.
void NSysAddLogListener(NSysLogListener listener);

// The file that receives every text from now on, or null for none. Not owned.
void NSysSetLogFile(NSysFile* file);
