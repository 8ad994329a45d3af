#pragma once

#include <cstdint>

#include "Sys/NSysObject.h"

// The base of the engine's exceptions. They are thrown as pointers
// (`throw new NSysFileException(...)`), caught as `NSysException*` and ended
// with Delete.
class NSysException : public NSysObject {
public:
    NSYS_DECLARE_CLASS(NSysException, NSysObject);

    // An exception whose autoDelete is 0 or less outlives Delete: its owner
    // keeps it, for instance a preallocated one thrown again and again.
    explicit NSysException(int32_t autoDelete = 1) noexcept : m_autoDelete(autoDelete) {}

    // Writes the message into buffer (at most maxLength bytes with the NUL)
    // and sets *helpContext when given; true when there is a message. The base
    // has none: an empty text, help context 0, false.
    virtual bool GetMessageText(char* buffer, uint32_t maxLength, uint32_t* helpContext) const;

    // Ends a caught exception: deletes it when it is auto-deleted.
    void Delete() noexcept;

protected:
    int32_t m_autoDelete;
};
