/*
 * Supplies the base exception's empty message and its self-deletion, which an m_autoDelete of 0 or
 * less turns off.
 */
#include "Sys/NSysException.h"

bool NSysException::GetMessageText(char* buffer, uint32_t maxLength, uint32_t* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    if (buffer && maxLength != 0)
        buffer[0] = '\0';
    return false;
}

void NSysException::Delete() noexcept
{
    if (m_autoDelete > 0)
        delete this;
}
