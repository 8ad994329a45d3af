/*
 * Paints the world's draw list through the layer's view, each object's current frame layer by
 * layer, and then puts the target's earlier state back.
 */
#include "Rules/ObjectDrawLayer.h"

#include "AI/GameSettings.h"
#include "Rules/DrawTarget.h"
#include "Rules/World.h"
#include "World/IsoFrames.h"
#include "World/RufkinObject.h"

namespace {

// The class check must come before the cast; an object of another class has no visibility to ask
// for and counts as shown.
bool IsShown(IsoObject& object)
{
    return !object.IsDerivedFrom(&RufkinObject::s_classRecord) || static_cast<RufkinObject&>(object).IsVisible();
}

}  // namespace

void ObjectDrawLayer::Draw(DrawTarget& target, const PlatRect& clip)
{
    World* world = GetWorld();
    if (!world)
        return;
    const DrawTarget::State saved = target.GetState();
    const PlatRect view = Rect();
    // These settings hold for this layer alone, so any way out after this point has to pass the
    // SetState at the end.
    target.SetOrigin(view.left, view.top);
    target.SetViewRect(PassRect());
    target.SetClipRect(clip);

    const bool shadows = m_settings.Shadows();
    for (IsoObject* object = world->GetDrawHead(); object; object = object->GetNext()) {
        const IsoFrames* frames = object->GetAnimation();
        if (!frames || frames->GetFrameCount() <= 0 || !IsShown(*object))
            continue;
        const int32_t frame = object->GetFrame();
        const int32_t layers = frames->GetLayerCount(frame);
        const PlatRect& at = object->GetScreenRect();
        for (int32_t i = 0; i < layers; ++i) {
            const IsoFrames::Layer layer = frames->GetLayer(frame, i);
            if (!layer.image)
                continue;
            // Without shadows a frame's leading shadow layer is left out;
            // a frame of one layer is always its picture.
            const bool shadow = (layer.flags & IsoFrames::kShadowFlags) == IsoFrames::kShadowFlags;
            // With shadows off, a three-layer frame whose layer 0 carries all the shadow flags
            // draws layers 1 and 2; a shadow at a later index is still drawn.
            if (!shadows && i == 0 && layers > 1 && shadow)
                continue;
            target.DrawImage(*layer.image, at.left + layer.dx, at.top + layer.dy, layer.flags);
        }
    }
    target.SetState(saved);
}
