/*
 * Binds keys to shell commands from a script and performs them ahead of the GUI. LoadKeyMap fills
 * m_keys, which is indexed by command. ProcessKeys offers each key release to Perform, which
 * either acts on it or returns false so that the event is posted to the GUI. Presses are posted
 * even for bound keys, because only releases are tried. Chat, quick save and quick load reach the
 * playfield window as characters, chat through the message queue and the other two by a direct
 * call.
 */
#include "Shell/HotKeyHandler.h"

#include <algorithm>

#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Base/Singleton.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiWindow.h"
#include "Inp/NInpDevice.h"
#include "Inp/NInpEvent.h"
#include "Plat/PlatWindowMessage.h"
#include "Shell/InfoSettings.h"
#include "Shell/ShellHost.h"
#include "Sys/NSysConsole.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysScript.h"

namespace {

// Indexed by Command, so the entries must keep the enum's order. The texts are used only for the
// key map's log lines.
constexpr std::array<const char*, HotKeyHandler::kCommands> kCommandTexts = {
    "Toggle Modes (Windowed/Full-screen) = ",
    "Console Window = ",
    "Toggle Info = ",
    "Toggle Shading = ",
    "Toggle Shadows = ",
    "Toggle 3D Hardware = ",
    "Toggle Seeding Info = ",
    "Escape Menu = ",
    "CD Volume Up = ",
    "CD Volume Down = ",
    "Toggle Screen Grabbing = ",
    "Quick Save = ",
    "Quick Load = ",
    "Togle Chat = ",
};

struct KeyName {
    int32_t key;
    const char* text;
};
// Besides supplying log texts, this decides which keys can be bound: LoadKeyMap ignores a code
// that has no entry, so a new key needs a line here.
constexpr std::array<KeyName, 18> kKeyNames = {{
    {1, "ESC\n"},
    {19, "r\n"},
    {20, "T\n"},
    {26, "[\n"},
    {27, "]\n"},
    {31, "S\n"},
    {38, "L\n"},
    {51, ", or <\n"},
    {52, ". or >\n"},
    {59, "F1\n"},
    {60, "VK_F2\n"},
    {62, "VK_F4\n"},
    {63, "VK_F5\n"},
    {64, "VK_F6\n"},
    {65, "VK_F7\n"},
    {66, "VK_F8\n"},
    {87, "VK_F11\n"},
    {88, "VK_F12\n"},
}};

// The commands acted on, in the order their keys are compared.
constexpr std::array<HotKeyHandler::Command, 12> kOrder = {
    HotKeyHandler::commandConsole,    HotKeyHandler::commandInfo,         HotKeyHandler::commandShading,
    HotKeyHandler::commandShadows,    HotKeyHandler::command3DHardware,   HotKeyHandler::commandEscapeMenu,
    HotKeyHandler::commandCdVolumeUp, HotKeyHandler::commandCdVolumeDown, HotKeyHandler::commandScreenGrab,
    HotKeyHandler::commandChat,       HotKeyHandler::commandQuickSave,    HotKeyHandler::commandQuickLoad,
};

const char* KeyText(int32_t key)
{
    for (const KeyName& name : kKeyNames) {
        if (name.key == key)
            return name.text;
    }
    return nullptr;
}

// Null while the manager, the desktop or the window itself does not exist; callers then do
// nothing.
NGuiWindow* Playfield()
{
    NGuiManager* manager = NGuiManager::Get();
    NGuiWindow* desktop = manager ? manager->GetDesktop() : nullptr;
    return desktop ? manager->GetChildById(desktop, DialogIds::kIsoViewWindow) : nullptr;
}

// Hands the playfield window a character through its character handler, as
// a typed key would reach it.
bool TypeToPlayfield(uintptr_t character)
{
    NGuiWindow* playfield = Playfield();
    if (playfield)
        playfield->OnChar(character, 1, 0);
    // Tells only that the window exists, not whether it acted on the character.
    return playfield != nullptr;
}

// The chat command goes behind the chat key's own press and character, which
// are queued already: they reach the window that holds the keyboard now, not
// the chat line that the command focuses.
void QueueChatCommand()
{
    // A playfield can only have been found through the manager, so the manager needs no second
    // null check.
    if (NGuiWindow* playfield = Playfield())
        NGuiManager::Get()->PostMessage(playfield, PlatWindowMessage::kChar, HotKeyHandler::kChatCharacter, 0);
}

}  // namespace

HotKeyHandler& HotKeyHandler::Get()
{
    return Singleton<HotKeyHandler>::Get();
}

void HotKeyHandler::Destroy()
{
    Singleton<HotKeyHandler>::Destroy();
}

// Each item of the table is itself a table: a command number, then its keys. An item holding 11
// and 63 logs "Quick Save = VK_F5" and sets m_keys[11] to 63. With several usable keys the last
// one wins, since a command has a single slot.
void HotKeyHandler::LoadKeyMap(const char* fileName)
{
    NSysScript script;
    if (!script.Load(fileName)) {
        NSysLog("UNABLE TO OPEN KEYMAP FILE\n");
        return;
    }
    const NSysScriptValue* table = script.GetRoot().FindChild(kKeyMapTable);
    if (!table || table->GetType() != NSysScriptValue::kTable) {
        NSysLog("UNABLE TO LOAD KEYMAPS\n");
        return;
    }
    for (int32_t i = 0; i < table->GetCount(); ++i) {
        const NSysScriptValue* item = table->ChildAt(i);
        if (item->GetType() != NSysScriptValue::kTable) {
            // Stops the whole load, but bindings made by earlier items stay.
            NSysLog("UNABLE TO LOAD KEYMAPS\n");
            return;
        }
        const NSysScriptValue* first = item->ChildAt(0);
        if (!first || first->GetType() != NSysScriptValue::kInteger)
            continue;
        const int32_t command = first->GetInteger();
        if (command < 0) {
            NSysLog("UNABLE TO LOAD COMMAND\n");
            return;
        }
        // A number of 14 or more is logged with its keys but never stored; this test also guards
        // the index into both arrays.
        const bool known = command < kCommands;
        NSysLog("%s", known ? kCommandTexts[size_t(command)] : "Unknown, dude = ");
        for (int32_t k = 1; k < item->GetCount(); ++k) {
            const NSysScriptValue* element = item->ChildAt(k);
            if (element->GetType() != NSysScriptValue::kInteger)
                continue;
            const int32_t key = element->GetInteger();
            if (key < 0) {
                NSysLog("UNABLE TO LOAD KEY\n");
                // A negative key ends only this item, while a negative command above ends the
                // load.
                break;
            }
            const char* text = KeyText(key);
            NSysLog("%s", text ? text : "No Key\n");
            // Only codes from kKeyNames pass, the largest being 88, so the cast to 16 bits loses
            // nothing. An unlisted code leaves the earlier binding in place.
            if (text && known)
                m_keys[size_t(command)] = static_cast<uint16_t>(key);
        }
    }
}

bool HotKeyHandler::ProcessKeys(ShellHost& application)
{
    NInpDevice* keyboard = application.Keyboard();
    NInpEvent event;
    // The peek leaves the event queued, so the loop below still gets the first one.
    if (!keyboard || !keyboard->PeekEvent(&event))
        return false;
    while (keyboard->GetEvent(&event)) {
        // A release that Perform turns down falls through and is posted like any other event.
        if (event.message == PlatWindowMessage::kKeyUp && Perform(event.wParam))
            continue;
        if (NGuiManager* manager = NGuiManager::Get())
            manager->PostMessage(nullptr, event.message, event.wParam, static_cast<intptr_t>(event.lParam));
    }
    return true;
}

bool HotKeyHandler::Perform(uint32_t key)
{
    // Unbound commands hold 0, so without the first test a key code of 0 would match them. When
    // commands share a key, the earliest in kOrder wins: 63 bound to both info and quick save only
    // toggles the info. Commands missing from kOrder, such as commandToggleModes, are never found,
    // and a key bound only to them goes on to the GUI.
    const auto bound = std::find_if(kOrder.begin(), kOrder.end(),
                                    [&](Command command) { return m_keys[command] != 0 && m_keys[command] == key; });
    if (bound == kOrder.end())
        return false;
    InfoSettings& settings = InfoSettings::Get();
    const GameInstance& game = GameInstance::Get();
    switch (*bound) {
    case commandConsole:
        NSysConsole::Show(!NSysConsole::IsVisible());
        return true;
    case commandInfo:
        settings.SetInfoShown(!settings.IsInfoShown());
        return true;
    case commandShading:
        settings.SetShading(!settings.Shading());
        return true;
    case commandShadows:
        settings.SetShadows(!settings.Shadows());
        return true;
    case commandEscapeMenu:
        settings.ShowEscapeMenu();
        return true;
    case commandCdVolumeUp:
        settings.RaiseCdVolume();
        return true;
    case commandCdVolumeDown:
        settings.LowerCdVolume();
        return true;
    case commandChat:
        // Outside a running network game the key is not taken, so its release still reaches the
        // GUI.
        if (game.GetState() != GameInstance::stateGame || game.GetGameMode() != GameInstance::modeNetwork)
            return false;
        QueueChatCommand();
        return true;
    case commandQuickSave:
    case commandQuickLoad:
        // The playfield window takes these as characters; the refusals in
        // network games and during a chase are the world's.
        return game.GetState() == GameInstance::stateGame &&
               TypeToPlayfield(*bound == commandQuickSave ? kQuickSaveCharacter : kQuickLoadCharacter);
    default:
        // The 3D hardware switch stays (there is no hardware lighting) and
        // screen grabbing does nothing: both keys are taken.
        return true;
    }
}
