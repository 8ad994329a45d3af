/*
 * Carries a file failure as a cause code, an error number and a file name. Throw and ThrowErrno
 * raise a new heap object, while SetFromErrno fills a record the caller holds; both errno routes
 * share CauseFromErrno.
 */
#include "Sys/NSysFileException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

NSysFileException::NSysFileException(int32_t cause, int32_t osError, const NSysString& fileName)
    : m_cause(cause), m_osError(osError), m_fileName(fileName)
{
}

// Answers true even when there is no room to write, and leaves the help context untouched.
bool NSysFileException::GetMessageText(char* buffer, uint32_t maxLength, uint32_t* /*helpContext*/) const
{
    if (buffer == nullptr || maxLength == 0)
        return true;
    const char* text = m_fileName.IsEmpty() ? "Unnamed" : static_cast<const char*>(m_fileName);
    // One byte is kept for the terminator: "save.dat" with maxLength 5 becomes "save".
    const size_t length = std::min<size_t>(std::strlen(text), maxLength - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return true;
}

void NSysFileException::Throw(int32_t cause, int32_t osError, const NSysString& fileName)
{
    throw new NSysFileException(cause, osError, fileName);
}

void NSysFileException::ThrowErrno(int32_t errorNumber, const NSysString& fileName)
{
    if (errorNumber != 0)
        Throw(CauseFromErrno(errorNumber), errorNumber, fileName);
}

void NSysFileException::SetFromErrno(int32_t errorNumber, const NSysString& fileName)
{
    m_cause = CauseFromErrno(errorNumber);
    m_osError = errorNumber;
    m_fileName = fileName;
}

// Several error numbers share a cause, so SetFromErrno and ThrowErrno keep the number as well.
// Unlisted ones, 0 included, become generic.
int32_t NSysFileException::CauseFromErrno(int32_t errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENFILE:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return fileNotFound;
    case EMFILE:
        return tooManyOpenFiles;
    case EPERM:
    case EACCES:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EIO:
    case EINVAL:
        return hardIO;
    case EDEADLK:
        return sharingViolation;
    case ENOSPC:
        return diskFull;
    default:
        return generic;
    }
}
