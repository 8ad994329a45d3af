/*
 * Runs one machine's side of a network game on top of the connection class it extends, as host or
 * as client. Poll hands each waiting packet to DecodePacket, which checks its size and sender and
 * then updates the seats, setup and settings or queues an event or chat line; joins, departures
 * and a lost session come in through OnSystemMessage. The host sends its events to everyone, a
 * client sends its own to the host alone, and Relay passes a client's player events on. The seat
 * table, the own and host ids and the phase are shared by both directions. The phase is idle at
 * rest, lobby after Host or Join, game once the setup is sent or taken, and idle again after
 * Leave.
 */
#include "Net/NetSession.h"

#include <algorithm>
#include <utility>

#include "AI/GameSettings.h"
#include "AI/SharedRandom.h"
#include "Base/CommandLineOptions.h"
#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Net/NetLog.h"
#include "Net/NetPacket.h"
#include "Rules/GameEventQueue.h"
#include "Sys/NSysMemFile.h"

namespace {

// Holds the process's one session; the pointer is null before Create and after Destroy.
std::unique_ptr<NetSession>& Instance()
{
    static std::unique_ptr<NetSession> instance;
    return instance;
}

// The game events a seat holder plays; the host carries them out and passes
// them on.
bool IsPlayerEvent(int32_t type) noexcept
{
    // The range test leans on the numeric order of the event types: a type numbered between these
    // two is accepted from clients and relayed.
    return type == GameEvent::typePlayerGotoPoint || type == GameEvent::typeObjectPick ||
           (type >= GameEvent::typeAssignChaosSpin && type <= GameEvent::typePhantomResult);
}

}  // namespace

// A second call replaces the session: the new one is built first, then the assignment destroys the
// old one, so references from an earlier call or from Get no longer hold.
NetSession& NetSession::Create(GameSettings& settings)
{
    Instance() = std::make_unique<NetSession>(
        Parts{GameInstance::Get(), CommandLineOptions::Get(), SharedRandom::Get(), settings, NetLog::Process()});
    return *Instance();
}

NetSession* NetSession::Get() noexcept
{
    return Instance().get();
}

void NetSession::Destroy()
{
    Instance().reset();
}

NetSession::NetSession(const Parts& parts, TransportFactory factory, PlatShellOpen shell)
    : DPlayConnection(std::move(factory), std::move(shell)), m_setup(parts.setup), m_options(parts.options),
      m_random(parts.random), m_settings(parts.settings), m_log(parts.log)
{
}

NetSession::~NetSession() = default;

// ---- opening and leaving ----

bool NetSession::StartFromLobby()
{
    int32_t id = NetPlayerSlot::kFree;
    char name[kMaxPlayerName + 1];
    return ConnectFromLobby(id, name, sizeof name, true, false) == NetResult::Ok;
}

bool NetSession::Host(const std::string& sessionName, const std::string& playerName, int32_t maxPlayers)
{
    const std::string player = playerName.substr(0, kMaxPlayerName);
    int32_t id = NetPlayerSlot::kFree;
    if (DPlayConnection::Host(sessionName.substr(0, kMaxSessionName), player, id, true, false, maxPlayers) !=
        NetResult::Ok) {
        m_ownId = NetPlayerSlot::kFree;
        return false;
    }
    m_ownId = m_hostId = id;
    // Only a seat chosen with SetOwnSlot beforehand gets the host's id and name here; a later
    // SetOwnSlot moves m_hostSlot but does not fill the seat.
    if (IsSlot(m_ownSlot)) {
        m_slots[m_ownSlot].id = id;
        m_slots[m_ownSlot].name = player.c_str();
    }
    m_hostSlot = m_ownSlot;
    // The host counts itself; OnPlayerCreated and OnPlayerDestroyed adjust the number from here
    // on.
    m_playerCount = 1;
    m_phase = Phase::lobby;
    return true;
}

bool NetSession::Join(const PlatGuid& instance, const std::string& playerName)
{
    int32_t id = NetPlayerSlot::kFree;
    if (DPlayConnection::Join(instance, playerName.substr(0, kMaxPlayerName), id) != NetResult::Ok) {
        m_ownId = NetPlayerSlot::kFree;
        return false;
    }
    // The id alone does not give a seat. That comes later, when a slot info packet carries this
    // id.
    m_ownId = id;
    // The transport knows the host from the handshake; packets only confirm it.
    GetServerPlayer(m_hostId);
    m_phase = Phase::lobby;
    return true;
}

void NetSession::Leave()
{
    // Read first, because ResetSlots sets the phase to idle and the test at the end needs the old
    // one.
    const bool inGame = m_phase == Phase::game;
    if (IsLobbyLaunched())
        ReportToLobby(2);
    // Must come before ResetSlots, which wipes m_ownId.
    if (HasDirectPlay())
        DPlayConnection::Leave(m_ownId);
    ResetSlots();
    if (!inGame)
        m_setup.Reset();
}

// ---- receiving ----

void NetSession::Poll()
{
    // Without a queue (the lobby or the game gone) messages wait.
    if (!HasDirectPlay() || !m_eventQueue || m_phase == Phase::idle)
        return;
    uint32_t count = 0;
    GetMessageCount(m_ownId, count);
    // Only what waited at the start: a flood cannot hold the frame.
    for (uint32_t i = 0; i < count; ++i) {
        int32_t from = 0, to = 0;
        std::span<const uint8_t> bytes;
        NetResult result = Receive(from, to, bytes);
        // The first call reported the size it needs, so one more try is made. If that fails too
        // the loop ends, and what still waits is left to a later Poll.
        if (result == NetResult::BufferTooSmall)
            result = Receive(from, to, bytes);
        if (result != NetResult::Ok)
            break;
        if (from != PlatTransport::kSystemPlayer)
            DecodePacket(from, to, bytes);
    }
}

void NetSession::Refuse(int32_t from, std::span<const uint8_t> bytes, const char* why)
{
    m_log.Printf("NET ERROR: packet type %d from player %d (%zu bytes) dropped: %s\n",
                 bytes.empty() ? -1 : int(bytes[0]), from, bytes.size(), why);
}

// Judges a packet by type, sender and address alone, before its fields are decoded; rules about
// the fields themselves are applied afterwards in TakeEvent and the Take functions.
bool NetSession::SenderMaySend(int32_t type, int32_t from, int32_t to) const
{
    // While the host is unknown m_hostId is -1, and without the first test a sender of -1 would
    // pass for the host.
    const bool fromHost = m_hostId != NetPlayerSlot::kFree && from == m_hostId;
    const bool holder = SenderSeat(from) != kNoPlayer;
    // Chat is routed to everyone by the transport and never passed on.
    if (type == NetPacket::typeChat)
        return holder && to == PlatTransport::kAllPlayers;
    if (IsHost()) {
        // A client's packet counts only when addressed to the host.
        if (to != m_ownId)
            return false;
        // A claim or hello may come from a player without a seat, so the seat is not asked for
        // here; TakeEvent compares the id inside it with the sender instead.
        switch (type) {
        case GameEvent::typeReady:
        case GameEvent::typePlayerTime:
            return holder;
        case GameEvent::typePlayerDropped:  // the seat is checked once decoded
        case NetPacket::typeClaim:
        case NetPacket::typeHello:
            return true;
        default:
            return holder && IsPlayerEvent(type);
        }
    }
    // From here on this machine is a client. Relay sends another client's event under that
    // client's id but addressed to one machine, so "to" equals m_ownId; the same event broadcast
    // by that client itself has another address and is refused.
    switch (type) {
    case GameEvent::typeReady:
    case GameEvent::typePlayerDropped:
    case NetPacket::typeClaim:
    case NetPacket::typeHello:
        return false;
    case NetPacket::typeSlotInfo:
    case NetPacket::typeGameSetup:
    case GameEvent::typeAllReady:
    case GameEvent::typeHostLeft:
    case GameEvent::typePlayerLeft:
    case NetPacket::typeOption:
    case NetPacket::typeClaimApproved:
    case GameEvent::typeSusGotoPoint:
    case GameEvent::typeSusStartGotoPoint:
    case GameEvent::typePlayerTime:
        return fromHost;
    default:
        // Another client's event only as the host's relay to this machine.
        return holder && IsPlayerEvent(type) && (fromHost || to == m_ownId);
    }
}

// The checks build on each other: the type byte can be read only once the packet is known not to
// be empty, and the size must be known before the length is compared. A refusal logs and drops
// this one packet, and the session goes on.
void NetSession::DecodePacket(int32_t from, int32_t to, std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return Refuse(from, bytes, "empty");
    const int32_t type = bytes[0];
    const size_t size = NetPacket::SizeOf(type);
    // Has to precede the length test, since no packet is shorter than 0 bytes and an unknown type
    // would slip through it.
    if (size == 0)
        return Refuse(from, bytes, "a type that is never sent");
    // For chat this is only the smallest size, 31: a chat packet of 40 bytes passes here and is
    // refused by DecodeChat, which wants exactly 31, 51, 76 or 101.
    if (bytes.size() < size)
        return Refuse(from, bytes, "shorter than its type");
    if (!SenderMaySend(type, from, to))
        return Refuse(from, bytes, "wrong sender");

    switch (type) {
    case NetPacket::typeSlotInfo:
        return TakeSlotInfo(bytes, from);
    case NetPacket::typeGameSetup:
        return TakeGameSetup(bytes, from);
    case NetPacket::typeOption: {
        const auto walking = NetPacket::DecodeOption(bytes);
        if (!walking)
            return Refuse(from, bytes, "option byte not 0 or 1");
        NoteHost(from);
        // Set before the event is queued, because the event carries only its type and its handler
        // has to find the new value in the settings.
        m_settings.SetWalkingOption(*walking ? 1 : 0);
        GameEvent event;
        event.type = type;
        return Queue(event, EventOrigin::Remote(SenderSeat(from), true));
    }
    case NetPacket::typeChat: {
        auto line = NetPacket::DecodeChat(bytes);
        if (!line)
            return Refuse(from, bytes, "chat of a wrong size or without its NUL");
        NSysString text;
        text.AssignChars(static_cast<int32_t>(line->size()), line->data());
        m_chatQueue.AddTail(std::move(text));
        return;
    }
    default:
        break;
    }
    const auto event = NetPacket::DecodeEvent(bytes);
    if (!event)
        return Refuse(from, bytes, "undecodable");
    TakeEvent(*event, from, bytes);
}

void NetSession::TakeEvent(const GameEvent& event, int32_t from, std::span<const uint8_t> bytes)
{
    // Taken before the drop case frees the seat, so the queued event still names it. A drop from
    // seat 2 must have a = 2, and it is queued with seat 2 as its origin although that slot's id
    // is already -1.
    const int32_t seat = SenderSeat(from);
    switch (event.type) {
    case GameEvent::typePlayerDropped:
        if (seat == kNoPlayer || event.a != seat)
            return Refuse(from, bytes, "a drop for another seat");
        // In a game the seat is the sender's no longer: nothing more counts
        // from it, and its leaving the session later finds no seat to drop.
        if (m_phase == Phase::game)
            ClearSlotId(seat);
        break;
    case NetPacket::typeClaim:
    case NetPacket::typeHello:
        // Field c holds the claimant's id; it must match the sender the transport reports, or one
        // player could claim for another.
        if (event.c != from)
            return Refuse(from, bytes, "a claim in another player's name");
        break;
    case GameEvent::typePlayerLeft:
        if (!IsSlot(event.a))
            return Refuse(from, bytes, "bad slot");
        NoteHost(from);
        // Outside a game the departure becomes a lobby notice and is not queued as an event as
        // well.
        if (m_phase != Phase::game)
            return Notify(LobbyNotice::typePlayerDropped, event.a);
        break;
    case GameEvent::typeAllReady:
        NoteHost(from);
        break;
    default:
        break;
    }
    std::vector<uint8_t> synch;
    // The stream is copied out of the packet because the queued event outlives it. With synching
    // off the vector stays empty, although an end_turn packet has the synch bytes in any case.
    if (event.type == GameEvent::typeEndTurn && m_options.GetSynchMulti()) {
        const auto stream = NetPacket::SynchOf(bytes);
        synch.assign(stream.begin(), stream.end());
    }
    Queue(event, EventOrigin::Remote(seat, m_hostId != NetPlayerSlot::kFree && from == m_hostId), std::move(synch));
}

// Takes over one seat as the host describes it. The order matters at the end: FindHostSlot reads
// both the slot ids and m_hostDriven, so it runs after they are stored.
void NetSession::TakeSlotInfo(std::span<const uint8_t> bytes, int32_t from)
{
    const auto info = NetPacket::DecodeSlotInfo(bytes);
    if (!info)
        return Refuse(from, bytes, "bad slot or a name without its NUL");
    NoteHost(from);
    NetPlayerSlot& slot = m_slots[info->slot];
    slot.id = info->playerId;
    slot.name = info->name.c_str();
    // Kept apart from the setup, where the seat is entered below as human; this flag is what lets
    // a client still tell a computer seat. The test needs the computer kinds to be numbered in a
    // row from smart to easy.
    m_hostDriven[info->slot] =
        info->kind >= GameInstance::kindSmartComputer && info->kind <= GameInstance::kindEasyComputer;
    // The host has seated this machine, which answers with a claim. Player 7 in seat 2 sends a = b
    // = 2 and c = 7, and the host accepts it because c equals the sender.
    if (info->playerId != NetPlayerSlot::kFree && info->playerId == m_ownId) {
        m_ownSlot = info->slot;
        GameEvent claim;
        claim.type = NetPacket::typeClaim;
        claim.a = claim.b = info->slot;
        claim.c = m_ownId;
        SendToHost(claim);
    }
    if (info->playerId == NetPlayerSlot::kFree) {
        m_log.Printf("SETTING NO BRAIN MPLAY FOR: %d\n", info->slot);
        m_setup.SetPlayerKind(info->slot, GameInstance::kindNone);
    } else {
        m_setup.SetPlayerKind(info->slot, GameInstance::kindHuman);
    }
    FindHostSlot();
}

// Applies the host's choices and starts the game here; a refused packet changes nothing, since
// both checked fields are tested before the first setter is called.
void NetSession::TakeGameSetup(std::span<const uint8_t> bytes, int32_t from)
{
    const auto setup = NetPacket::DecodeGameSetup(bytes);
    if (!setup)
        return Refuse(from, bytes, "bad variant or difficulty");
    NoteHost(from);
    m_setup.SetVariant(setup->variant);
    m_setup.SetDifficulty(setup->difficulty);
    m_log.Printf("SEED: %d\n", setup->seed);
    m_log.Printf("GAME VARIANT: %d\n", setup->variant);
    m_log.Printf("DIFFICULTY: %d\n", setup->difficulty);
    // The host drives the computer players; here they are remote humans.
    int32_t computers = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        // The mask gathers one seat's easy, medium and smart bits. For seat 2 it is 0x444, so a
        // medium computer there, 0x10 << 2 = 0x40, is found.
        if (setup->computerBits & (0x111 << slot)) {
            m_setup.SetPlayerKind(slot, GameInstance::kindHuman);
            ++computers;
        }
    }
    m_log.Printf("Number of AI is %d\n", computers);
    // StartGame sent the state of the host's generator. Setting the same state here makes both
    // machines draw the same numbers, as long as they draw in the same order.
    m_random.SetState(static_cast<uint32_t>(setup->seed));
    m_options.SetSeed(setup->seed);
    m_settings.RefreshSeedReadout();
    MarkGameStarted();
    FindHostSlot();
}

// The first id to be noted stays: a later packet cannot replace a host that is already known.
void NetSession::NoteHost(int32_t from)
{
    if (m_hostId == NetPlayerSlot::kFree)
        m_hostId = from;
}

// ---- system messages ----

void NetSession::OnSystemMessage(const PlatSystemMessage& message)
{
    DPlayConnection::OnSystemMessage(message);
    switch (message.type) {
    case PlatSystemMessage::Type::PlayerCreated:
        OnPlayerCreated(message.player, message.name);
        break;
    case PlatSystemMessage::Type::PlayerDestroyed:
        OnPlayerDestroyed(message.player);
        break;
    case PlatSystemMessage::Type::SessionLost:
        m_log.Printf("Session Lost\n");
        // In a game the news has to go through the event queue, because MarkGameStarted has let go
        // of the notice queue.
        if (m_phase == Phase::game)
            QueueEvent(GameEvent::typeSessionLost);
        else
            Notify(LobbyNotice::typeSessionLost, kNoPlayer);
        break;
    }
}

void NetSession::OnPlayerCreated(int32_t id, const std::string& name)
{
    // Only the host counts players and gives out seats; clients learn the result from slot info
    // packets.
    if (!IsHost())
        return;
    ++m_playerCount;
    // Seats are handed out in the lobby only; a fifth or sixth player, or
    // one arriving later, holds none.
    if (m_phase != Phase::lobby || SlotOf(id) != kNoPlayer)
        return;
    int32_t slot = 0;
    // Both tests are needed: on the host a computer seat's slot may have a free id, so the id
    // alone would give it away. With the host in seat 0 and a computer in seat 1, the newcomer
    // gets seat 2.
    while (slot < kSlots && (m_slots[slot].id != NetPlayerSlot::kFree || IsComputerSeat(slot)))
        ++slot;
    if (slot == kSlots)
        return;
    m_slots[slot].id = id;
    m_slots[slot].name = name.c_str();
    m_setup.SetPlayerKind(slot, GameInstance::kindNone);
    m_setup.SetPlayerName(slot, name.c_str());
    // The whole table goes out, so the newcomer learns the seats already taken and the others
    // learn of the newcomer.
    SendAllSlotInfo();
}

void NetSession::OnPlayerDestroyed(int32_t id)
{
    // A client reacts only to the host's departure here; that of another client reaches it as the
    // host's player_left packet.
    if (!IsHost()) {
        if (m_hostId != NetPlayerSlot::kFree && id == m_hostId) {
            m_log.Printf("Host left\n");
            OnHostLeft();
        }
        return;
    }
    m_log.Printf("Client left\n");
    m_playerCount = std::max(0, m_playerCount - 1);
    // A player without a seat (never given one, or dropped by its own
    // player_dropped) changes nothing more.
    const int32_t slot = SlotOf(id);
    if (slot == kNoPlayer)
        return;
    // Cleared before the table is sent again below, so that the peers receive the seat as free.
    ClearSlot(slot);
    // In a game the drop is queued as a local event and nothing is sent from here; in the lobby
    // the peers are told at once.
    if (m_phase == Phase::game) {
        GameEvent dropped;
        dropped.type = GameEvent::typePlayerDropped;
        dropped.a = slot;
        Queue(dropped, EventOrigin::Local());
    } else if (m_phase == Phase::lobby) {
        m_setup.SetPlayerKind(slot, GameInstance::kindNone);
        GameEvent left;
        left.type = GameEvent::typePlayerLeft;
        left.a = slot;
        SendToAll(left);
        Notify(LobbyNotice::typePlayerDropped, slot);
        SendAllSlotInfo();
    }
}

void NetSession::OnHostLeft()
{
    if (m_phase == Phase::game)
        QueueEvent(GameEvent::typeHostLeft);
    else
        Notify(LobbyNotice::typeHostLeft, kNoPlayer);
}

void NetSession::Queue(const GameEvent& event, const EventOrigin& origin, std::vector<uint8_t> synch)
{
    if (m_eventQueue)
        m_eventQueue->Append(event, origin, std::move(synch));
}

// Outside the lobby phase, or with no notice queue attached, the notice is dropped and not kept
// for later.
void NetSession::Notify(int32_t type, int32_t slot)
{
    if (m_phase == Phase::lobby && m_noticeQueue)
        m_noticeQueue->AddTail({type, slot});
}

void NetSession::QueueEvent(int32_t type)
{
    GameEvent event;
    event.type = type;
    Queue(event, EventOrigin::Local());
}

// ---- sending ----

bool NetSession::KnowHost()
{
    if (m_hostId == NetPlayerSlot::kFree)
        GetServerPlayer(m_hostId);
    return m_hostId != NetPlayerSlot::kFree;
}

// Encoding an end_turn with synching on also empties the synch stream, so this must run once per
// event: a second call would send zeros.
std::vector<uint8_t> NetSession::EncodeOwn(const GameEvent& event)
{
    if (event.type != GameEvent::typeEndTurn)
        return NetPacket::EncodeEvent(event);
    // With synching off the stream stays and the packet carries zeros.
    if (!m_options.GetSynchMulti() || !m_synchStream)
        return NetPacket::EncodeEvent(event);
    const uint32_t size = m_synchStream->GetFileSize();
    // EncodeEvent takes at most 10240 bytes: of a stream of 10300 the last 60 do not travel.
    if (size > NetPacket::kSynchSize)
        m_log.Printf("Synch stream of %u bytes is over %zu: the peers will refuse it\n", size, NetPacket::kSynchSize);
    const std::vector<uint8_t> bytes =
        NetPacket::EncodeEvent(event, std::span<const uint8_t>(m_synchStream->GetData(), size));
    // Only now, because the span given to EncodeEvent points into the stream's own memory. Length
    // and position both go back to 0, so the next turn writes from the start.
    m_synchStream->SetLength(0);
    m_synchStream->Seek(0, NSysFile::begin);
    return bytes;
}

void NetSession::SendEvent(const GameEvent& event)
{
    if (IsHost())
        SendToAll(event);
    else
        SendToHost(event);
}

void NetSession::SendToAll(const GameEvent& event)
{
    // Tested before EncodeOwn, so an end_turn that cannot be sent does not cost the synch stream
    // its contents.
    if (!NetPacket::EncodesEvent(event.type) || !KnowHost())
        return;
    const std::vector<uint8_t> bytes = EncodeOwn(event);
    SendPacket(PlatTransport::kAllPlayers, bytes.data(), bytes.size());
}

void NetSession::SendToHost(const GameEvent& event)
{
    if (!NetPacket::EncodesEvent(event.type) || !KnowHost())
        return;
    const std::vector<uint8_t> bytes = EncodeOwn(event);
    SendPacket(m_hostId, bytes.data(), bytes.size());
}

void NetSession::SendPacket(int32_t to, const uint8_t* bytes, size_t size)
{
    // An empty vector, which EncodeEvent returns for a type it does not encode, may have a null
    // data pointer.
    if (!bytes) {
        m_log.Printf("Got SendPacket with no packet!\n");
        return;
    }
    Send(m_ownId, to, std::span<const uint8_t>(bytes, size));
}

// Gives a client's player event to the other seated clients. It does nothing on a client, for a
// local event, or when the seat has been freed since the event arrived.
void NetSession::Relay(const GameEvent& event, const EventOrigin& origin, std::span<const uint8_t> synch)
{
    if (!IsHost() || origin.local || !IsSlot(origin.seat) || !IsPlayerEvent(event.type))
        return;
    const int32_t sender = m_slots[origin.seat].id;
    if (sender == NetPlayerSlot::kFree || sender == m_ownId)
        return;
    const std::vector<uint8_t> bytes = NetPacket::EncodeEvent(event, synch);
    // Starts with the ids that must get no copy and grows with each one served, so a player is
    // sent one copy even if two seats hold its id. With ids 5 (host), 7, 8 and -1 and sender 7,
    // only 8 is sent to.
    std::vector<int32_t> done = {NetPlayerSlot::kFree, m_ownId, sender};
    for (const NetPlayerSlot& slot : m_slots) {
        if (std::find(done.begin(), done.end(), slot.id) != done.end())
            continue;
        done.push_back(slot.id);
        // The original sender's name, so every machine checks the same seat.
        Send(sender, slot.id, bytes);
    }
}

void NetSession::SendAllSlotInfo()
{
    for (int32_t slot = 0; slot < kSlots; ++slot)
        SendSlotInfo(slot);
}

void NetSession::SendSlotInfo(int32_t slot)
{
    if (!IsHost() || !IsSlot(slot))
        return;
    NetPacket::SlotInfo info;
    info.slot = slot;
    info.kind = m_setup.GetPlayerKind(slot);
    // A computer seat travels under the host's id and without a name; the kind sent along is what
    // lets clients tell it from the host's own seat.
    if (IsComputerSeat(slot)) {
        info.playerId = m_ownId;
    } else {
        info.playerId = m_slots[slot].id;
        info.name = static_cast<const char*>(m_slots[slot].name);
    }
    const std::vector<uint8_t> bytes = NetPacket::EncodeSlotInfo(info);
    SendPacket(PlatTransport::kAllPlayers, bytes.data(), bytes.size());
}

void NetSession::SendOption()
{
    if (!IsHost())
        return;
    const std::vector<uint8_t> bytes = NetPacket::EncodeOption(m_settings.WalkingOption() != 0);
    SendPacket(PlatTransport::kAllPlayers, bytes.data(), bytes.size());
}

void NetSession::SendChat(const char* text)
{
    if (!HasDirectPlay())
        return;
    // A machine without a seat has no name to look up, so a placeholder goes in front.
    NSysString line = m_ownSlot == kNoPlayer ? NSysString("????") : OwnName();
    line += ":  ";
    line += text ? text : "";
    const std::vector<uint8_t> bytes = NetPacket::EncodeChat(std::string(line, line.GetLength()));
    SendPacket(PlatTransport::kAllPlayers, bytes.data(), bytes.size());
    // The sender's own copy is queued directly. It is the full line, while the packet may have had
    // to cut it, and it is moved only after the packet was made from it.
    m_chatQueue.AddTail(std::move(line));
}

bool NetSession::PopChat(NSysString& line)
{
    if (m_chatQueue.IsEmpty())
        return false;
    line = m_chatQueue.RemoveHead();
    return true;
}

void NetSession::StartGame()
{
    if (!IsHost())
        return;
    // Closing comes first, so the seats sent next are those the game starts with. The setup packet
    // goes last because it ends the lobby phase on the client, which by then has the seats and the
    // option.
    CloseToNewPlayers();
    SendAllSlotInfo();
    SendOption();
    NetPacket::GameSetup setup;
    setup.variant = m_setup.GetVariant();
    setup.seed = static_cast<int32_t>(m_random.State());
    setup.difficulty = m_setup.GetDifficulty();
    // Each computer sets one bit, in its level's group of four and at its seat's place: medium in
    // seat 1 and smart in seat 3 give 0x20 | 0x800 = 0x820.
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        switch (m_setup.GetPlayerKind(slot)) {
        case GameInstance::kindEasyComputer:
            setup.computerBits |= static_cast<uint16_t>(0x1 << slot);
            break;
        case GameInstance::kindMediumComputer:
            setup.computerBits |= static_cast<uint16_t>(0x10 << slot);
            break;
        case GameInstance::kindSmartComputer:
            setup.computerBits |= static_cast<uint16_t>(0x100 << slot);
            break;
        default:
            break;
        }
    }
    const std::vector<uint8_t> bytes = NetPacket::EncodeGameSetup(setup);
    SendPacket(PlatTransport::kAllPlayers, bytes.data(), bytes.size());
    MarkGameStarted();
}

// Both sides pass through here, the host after sending the setup and a client after taking it, so
// the phase and the mode change the same way.
void NetSession::MarkGameStarted()
{
    m_setup.SetStartOrLoad(true);
    m_setup.SetGameMode(GameInstance::modeNetwork);
    m_settings.SwitchOffHelpHints();
    m_phase = Phase::game;
    // The lobby is going; nothing may reach its list any more.
    m_noticeQueue = nullptr;
}

// ---- names and slots ----

NSysString NetSession::GetPlayerName(int32_t playerId)
{
    uint32_t size = 0;
    // Called without a buffer just to learn the size, so BufferTooSmall is the wanted answer and
    // even Ok counts as a failure.
    if (DPlayConnection::GetPlayerName(playerId, nullptr, size) != NetResult::BufferTooSmall) {
        m_log.Printf("GetPlayerName() initial call failed\r\n");
        return NSysString();
    }
    std::vector<char> buffer(size, '\0');
    if (DPlayConnection::GetPlayerName(playerId, buffer.data(), size) != NetResult::Ok) {
        m_log.Printf("GetPlayerName() failed\r\n");
        return NSysString();
    }
    if (buffer[0] == '\0') {
        m_log.Printf("Player has NULL for a name?\r\n");
        return NSysString();
    }
    return NSysString(buffer.data());
}

NSysString NetSession::OwnName() const
{
    // The name comes from the setup and not from the seat table. The own seat must be set, which
    // SendChat checks before calling.
    return m_setup.GetPlayerName(m_ownSlot);
}

const NetPlayerSlot& NetSession::GetSlot(int32_t slot) const
{
    // A bad index yields this shared empty slot, so the returned reference can be read in either
    // case.
    static const NetPlayerSlot none;
    return IsSlot(slot) ? m_slots[slot] : none;
}

void NetSession::SetOwnSlot(int32_t slot)
{
    m_ownSlot = IsSlot(slot) ? slot : kNoPlayer;
    // The host's seat is by definition its own, so it follows; a client's choice of seat says
    // nothing about the host's.
    if (IsHost())
        FindHostSlot();
}

void NetSession::ClearSlot(int32_t slot)
{
    if (!IsSlot(slot))
        return;
    m_slots[slot].id = NetPlayerSlot::kFree;
    m_slots[slot].name.Empty();
}

// Unlike ClearSlot this keeps the name, so a seat dropped during a game can still be named.
void NetSession::ClearSlotId(int32_t slot)
{
    if (IsSlot(slot))
        m_slots[slot].id = NetPlayerSlot::kFree;
}

void NetSession::MoveSlot(int32_t from, int32_t to)
{
    // Equal seats must stop here, since clearing the source would wipe the seat just copied.
    // Whatever the target held is overwritten.
    if (!IsSlot(from) || !IsSlot(to) || from == to)
        return;
    m_slots[to] = m_slots[from];
    ClearSlot(from);
    FindHostSlot();
}

void NetSession::FindHostSlot()
{
    m_hostSlot = kNoPlayer;
    if (IsHost()) {
        m_hostSlot = m_ownSlot;
        return;
    }
    // Seats the host drives hold its id too; its own seat is the one it plays.
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (m_hostId == NetPlayerSlot::kFree || m_slots[slot].id != m_hostId)
            continue;
        // The first seat with the host's id is taken, and a computer seat gives way to a later one
        // that is not. If id 5 is in seat 0 as a computer and in seat 2 as a player, the result is
        // 2.
        if (m_hostSlot == kNoPlayer || (IsComputerSeat(m_hostSlot) && !IsComputerSeat(slot)))
            m_hostSlot = slot;
    }
}

void NetSession::ResetSlots()
{
    for (int32_t slot = 0; slot < kSlots; ++slot)
        ClearSlot(slot);
    m_hostDriven = {};
    m_ownSlot = kNoPlayer;
    m_hostSlot = kNoPlayer;
    m_playerCount = 0;
    m_noticeQueue = nullptr;
    m_ownId = NetPlayerSlot::kFree;
    m_hostId = NetPlayerSlot::kFree;
    ForgetSession();
    m_phase = Phase::idle;
}

int32_t NetSession::SlotOf(int32_t id) const noexcept
{
    // Free seats hold -1 as well, so without this test a lookup of -1 would find the first empty
    // seat.
    if (id == NetPlayerSlot::kFree)
        return kNoPlayer;
    for (int32_t slot = 0; slot < kSlots; ++slot)
        if (m_slots[slot].id == id)
            return slot;
    return kNoPlayer;
}

int32_t NetSession::SenderSeat(int32_t id) const noexcept
{
    // The host's id can stand in several seats, and SlotOf would return the lowest, perhaps a
    // computer's. m_hostSlot names the one the host plays; while it is unknown the plain lookup
    // has to do.
    if (id != NetPlayerSlot::kFree && id == m_hostId && m_hostSlot != kNoPlayer)
        return m_hostSlot;
    return SlotOf(id);
}

bool NetSession::IsComputerSeat(int32_t slot) const noexcept
{
    if (!IsSlot(slot))
        return false;
    // A client's setup lists computer seats as human, so the flags kept from the slot info packets
    // answer instead; the host can ask its own setup.
    if (!IsHost())
        return m_hostDriven[slot];
    const int32_t kind = m_setup.GetPlayerKind(slot);
    return kind >= GameInstance::kindSmartComputer && kind <= GameInstance::kindEasyComputer;
}
