#pragma once

#include "Base/NetMenuIds.h"
#include "Sys/NSysString.h"
#include "UI/NameEntry.h"
#include "UI/RufkinMenu.h"

// The host's own character and name; OK (or Enter in the name box) opens the
// session and goes on to the lobby.
class HostPlayerSelect : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(HostPlayerSelect, RufkinMenu);

    using enum NetMenuIds::HostPlayerSelect::Control;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    const NSysString& GetPlayerName() const noexcept { return m_playerName; }

private:
    void Ok();
    // Hosts with the name and count of the name menu and enters the lobby;
    // a failure leaves the menu where it is.
    void CreateSession();

    NameEntry m_entry{{kFirstCharacter, kFirstEdit, kFirstMarker}};
    NSysString m_playerName;
};
