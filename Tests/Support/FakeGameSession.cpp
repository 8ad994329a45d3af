/*
 * Carries events between sessions in two steps: sending or relaying puts them in the peers'
 * inboxes, and Poll moves a session's own inbox to its event queue. Peers are raw pointers, so
 * connected sessions must outlive the sending.
 */
#include "Support/FakeGameSession.h"

#include <utility>

#include "Sys/NSysMemFile.h"

void FakeGameSession::Connect(FakeGameSession& host, FakeGameSession& client)
{
    host.host = true;
    client.host = false;
    host.m_peers.push_back(&client);
    client.m_peers.push_back(&host);
}

void FakeGameSession::SendEvent(const GameEvent& event)
{
    sent.push_back(event);
    calls.push_back("SendEvent " + std::to_string(event.type));
    std::vector<uint8_t> synch;
    if (event.type == GameEvent::typeEndTurn && synchStream) {
        // Copied out before the stream is emptied, since data points into it.
        const uint8_t* data = synchStream->GetData();
        synch.assign(data, data + synchStream->GetFileSize());
        synchStream->SetLength(0);
        synchStream->Seek(0, NSysFile::begin);
    }
    for (FakeGameSession* peer : m_peers)
        peer->Receive(event, EventOrigin::Remote(ownSlot, host), synch);
}

void FakeGameSession::Relay(const GameEvent& event, const EventOrigin& origin, std::span<const uint8_t> synch)
{
    relayed.push_back(event);
    calls.push_back("Relay " + std::to_string(event.type) + " from " + std::to_string(origin.seat));
    for (FakeGameSession* peer : m_peers) {
        // The origin stays that of the first sender: an event from seat 1 skips the peer whose
        // ownSlot is 1.
        if (peer->ownSlot != origin.seat)
            peer->Receive(event, origin, {synch.begin(), synch.end()});
    }
}

void FakeGameSession::Poll()
{
    ++polls;
    // Taken out first, so an event received during the loop waits for the next Poll.
    std::vector<QueuedEvent> arrived = std::move(m_inbox);
    m_inbox.clear();
    for (QueuedEvent& queued : arrived) {
        // Without a queue the arrived events are dropped.
        if (queue)
            queue->Append(queued.event, queued.origin, std::move(queued.synch));
    }
}

void FakeGameSession::Receive(const GameEvent& event, const EventOrigin& origin, std::vector<uint8_t> synch)
{
    m_inbox.push_back({event, origin, std::move(synch)});
}
