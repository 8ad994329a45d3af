#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AI/SharedRandom.h"
#include "Net/NetSession.h"
#include "Plat/PlatTransport.h"
#include "Support/FakeGameSettings.h"
#include "Support/NetMachine.h"

class GuiDriver;

// A transport that notes the type byte of every packet it sends, in order,
// and otherwise is the transport it wraps.
class SpyTransport final : public PlatTransport {
public:
    SpyTransport(std::unique_ptr<PlatTransport> inner, std::vector<int32_t>& sent)
        : m_inner(std::move(inner)), m_sent(sent)
    {
    }

    PlatTransportResult Host(const PlatSessionDesc& desc, const std::string& name, int32_t& id) override
    {
        return m_inner->Host(desc, name, id);
    }
    PlatTransportResult Join(const PlatGuid& instance, const std::string& name, int32_t& id) override
    {
        return m_inner->Join(instance, name, id);
    }
    PlatTransportResult Leave() override { return m_inner->Leave(); }
    PlatTransportResult SetSessionDesc(const PlatSessionDesc& desc) override { return m_inner->SetSessionDesc(desc); }
    PlatTransportResult EnumSessions(uint32_t timeoutMs, uint32_t flags,
                                     std::vector<PlatSessionInfo>& sessions) override
    {
        return m_inner->EnumSessions(timeoutMs, flags, sessions);
    }
    uint32_t GuaranteedTimeout() const override { return m_inner->GuaranteedTimeout(); }
    PlatTransportResult Send(int32_t from, int32_t to, std::span<const uint8_t> bytes) override
    {
        if (!bytes.empty())
            m_sent.push_back(bytes[0]);
        return m_inner->Send(from, to, bytes);
    }
    PlatTransportResult Receive(int32_t& from, int32_t& to, std::span<uint8_t> buffer, size_t& size) override
    {
        return m_inner->Receive(from, to, buffer, size);
    }
    uint32_t MessageCount() const override { return m_inner->MessageCount(); }
    PlatTransportResult GetPlayerName(int32_t id, std::string& name) const override
    {
        return m_inner->GetPlayerName(id, name);
    }
    PlatTransportResult GetServerPlayer(int32_t& id) const override { return m_inner->GetServerPlayer(id); }

    PlatTransport& Inner() noexcept { return *m_inner; }

private:
    std::unique_ptr<PlatTransport> m_inner;
    std::vector<int32_t>& m_sent;
};

// The machine whose menus run in this process's one GUI: a session over the
// driver's setup record and options, handed to the menus through the
// driver's shell. Every transport it makes is spied on.
class NetMenuSide {
public:
    NetMenuSide(GuiDriver& gui, DPlayConnection::TransportFactory factory);
    ~NetMenuSide();
    NetMenuSide(const NetMenuSide&) = delete;
    NetMenuSide& operator=(const NetMenuSide&) = delete;

    GuiDriver& gui;
    SharedRandom random;
    FakeGameSettings settings;
    RecordingNetLog log;
    // The type of every packet sent, in order.
    std::vector<int32_t> sent;
    // The transport the session made last.
    SpyTransport* transport = nullptr;
    NetSession session;
};
