/*
 * Moves an image description to and from its file record field by field, so struct padding stays
 * out of the file. Read and Write must keep the same order and widths: four of 2, 1, 4, four of 2,
 * two of 4, together 29 bytes.
 */
#include "Gfx/NGfxImageDesc.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

void NGfxImageDesc::Read(PlatByteReader& reader) noexcept
{
    width = reader.U16();
    height = reader.U16();
    pixelFormatId = reader.U16();
    paletteCount = reader.U16();
    flags = reader.U8();
    pitch = reader.U32();
    fullWidth = reader.U16();
    fullHeight = reader.U16();
    hotSpotX = reader.U16();
    hotSpotY = reader.U16();
    transparentColor = reader.U32();
    dataSize = reader.U32();
}

void NGfxImageDesc::Write(PlatByteWriter& writer) const
{
    writer.U16(width);
    writer.U16(height);
    writer.U16(pixelFormatId);
    writer.U16(paletteCount);
    writer.U8(flags);
    writer.U32(pitch);
    writer.U16(fullWidth);
    writer.U16(fullHeight);
    writer.U16(hotSpotX);
    writer.U16(hotSpotY);
    writer.U32(transparentColor);
    writer.U32(dataSize);
}
