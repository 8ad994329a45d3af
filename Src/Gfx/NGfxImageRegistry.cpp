#include "Gfx/NGfxImage.h"
#include "Sys/NSysMap.h"

namespace {

// Until program exit; seeded with the base class before its first use.
NSysMap<NSysString, const NSysClassInfo*>& Registry()
{
    static NSysMap<NSysString, const NSysClassInfo*>* registry = [] {
        auto* map = new NSysMap<NSysString, const NSysClassInfo*>;
        (*map)[NGfxImage::s_classRecord.name] = &NGfxImage::s_classRecord;
        return map;
    }();
    return *registry;
}

}  // namespace

void NGfxImage::RegisterClass(const NSysClassInfo* record)
{
    Registry()[record->name] = record;
}

void NGfxImage::RegisterClassAs(const char* name, const NSysClassInfo* record)
{
    Registry()[name] = record;
}

const NSysClassInfo* NGfxImage::FindClass(const char* name)
{
    const NSysClassInfo* record = nullptr;
    Registry().Lookup(name, record);
    return record;
}

// A record known only under another name (an application's class mapped to
// "NGfxImageTE") is written under that name, so that the file reads back.
NSysString NGfxImage::FileClassName(const NSysClassInfo* record)
{
    if (FindClass(record->name) == record)
        return record->name;
    for (auto position = Registry().GetStartPosition(); position;) {
        NSysString name;
        const NSysClassInfo* value = nullptr;
        Registry().GetNextAssoc(position, name, value);
        if (value == record)
            return name;
    }
    return record->name;
}
