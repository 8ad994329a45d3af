/*
 * Draws run-length sprites by clipping a window and handing the rest to function pointers taken
 * from a loaded module. Install registers the class and calls LoadBlitters, which fills the shared
 * g_blitters; Draw reads that set on each call and draws nothing while it is empty. The pointers
 * lead into g_module, so they are cleared before the module is opened anew or closed. Draw has a
 * short path for flags of zero and a general one for half size, mirror, shear and effects, which
 * picks both the entry point and the table entry from the flags.
 */
#include "Base/ImageRLE16.h"

#include <bitset>

#include "Gfx/NGfxSurface.h"
#include "Plat/PlatModule.h"
#include "Plat/PlatModuleSnapshot.h"
#include "Plat/PlatProgramPath.h"
#include "Sys/NSysLog.h"

namespace {

using namespace ImageRLE16Abi;

ImageRLE16Blitters g_blitters;
PlatModule g_module;

// Effects come from animation files; one line for each unknown number.
void ReportUnknownEffect(uint32_t effect)
{
    // One bit for each 16-bit effect number; Draw passes the upper half of the flags, so the index
    // always fits.
    static std::bitset<0x10000> reported;
    if (reported.test(effect))
        return;
    reported.set(effect);
    NSysLog("ImageRLE16: effect %d is not in the blitter table; drawn plain.\n", int(effect));
}

template <class Function>
bool Take(Function& out, const char* name, const std::string& path)
{
    out = reinterpret_cast<Function>(g_module.Find(name));
    if (!out)
        NSysLog("ERROR: ImageRLE16: %s has no \"%s\" (%s)\n", path.c_str(), name, g_module.LastError().c_str());
    return out != nullptr;
}

}  // namespace

const ImageRLE16Blitters& ImageRLE16::Blitters() noexcept
{
    return g_blitters;
}

void ImageRLE16::SetBlitters(const ImageRLE16Blitters& blitters) noexcept
{
    g_blitters = blitters;
}

std::string ImageRLE16::DefaultModulePath()
{
    std::string path = PlatProgramPath::Get(nullptr);
    // Keeps the final slash: "/opt/game/app" becomes "/opt/game/". Without a slash, npos + 1 is 0
    // and the whole path is erased, leaving the bare module name.
    path.erase(path.find_last_of('/') + 1);
    return path + "libImageRLE16.so";
}

bool ImageRLE16::LoadBlitters(const std::string& modulePath)
{
    g_blitters = {};
    if (!g_module.Open(modulePath)) {
        NSysLog("ERROR: ImageRLE16: cannot load %s (%s)\n", modulePath.c_str(), g_module.LastError().c_str());
        return false;
    }
    ImageRLE16Blitters set;
    TableFunction table = nullptr;
    bool found = Take(table, kTableName, modulePath);
    for (int kind = 0; kind < 8 && found; ++kind) {
        // kind has the layout of the low three draw flags: bit 0 is shear, bits 1-2 are the group.
        // Kind 5, for example, is a mirrored shadow and fills shear[2] and shearClip[2], the group
        // that Draw computes for those flags.
        const int group = kind >> 1;
        found = (kind & 1) ? Take(set.shear[group], kBlitNames[kind], modulePath) &&
                                 Take(set.shearClip[group], kBlitClipNames[kind], modulePath)
                           : Take(set.blit[group], kBlitNames[kind], modulePath) &&
                                 Take(set.blitClip[group], kBlitClipNames[kind], modulePath);
    }
    if (found) {
        set.table = table();
        if (!set.table)
            NSysLog("ERROR: ImageRLE16: %s gives no blitter table\n", modulePath.c_str());
    }
    if (!found || !set.table) {
        (void)g_module.Close();
        return false;
    }
    // The set is published only when complete, so IsLoaded, which tests just the table, also
    // vouches for the 16 entry points.
    g_blitters = set;
    // The crash report names addresses inside the new module.
    PlatModuleSnapshot::Refresh();
    return true;
}

bool ImageRLE16::UnloadBlitters()
{
    g_blitters = {};
    const bool closed = g_module.Close();
    PlatModuleSnapshot::Refresh();
    return closed;
}

bool ImageRLE16::Install(const std::string& modulePath)
{
    // The registration stands even when the load below fails; images are then still created as
    // this class but draw nothing.
    NGfxImage::RegisterClassAs(NGfxImageTE::s_classRecord.name, &s_classRecord);
    return LoadBlitters(modulePath);
}

void ImageRLE16::Uninstall()
{
    // The loader's answer matters to nobody at the program's end.
    (void)UnloadBlitters();
    NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord);
}

void ImageRLE16::Draw(NGfxSurface* target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                      int32_t sourceY, uint32_t flags, uint32_t color) const
{
    if (GetDesc().IsRaw()) {
        NGfxImage::Draw(target, x, y, width, height, sourceX, sourceY, flags, color);
        return;
    }
    const ImageRLE16Blitters& set = g_blitters;
    if (!set.IsLoaded() || GetBytesPerPixel() != 2 || !CanDrawInto(target, 16))
        return;
    const NGfxImageDesc& desc = GetDesc();
    const int32_t W = desc.width, H = desc.height, FW = desc.fullWidth, hx = desc.hotSpotX, hy = desc.hotSpotY;
    const NGfxRect& c = target->GetClipRect();
    const int32_t group565 = desc.pixelFormatId == NGfxPixelFormat::kRgb565 ? k565Group : 0;

    if (width == -1)
        width = W - sourceX;
    if (height == -1)
        height = H - sourceY;
    if (width > W)
        width = W;
    if (height > H)
        height = H;
    // Rows past the image's last would be walked out of its run data.
    if (height > H - sourceY)
        height = H - sourceY;

    const auto destination = [&](int32_t px, int32_t py) {
        const NGfxRect& view = target->GetViewRect();
        return reinterpret_cast<uint16_t*>(
            TargetPixel(*target, px - view.left + target->GetOriginX(), py - view.top + target->GetOriginY()));
    };
    const int32_t pitch = int32_t(target->GetDesc().pitch);

    if (flags == 0) {
        x += hx;
        y += hy;
        // The unclipped blitter is given neither a column offset nor a width, so a window narrower
        // than the image must take the clipped one even when it lies wholly inside the target.
        bool clipped = sourceX > 0 || width < W;
        if (y < c.top) {
            height -= c.top - y;
            sourceY += c.top - y;
            y = c.top;
        }
        if (y + height > c.bottom)
            height = c.bottom - y;
        if (height < 1)
            return;
        if (x + width > c.right) {
            width = c.right - x;
            clipped = true;
        }
        // Columns cut at the left are skipped in the source too: x = -3 with width 10 and a clip
        // edge at 0 gives sourceX + 3, width 7 and x = 0.
        if (x < c.left) {
            width -= c.left - x;
            sourceX += c.left - x;
            x = c.left;
            clipped = true;
        }
        if (width < 1)
            return;
        const uint8_t* runs = FindRow(GetPixels(), sourceY, 2);
        const uint32_t entry = set.table[group565];
        if (clipped)
            set.blitClip[0](runs, destination(x, y), height, pitch, sourceX, width, entry);
        else
            set.blit[0](runs, destination(x, y), height, pitch, entry);
        return;
    }

    const bool mirror = flags & kMirror, half = flags & kHalf, shear = flags & kShear;
    // Mirroring swaps the margins around the trimmed image, so the right one is used: full width
    // 20, hot spot 3 and width 10 give 20 - 3 - 10 = 7.
    const int32_t mirroredHotSpot = FW - hx - W;
    x += mirror ? mirroredHotSpot : hx;
    y += hy;
    bool clipped = sourceX > 0 || width < W;
    int32_t rightSkip = W - width;
    uint32_t effect = flags >> kEffectShift;
    if (effect >= uint32_t(kEffects)) {
        ReportUnknownEffect(effect);
        effect = 0;
    }
    // The table index is a sum of the effect number and a group offset each for the 565 format,
    // half size and mirror, the last two added below.
    int32_t index = int32_t(effect) + group565;
    if (half) {
        sourceX >>= 1;
        sourceY >>= 1;
        rightSkip >>= 1;
        width >>= 1;
        height >>= 1;
        index += kHalfGroup;
        // The full hot spot was added above, so taking half of it away leaves the rounded-up half:
        // 5 - 2 = 3.
        x -= mirror ? mirroredHotSpot / 2 : hx >> 1;
        y -= hy >> 1;
        // The lone last column of an odd width would land past the window.
        clipped = clipped || (W & 1);
    }
    if (shear) {
        // The shadow keeps one row in three and leans by one column a row. A window 30 rows high
        // gives t = 10: y moves down 20 to keep the bottom edge, the width grows by 9 and x moves
        // left by 9. Under three rows t is 0 and nothing is drawn.
        const int32_t t = height / 3;
        y += height - t;
        width += t - 1;
        height = t;
        x += 1 - t;
    }
    if (mirror)
        index += kMirrorGroup;

    int32_t cutBottom = 0;
    if (y < c.top) {
        height -= c.top - y;
        // One shadow row stands for three source rows, so cutting 4 rows at the top moves sourceY
        // on by 12.
        sourceY += (shear ? 3 : 1) * (c.top - y);
        y = c.top;
    }
    if (y + height > c.bottom) {
        cutBottom = y + height - c.bottom;
        height = c.bottom - y;
    }
    if (height < 1)
        return;

    int32_t skip = sourceX;
    if (mirror) {
        // From here x is the right end of the window, one past its last column, and skip counts
        // from that side. A cut at the right therefore changes skip, width and x, while a cut at
        // the left only shortens width. With x = 105, width 10 and c.right = 100, five columns are
        // skipped and five remain.
        x += sourceX + width;
        skip = rightSkip;
        if (shear) {
            x -= cutBottom;
            width -= cutBottom;
        }
        if (x > c.right) {
            skip += x - c.right;
            width -= x - c.right;
            x = c.right;
            clipped = true;
        }
        if (x - width < c.left) {
            width = x - c.left;
            clipped = true;
        }
    } else {
        if (shear) {
            // Each shadow row cut at the top shifts the start of the lean by one column: sourceY =
            // 12 moves x right by 4 and narrows the window by 4.
            x += sourceY / 3;
            width -= sourceY / 3;
        }
        if (x + width > c.right) {
            width = c.right - x;
            clipped = true;
        }
        if (x < c.left) {
            width -= c.left - x;
            skip += c.left - x;
            x = c.left;
            clipped = true;
        }
    }
    if (width < 1)
        return;

    // At half size sourceY counts halved rows, so it is doubled to find the stored row: 7 becomes
    // row 14.
    const uint8_t* runs = FindRow(GetPixels(), half ? 2 * sourceY : sourceY, 2);
    uint16_t* dest = destination(x, y);
    const uint32_t entry = set.table[index];
    const int32_t group = int32_t((flags >> 1) & 3);
    const int32_t scale = half ? 2 : 1;
    // As on the plain path, only the clipped entry points receive skip and width, so any step that
    // cuts columns at the clip edges has to set clipped.
    if (shear && clipped)
        set.shearClip[group](runs, dest, height, pitch, skip, width, entry, 3, scale);
    else if (shear)
        set.shear[group](runs, dest, height, pitch, entry, 3, scale);
    else if (clipped)
        set.blitClip[group](runs, dest, height, pitch, skip, width, entry);
    else
        set.blit[group](runs, dest, height, pitch, entry);
}
