/*
 * Takes one session through hosting or joining over TCP/IP and drains what it produced. Host and
 * Join both probe the providers, then initialize the connection, and attach the queues only once
 * the session is up; a false result leaves them unattached. The Take methods empty the queues, so
 * each item is returned once.
 */
#include "Support/NetMachine.h"

#include <sstream>

int32_t RecordingNetLog::Errors() const
{
    std::istringstream lines(m_text);
    int32_t errors = 0;
    for (std::string line; std::getline(lines, line);)
        errors += line.rfind("NET ERROR: ", 0) == 0;
    return errors;
}

NetMachine::NetMachine(DPlayConnection::TransportFactory factory)
    : session({setup, options, random, settings, log}, [this, factory = std::move(factory)] {
          std::unique_ptr<PlatTransport> made = factory();
          transport = made.get();
          return made;
      })
{
}

void NetMachine::Attach()
{
    session.SetEventQueue(&events);
    session.SetNoticeQueue(&notices);
}

bool NetMachine::Host(int32_t slot, const std::string& name, int32_t maxPlayers)
{
    setup.SetPlayerKind(slot, GameInstance::kindHuman);
    setup.SetPlayerName(slot, name.c_str());
    session.SetOwnSlot(slot);
    session.ProbeProviders();
    if (session.InitializeConnection(DPlayConnection::providerTcpIp) != NetResult::Ok ||
        !session.Host("Park", name, maxPlayers))
        return false;
    Attach();
    return true;
}

bool NetMachine::Join(const std::string& name)
{
    session.ProbeProviders();
    if (session.InitializeConnection(DPlayConnection::providerTcpIp) != NetResult::Ok)
        return false;
    SessionListEntry list[5];
    session.EnumSessions(list, 0);
    // A null instance in the first entry counts as no session found, and Join is not tried.
    if (list[0].instance.IsNull() || !session.Join(list[0].instance, name))
        return false;
    Attach();
    return true;
}

std::vector<QueuedEvent> NetMachine::TakeEvents()
{
    std::vector<QueuedEvent> taken;
    while (!events.IsEmpty())
        taken.push_back(events.TakeHead());
    return taken;
}

std::vector<LobbyNotice> NetMachine::TakeNotices()
{
    std::vector<LobbyNotice> taken;
    while (!notices.IsEmpty())
        taken.push_back(notices.RemoveHead());
    return taken;
}

std::vector<std::string> NetMachine::TakeChat()
{
    std::vector<std::string> lines;
    for (NSysString line; session.PopChat(line);)
        lines.emplace_back(static_cast<const char*>(line));
    return lines;
}
