/*
 * Plays scripted clicks and typing on the menus by control id, while bare sessions act as the
 * other machines. Press ends with one frame, so the next step of a script meets the menu that the
 * click led to. Frames moves both sides on, the GUI first and then each bare session, and the
 * longer scripts check the menu id they arrive at.
 */
#include "Support/NetMenusFixture.h"

#include <sstream>

#include "Base/NetMenuIds.h"
#include "Gui/NGuiListBox.h"
#include "Net/NetPacket.h"
#include "UI/ControlLookup.h"
#include "UI/MenuManager.h"
#include "UI/MultiLobby.h"

NetMachine& NetMenusFixture::AddBare()
{
    // Runs whenever the session asks for a transport, and adds a new one to the shared network
    // each time.
    bare.push_back(std::make_unique<NetMachine>(
        [this] { return std::unique_ptr<PlatTransport>(net.Add(DPlayConnection::kApplication)); }));
    return *bare.back();
}

void NetMenusFixture::Frames(int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        gui.Frame();
        // Polled after the GUI's frame, so an answer sent here can reach the menus in the next
        // frame at the earliest.
        for (auto& machine : bare)
            machine->session.Poll();
    }
}

void NetMenusFixture::Press(int32_t id)
{
    // A failed ASSERT leaves this helper only; the script that called it carries on with its next
    // step.
    ASSERT_TRUE(gui.Click(Current(), id)) << "control " << id << " in menu " << CurrentId();
    Frames(1);
}

void NetMenusFixture::TypeInto(int32_t id, const char* text)
{
    ASSERT_TRUE(gui.Click(Current(), id)) << "edit " << id << " in menu " << CurrentId();
    gui.Type(text);
}

RufkinMenu* NetMenusFixture::Current() const
{
    return MenuManager::GetInstance().GetCurrentMenu();
}

int32_t NetMenusFixture::CurrentId() const
{
    // 0 stands for no current menu.
    return Current() ? Current()->GetId() : 0;
}

MultiLobby& NetMenusFixture::Lobby() const
{
    return dynamic_cast<MultiLobby&>(*MenuManager::GetInstance().GetMenu(NetMenuIds::kMultiLobby));
}

void NetMenusFixture::HostThroughMenus(int32_t players, int32_t character, const char* name)
{
    MenuManager::GetInstance().GoToMenu(7000);
    Frames(1);
    Press(7006);
    Press(8201);
    Press(8301);
    TypeInto(8354, "Park");
    // The buttons begin at two players: 2 presses 8355 and 4 presses 8357.
    Press(8355 + players - 2);
    Press(8353);
    ASSERT_EQ(CurrentId(), 8450);
    Press(8460 + character);
    gui.Type(name);
    gui.Enter();
    Frames();
    ASSERT_EQ(CurrentId(), NetMenuIds::kMultiLobby);
}

NetMachine& NetMenusFixture::JoinBare(const char* name)
{
    NetMachine& machine = AddBare();
    // ASSERT needs a function returning void, so a failed join is only reported and the machine is
    // returned all the same.
    EXPECT_TRUE(machine.Join(name)) << name;
    Frames();
    return machine;
}

void NetMenusFixture::OpenJoinMenu()
{
    MenuManager::GetInstance().GoToMenu(7000);
    Frames(1);
    Press(7006);
    Press(8201);
    Press(8302);
    ASSERT_EQ(CurrentId(), 8400);
}

std::vector<std::string> NetMenusFixture::ListedGames() const
{
    std::vector<std::string> rows;
    auto* list = FindControlAs<NGuiListBox>(Current(), 8406);
    // A missing list box gives the same empty result as a list without rows.
    if (!list)
        return rows;
    for (int32_t row = 0; row < list->GetCount(); ++row) {
        char text[64] = {};
        list->GetText(row, text, sizeof text);
        rows.emplace_back(text);
    }
    return rows;
}

void NetMenusFixture::SelectRow(int32_t row)
{
    if (auto* list = FindControlAs<NGuiListBox>(Current(), 8406))
        list->SetCurSel(row);
}

int32_t NetMenusFixture::Errors() const
{
    // Text copies and leaves the capture as it is, so a second call counts the same lines again.
    std::istringstream lines(capture.Text());
    int32_t errors = 0;
    for (std::string line; std::getline(lines, line);)
        errors += line.rfind("NET ERROR: ", 0) == 0;
    errors += side.log.Errors();
    for (const auto& machine : bare)
        errors += machine->log.Errors();
    return errors;
}

std::vector<std::string> NetMenusFixture::Approvals(NetMachine& machine)
{
    std::vector<std::string> approvals;
    // Taking empties the whole queue, so events of other types are dropped here as well.
    for (const QueuedEvent& queued : machine.TakeEvents()) {
        if (queued.event.type == NetPacket::typeClaimApproved)
            approvals.push_back(std::to_string(queued.event.a) + ">" + std::to_string(queued.event.b) + ":" +
                                std::to_string(queued.event.c));
    }
    return approvals;
}
