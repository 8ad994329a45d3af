#pragma once

#include <cstdint>

#include "Sys/NSysClassInfo.h"
#include "Sys/NSysException.h"
#include "Sys/NSysString.h"

// A failed file operation: what went wrong (cause), the C library's error
// number (-1 when there is none) and the file concerned. Open calls fill one
// as a record; every other failure throws one by pointer.
class NSysFileException : public NSysException {
public:
    NSYS_DECLARE_CLASS(NSysFileException, NSysException);

    // Cause codes; callers compare against the numbers, so they are fixed.
    enum Cause : int32_t {
        none = 0,
        generic = 1,
        fileNotFound = 2,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        diskFull = 13,
    };

    NSysFileException() = default;
    NSysFileException(int32_t cause, int32_t osError, const NSysString& fileName);

    // The file name, or "Unnamed" without one, cut to fit with its terminator.
    bool GetMessageText(char* buffer, uint32_t maxLength, uint32_t* helpContext) const override;

    [[noreturn]] static void Throw(int32_t cause, int32_t osError, const NSysString& fileName);
    // Nothing for 0; otherwise throws the cause of that error number.
    static void ThrowErrno(int32_t errorNumber, const NSysString& fileName);
    static int32_t CauseFromErrno(int32_t errorNumber);

    // Fills this record from an error number, as a failed open reports it.
    void SetFromErrno(int32_t errorNumber, const NSysString& fileName);

    int32_t m_cause = none;
    int32_t m_osError = -1;
    NSysString m_fileName;
};
