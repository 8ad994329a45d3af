/*
 * Makes drawable elements from script tables and supplies their default behaviour.
 * CreateFromKeyList looks the type name up in a process-wide registry, creates an object from the
 * record it finds and lets that object's Import read the parameter table. The registry has to be
 * filled first, through RegisterStandardTypes or RegisterClass, or no name is found. The table
 * readers tell a missing attribute from a malformed one, so that Import can keep its defaults for
 * the first and fail on the second.
 */
#include "Gfx/NGfxElement.h"

#include "Gfx/NGfxElementAnimation.h"
#include "Gfx/NGfxElementImage.h"
#include "Gfx/NGfxElementImageFrame.h"
#include "Gfx/NGfxElementMovie.h"
#include "Gfx/NGfxElementSolidRectangle.h"
#include "Gfx/NGfxElementSurface.h"
#include "Sys/NSysMap.h"
#include "Sys/NSysScriptValue.h"
#include "Sys/NSysString.h"

namespace {

constexpr int32_t kPool = 2;

NSysMap<NSysString, const NSysClassInfo*>& Registry()
{
    // Built on first use, so a class may register even while other static objects are still being
    // set up.
    static NSysMap<NSysString, const NSysClassInfo*> registry;
    return registry;
}

}  // namespace

bool NGfxElement::Import(const NSysScriptValue* parameters)
{
    int32_t x = 0;
    int32_t y = 0;
    bool found = false;
    if (!ReadPair(parameters, "InteriorMargin", x, y, found))
        return false;
    // Without the attribute the margin keeps its present value instead of being reset to 0.
    if (found)
        SetInteriorMargin(x, y);
    return true;
}

int32_t NGfxElement::GetWidth()
{
    return -1;
}

int32_t NGfxElement::GetHeight()
{
    return -1;
}

void NGfxElement::GetInteriorMargin(int32_t& x, int32_t& y)
{
    x = m_marginX;
    y = m_marginY;
}

void NGfxElement::SetInteriorMargin(int32_t x, int32_t y)
{
    m_marginX = x;
    m_marginY = y;
}

int32_t NGfxElement::Update(NSysObject*)
{
    return 0;
}

void NGfxElement::Draw(NGfxSurface*, int32_t, int32_t, NSysObject*) {}

bool NGfxElement::ReadColor(const NSysScriptValue* parameters, const char* name, uint32_t& color, bool& found)
{
    found = false;
    const NSysScriptValue* value = parameters ? parameters->FindChild(name) : nullptr;
    if (!value)
        return true;
    // Items past the third are ignored, so a longer table is accepted.
    if (value->GetType() != NSysScriptValue::kTable || value->GetCount() < 3)
        return false;
    uint32_t result = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const NSysScriptValue* item = value->ChildAt(i);
        if (item->GetType() != NSysScriptValue::kInteger)
            return false;
        // Item i lands in bits 8 * i: {255, 128, 0} gives 0x0080FF. Values outside 0 to 255 wrap
        // instead of being clamped, so 256 becomes 0 and -1 becomes 255.
        result |= (static_cast<uint32_t>(item->GetInteger()) & 0xFFu) << (8 * i);
    }
    // Written only after all three items passed, so a failed read leaves the caller's colour
    // untouched.
    color = result;
    found = true;
    return true;
}

bool NGfxElement::ReadPair(const NSysScriptValue* parameters, const char* name, int32_t& a, int32_t& b, bool& found)
{
    found = false;
    const NSysScriptValue* value = parameters ? parameters->FindChild(name) : nullptr;
    if (!value)
        return true;
    if (value->GetType() != NSysScriptValue::kTable || value->GetCount() < 2)
        return false;
    const NSysScriptValue* first = value->ChildAt(0);
    const NSysScriptValue* second = value->ChildAt(1);
    // Both types are checked before either output is written; a bad second item must not leave a
    // half-changed pair.
    if (first->GetType() != NSysScriptValue::kInteger || second->GetType() != NSysScriptValue::kInteger)
        return false;
    // A negative size or margin would turn a window's client area inside out.
    a = first->GetInteger() > 0 ? first->GetInteger() : 0;
    b = second->GetInteger() > 0 ? second->GetInteger() : 0;
    found = true;
    return true;
}

void NGfxElement::RegisterClass(const char* typeName, const NSysClassInfo* record)
{
    // Only the pointer is stored, so the record must live as long as it can be looked up.
    Registry()[typeName ? typeName : ""] = record;
}

const NSysClassInfo* NGfxElement::FindClass(const char* typeName)
{
    const NSysClassInfo* record = nullptr;
    Registry().Lookup(typeName ? typeName : "", record);
    return record;
}

void NGfxElement::RegisterStandardTypes()
{
    RegisterClass("Image", &NGfxElementImage::s_classRecord);
    RegisterClass("Animation", &NGfxElementAnimation::s_classRecord);
    RegisterClass("SolidRectangle", &NGfxElementSolidRectangle::s_classRecord);
    RegisterClass("ImageFrame", &NGfxElementImageFrame::s_classRecord);
    RegisterClass("Surface", &NGfxElementSurface::s_classRecord);
    RegisterClass("Movie", &NGfxElementMovie::s_classRecord);
}

NGfxElement* NGfxElement::CreateFromKeyList(const NSysScriptValue* definition)
{
    if (!definition)
        return nullptr;
    const NSysScriptValue* typeName = definition->ChildAt(0);
    const NSysScriptValue* parameters = definition->ChildAt(1);
    if (!typeName || !parameters || typeName->GetType() != NSysScriptValue::kString)
        return nullptr;
    const NSysClassInfo* record = FindClass(typeName->GetString());
    if (!record)
        return nullptr;
    NSysObject* object = record->CreateObject(kPool);
    // The registry takes any class record, so the created object may turn out not to be an
    // element; it is then deleted here, as nothing else refers to it.
    auto* element = dynamic_cast<NGfxElement*>(object);
    if (!element) {
        delete object;
        return nullptr;
    }
    // Nobody holds the element yet, so a failed one is deleted outright.
    if (!element->Import(parameters)) {
        delete element;
        return nullptr;
    }
    return element;
}
