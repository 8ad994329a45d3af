/*
 * Keeps a driver's display modes in an owned list and answers mode requests from a second list of
 * plain pointers into it. That second list holds the modes the filter let through, so a mode added
 * later is not found until SortModes or SetFilter rebuilds it. Depth formats stand apart from the
 * modes and decide only whether a request can match at all.
 */
#include "Gfx/NGfxDriver.h"

#include <algorithm>

#include "Gfx/NGfxPixelFormat.h"

namespace {

uint32_t ModeDepth(const NGfxDisplayMode& mode)
{
    // Sorting goes by the pixel format's bits, while FindModes compares the mode's own depth
    // field. An unknown format counts as 0 bits and sorts last.
    const NGfxPixelFormat* format = NGfxPixelFormat::Get(mode.pixelFormatId);
    return format ? format->bitsPerPixel : 0;
}

}  // namespace

NGfxDriver::NGfxDriver(std::string name, uint8_t flags) : m_name(std::move(name)), m_flags(flags) {}

NGfxDriver::~NGfxDriver() = default;

void NGfxDriver::AddMode(const NGfxDisplayMode& mode)
{
    // Each mode has its own allocation, so the pointers in m_usable stay valid when this vector
    // grows.
    m_modes.push_back(std::make_unique<NGfxDisplayMode>(mode));
    m_modes.back()->driver = this;
}

void NGfxDriver::SortModes()
{
    std::sort(m_modes.begin(), m_modes.end(), [](const auto& a, const auto& b) {
        const uint32_t depthA = ModeDepth(*a);
        const uint32_t depthB = ModeDepth(*b);
        if (depthA != depthB)
            return depthA > depthB;
        return a->width * a->height > b->width * b->height;
    });
    SetFilter(m_filter);
}

void NGfxDriver::SetFilter(Filter filter)
{
    m_filter = filter;
    m_usable.clear();
    for (const auto& mode : m_modes) {
        if (!filter || filter(*mode))
            m_usable.push_back(mode.get());
    }
}

bool NGfxDriver::FindModes(const NGfxDisplayMode* request, std::vector<NGfxDisplayMode*>& out,
                           uint32_t desktopDepth) const
{
    if (!request) {
        out.insert(out.end(), m_usable.begin(), m_usable.end());
        return true;
    }
    // A window asking for depth 0 on a 32-bit desktop looks for 32; full screen keeps the 0, which
    // matches every depth.
    const uint32_t depth = request->depth == 0 && !request->fullScreen ? desktopDepth : request->depth;
    // The depth-format test does not depend on the mode.
    if ((request->zDepth != 0 || request->stencilDepth != 0) &&
        !FindDepthFormat(request->zDepth, request->stencilDepth))
        return true;
    for (NGfxDisplayMode* mode : m_usable) {
        if (!request->anySize) {
            if (request->width != 0 && request->width != mode->width)
                continue;
            if (request->height != 0 && request->height != mode->height)
                continue;
        }
        if (depth != 0 && depth != mode->depth)
            continue;
        out.push_back(mode);
    }
    // True even when nothing matched; only the growth of out tells.
    return true;
}

const NGfxDepthFormat* NGfxDriver::FindDepthFormat(uint8_t zDepth, uint8_t stencilDepth) const
{
    for (const NGfxDepthFormat& format : m_depthFormats) {
        if (format.zDepth == zDepth && format.stencilDepth == stencilDepth)
            return &format;
    }
    return nullptr;
}
