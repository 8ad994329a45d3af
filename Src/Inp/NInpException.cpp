/*
 * Turns an error code and a library result into text, for the log before the throw and for whoever
 * catches the exception.
 */
#include "Inp/NInpException.h"

#include <cstdio>
#include <iterator>

#include "Sys/NSysLog.h"

const char* NInpException::CodeText(int32_t code) noexcept
{
    static const char* const kTexts[] = {"None", "Generic error", "DirectInput", "Unable to load DirectInput",
                                         "DirectInput is the wrong version"};
    return code >= 0 && code < static_cast<int32_t>(std::size(kTexts)) ? kTexts[code] : "";
}

bool NInpException::GetMessageText(char* buffer, uint32_t maxLength, uint32_t* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    // Without a buffer the call still succeeds, having cleared the help context if one was passed.
    if (!buffer || maxLength == 0)
        return true;
    if (m_code == library)
        std::snprintf(buffer, maxLength, "%s: %x (%s)", CodeText(m_code), m_result, NInpDXErrorText(m_result));
    else
        std::snprintf(buffer, maxLength, "%s", CodeText(m_code));
    return true;
}

void NInpThrowError(int32_t code, uint32_t result)
{
    NSysLog("NORVO: Input: *** Exception ***\nNORVO: Input: Error code %d (%s).\nNORVO: Input: DirectInput: %x (%s)\n",
            code, NInpException::CodeText(code), result, NInpDXErrorText(result));
    // Handlers must catch NInpException by pointer; a catch by reference would not match.
    throw new NInpException(code, result);
}
