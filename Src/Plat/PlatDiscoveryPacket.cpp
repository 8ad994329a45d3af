/*
 * Converts discovery packets to and from bytes. Encode and Decode follow the same field order, so
 * a change to one needs the same change in the other and in the size constants.
 */
#include "Plat/PlatDiscoveryPacket.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

std::vector<uint8_t> PlatDiscoveryPacket::Encode() const
{
    PlatByteWriter out;
    out.U32(kMagic);
    out.U32(kVersion);
    out.U8(static_cast<uint8_t>(kind));
    application.Write(out);
    if (kind == Kind::Reply) {
        session.instance.Write(out);
        out.U16(port);
        out.U32(session.players);
        out.U32(session.limit);
        out.U32(session.flags);
        out.Name(session.name, kNameField);
    } else if (padded) {
        // With the 320-byte name field a reply takes 375 bytes, so the 25-byte probe gets 350
        // zeros.
        out.Zeros(kPaddedProbeSize - kProbeSize);
    }
    return out.Take();
}

std::optional<PlatDiscoveryPacket> PlatDiscoveryPacket::Decode(std::span<const uint8_t> datagram)
{
    PlatByteReader in(datagram);
    PlatDiscoveryPacket p;
    const uint32_t magic = in.U32();
    const uint32_t version = in.U32();
    const uint8_t kind = in.U8();
    p.application = PlatGuid::Read(in);
    if (kind == static_cast<uint8_t>(Kind::Reply)) {
        p.kind = Kind::Reply;
        p.session.instance = PlatGuid::Read(in);
        p.port = in.U16();
        p.session.players = in.U32();
        p.session.limit = in.U32();
        p.session.flags = in.U32();
        p.session.name = in.Name(kNameField);
    } else if (kind == static_cast<uint8_t>(Kind::Probe)) {
        // Only the exact length counts as padding. Any other remainder stays unread, and the
        // Remaining check below rejects it unless it is 0, the unpadded form.
        p.padded = in.Remaining() == kPaddedProbeSize - kProbeSize;
        for (size_t left = p.padded ? in.Remaining() : 0; left; --left)
            if (in.U8() != 0)
                return std::nullopt;
    } else {
        return std::nullopt;
    }
    // A datagram that ends early shows up here through Failed, so the fields read above mean
    // nothing until this passes.
    if (in.Failed() || in.Remaining() != 0 || magic != kMagic || version != kVersion)
        return std::nullopt;
    if (p.kind == Kind::Reply &&
        (p.port == 0 || p.session.instance.IsNull() || p.session.name.size() > PlatTransport::kMaxSessionName))
        return std::nullopt;
    return p;
}
