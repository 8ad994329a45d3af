#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/NetMenuIds.h"
#include "Support/GuiDriver.h"
#include "Support/InProcessNetwork.h"
#include "Support/LogCapture.h"
#include "Support/NetMachine.h"
#include "Support/NetMenuSide.h"

class MultiLobby;
class RufkinMenu;

// One machine's real network menus in the process's GUI, the other machines
// as bare sessions, all on one in-process network; the application
// stopwatch is the shell's, moved by hand.
class NetMenusFixture : public ::testing::Test {
protected:
    NetMachine& AddBare();
    // Frames of the menus, each followed by a poll of every bare machine.
    void Frames(int32_t count = 4);
    void Press(int32_t id);
    // Gives the edit the keyboard and types into it.
    void TypeInto(int32_t id, const char* text);
    RufkinMenu* Current() const;
    int32_t CurrentId() const;
    MultiLobby& Lobby() const;

    // Main menu, TCP/IP, host, the game's name and count, the character and
    // the name, Enter: the lobby as host.
    void HostThroughMenus(int32_t players, int32_t character, const char* name);
    // A bare machine joins the menus' session and the lobby answers it.
    NetMachine& JoinBare(const char* name);
    // Main menu, TCP/IP, join: the join menu with its first listing.
    void OpenJoinMenu();
    // The list box's rows, top to bottom.
    std::vector<std::string> ListedGames() const;
    void SelectRow(int32_t row);
    // NET ERROR lines of the menus' log and every session's.
    int32_t Errors() const;
    // The approvals a bare machine received, as "a>b:c", taken.
    std::vector<std::string> Approvals(NetMachine& machine);
    int32_t Id(NetMachine& machine) const { return machine.session.GetOwnId(); }

    GuiDriver gui;
    LogCapture capture;
    InProcessNetwork net;
    NetMenuSide side{gui, [this] { return std::unique_ptr<PlatTransport>(net.Add(DPlayConnection::kApplication)); }};
    std::vector<std::unique_ptr<NetMachine>> bare;
};
