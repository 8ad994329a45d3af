/*
 * Answers whether an Alt key is down through one replaceable function pointer, which is never null
 * because a null query puts the feed reader back.
 */
#include "Gui/NGuiAltKey.h"

#include "Gui/NGuiScanCode.h"
#include "Plat/PlatInputFeed.h"

namespace {

bool FeedAltKeyDown()
{
    const PlatInputFeed& feed = PlatInputFeed::Get();
    return feed.KeyDown(NGuiScanCode::kLeftAlt) || feed.KeyDown(NGuiScanCode::kRightAlt);
}

NGuiAltKeyQuery s_query = &FeedAltKeyDown;

}  // namespace

void NGuiSetAltKeyQuery(NGuiAltKeyQuery query) noexcept
{
    s_query = query ? query : &FeedAltKeyDown;
}

bool NGuiIsAltKeyDown()
{
    return s_query();
}
