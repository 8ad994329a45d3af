/*
 * Turns a frame into bytes and a received body back into a frame. The two switches must keep the
 * same field order for each kind, since nothing in the stream names the fields. Encode includes
 * the length field, while Decode expects the body without it and checks for short reads once, at
 * the end.
 */
#include "Plat/PlatTransportFrame.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

std::vector<uint8_t> PlatTransportFrame::Encode() const
{
    PlatByteWriter out;
    // Holds the place of the length, which is known only after the fields are written. A Heartbeat
    // ends at 5 bytes in all, so 1 is patched in.
    out.U32(0);
    out.U8(static_cast<uint8_t>(kind));
    switch (kind) {
    case Kind::Hello:
        out.U32(version);
        application.Write(out);
        instance.Write(out);
        out.Name(name, kNameField);
        break;
    case Kind::Accept:
        out.I32(ownId);
        out.I32(hostId);
        out.U8(static_cast<uint8_t>(players.size()));
        for (const Player& p : players) {
            out.I32(p.id);
            out.Name(p.name, kNameField);
        }
        break;
    case Kind::Refuse:
        out.U8(static_cast<uint8_t>(refusal));
        break;
    case Kind::Data:
        out.I32(from);
        out.I32(to);
        out.Bytes(payload.data(), payload.size());
        break;
    case Kind::PlayerJoined:
        out.I32(player);
        out.Name(name, kNameField);
        break;
    case Kind::PlayerLeft:
        out.I32(player);
        break;
    case Kind::Heartbeat:
    case Kind::Leave:
        break;
    }
    out.PatchU32(0, static_cast<uint32_t>(out.Size() - kLengthField));
    return out.Take();
}

std::optional<PlatTransportFrame> PlatTransportFrame::Decode(std::span<const uint8_t> body)
{
    PlatByteReader in(body);
    PlatTransportFrame f;
    const uint8_t kind = in.U8();
    // The cast may yield a value that no enumerator has; the default case turns it away.
    f.kind = static_cast<Kind>(kind);
    switch (f.kind) {
    case Kind::Hello:
        f.version = in.U32();
        f.application = PlatGuid::Read(in);
        f.instance = PlatGuid::Read(in);
        f.name = in.Name(kNameField);
        break;
    case Kind::Accept: {
        f.ownId = in.I32();
        f.hostId = in.I32();
        const uint8_t count = in.U8();
        // Testing Failed stops a large count over a short body from filling the list with empty
        // players.
        for (uint8_t i = 0; i < count && !in.Failed(); ++i) {
            Player p;
            p.id = in.I32();
            p.name = in.Name(kNameField);
            f.players.push_back(std::move(p));
        }
        break;
    }
    case Kind::Refuse: {
        const uint8_t reason = in.U8();
        // Checked before the cast, so that refusal only ever holds a named reason, 1 to 5.
        if (reason < static_cast<uint8_t>(Refusal::Closed) || reason > static_cast<uint8_t>(Refusal::Invalid))
            return std::nullopt;
        f.refusal = static_cast<Refusal>(reason);
        break;
    }
    case Kind::Data: {
        f.from = in.I32();
        f.to = in.I32();
        // The payload has no length of its own. Taking all that is left also satisfies the check
        // for leftover bytes, and a 9-byte body is a valid empty message.
        const std::span<const uint8_t> rest = in.Take(in.Remaining());
        f.payload.assign(rest.begin(), rest.end());
        break;
    }
    case Kind::PlayerJoined:
        f.player = in.I32();
        f.name = in.Name(kNameField);
        break;
    case Kind::PlayerLeft:
        f.player = in.I32();
        break;
    case Kind::Heartbeat:
    case Kind::Leave:
        break;
    default:
        return std::nullopt;
    }
    // Fields read past the end are dropped here with the whole frame. Extra bytes refuse it too: a
    // 2-byte Heartbeat leaves one unread.
    if (in.Failed() || in.Remaining() != 0 || body.size() > kMaxBody)
        return std::nullopt;
    return f;
}
