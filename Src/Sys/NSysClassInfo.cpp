/*
 * Makes an object through a class record's create function, if it has one.
 */
#include "Sys/NSysClassInfo.h"

NSysObject* NSysClassInfo::CreateObject(int32_t pool) const
{
    return create ? create(pool) : nullptr;
}
