// make-fuzz-seeds FOLDER: writes, for each fuzz target, a folder of seeds
// named after it, every seed made by our own writers (the sample park, the
// encoders, a saved game and a synch stream of a game played headless).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "Fuzz/FuzzPackets.h"
#include "Net/NetPacket.h"
#include "Plat/PlatDiscoveryPacket.h"
#include "Plat/PlatTransportFrame.h"
#include "Rules/World.h"
#include "SamplePark/SampleKeyMap.h"
#include "SamplePark/SamplePark.h"
#include "Support/HeadlessGame.h"
#include "Sys/NSysKeyList.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysScript.h"
#include "Sys/NSysScriptWriter.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class Seeds {
public:
    explicit Seeds(fs::path root) : m_root(std::move(root)) {}

    void Put(const std::string& target, const std::string& name, const Bytes& bytes)
    {
        fs::create_directories(m_root / target);
        std::ofstream out(m_root / target / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ++m_count;
    }
    void Put(const std::string& target, const std::string& name, const std::string& text)
    {
        Put(target, name, Bytes(text.begin(), text.end()));
    }
    void Copy(const std::string& target, const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        Put(target, file.filename().string(), Bytes(std::istreambuf_iterator<char>(in), {}));
    }
    int Count() const noexcept { return m_count; }

private:
    fs::path m_root;
    int m_count = 0;
};

Bytes MemBytes(NSysMemFile& file)
{
    const uint8_t* data = file.GetData();
    return Bytes(data, data + file.GetFileSize());
}

// The park's files: packs, levels, documents and the registry file.
void ParkSeeds(Seeds& seeds, const fs::path& park)
{
    for (const auto& entry : fs::recursive_directory_iterator(park)) {
        if (!entry.is_regular_file() || entry.file_size() > 256 * 1024)
            continue;
        const fs::path& file = entry.path();
        const std::string extension = file.extension().string();
        if (extension == ".res") {
            seeds.Copy("FuzzPack", file);
        } else if (extension == ".lvl") {
            seeds.Copy("FuzzLevel", file);
            seeds.Copy("FuzzPack", file);
        } else if (extension == ".bmp" && file.filename().string().starts_with("shademap_")) {
            seeds.Copy("FuzzShadeMap", file);
        } else if (extension == ".ini" && file.filename() == SamplePark::kRegistryFile) {
            seeds.Copy("FuzzRegistry", file);
        } else if (extension == ".ini") {
            seeds.Copy("FuzzScript", file);
            if (file.filename() == SamplePark::kMessageFile)
                seeds.Copy("FuzzMessageTable", file);
            if (file.filename() == SampleKeyMap::kFile)
                seeds.Copy("FuzzKeyMap", file);
        }
    }
}

bool KeyListSeeds(Seeds& seeds)
{
    NSysKeyList list;
    list.SetInteger(3, -5);
    list.SetReal(7, 1.5f);
    list.SetString(9, "Sounds\\bell");
    NSysMemFile binary;
    if (!list.WriteBinary(&binary))
        return false;
    Bytes bytes{1};
    const Bytes body = MemBytes(binary);
    bytes.insert(bytes.end(), body.begin(), body.end());
    seeds.Put("FuzzKeyList", "binary", bytes);
    NSysMemFile text;
    NSysKeyList::KeyToNameMap names;
    names[7] = "Speed";
    if (!list.WriteText(&text, 0, &names))
        return false;
    bytes = {0};
    const Bytes textBody = MemBytes(text);
    bytes.insert(bytes.end(), textBody.begin(), textBody.end());
    seeds.Put("FuzzKeyList", "text", bytes);
    return true;
}

void ScriptSeeds(Seeds& seeds)
{
    NSysScript script;
    NSysScriptValue& root = script.GetRoot();
    NSysScriptValue* section = root.AppendChild();
    section->SetName("System");
    section->SetTable();
    NSysScriptValue* value = section->AppendChild();
    value->SetName("Gamma");
    value->SetFloat(1.25f);
    const uint8_t blob[] = {0x0A, 0x1B, 0xFF};
    root.AppendChild()->SetBinary(blob, 3);
    root.AppendChild()->SetString("two\nlines");
    seeds.Put("FuzzScript", "written.ini", NSysScriptWriter::Write(root));
}

// Two element definitions: a bordered rectangle and a frame without its file.
void ElementSeeds(Seeds& seeds)
{
    NSysScript script;
    NSysScriptValue& root = script.GetRoot();
    const auto add = [](NSysScriptValue& table, const char* name, std::initializer_list<int32_t> values) {
        NSysScriptValue* entry = table.AppendChild();
        entry->SetName(name);
        entry->SetTable();
        for (int32_t v : values)
            entry->AppendChild()->SetInteger(v);
    };
    NSysScriptValue* rectangle = root.AppendChild();
    rectangle->SetName("Back");
    rectangle->AppendChild()->SetString("SolidRectangle");
    NSysScriptValue* parameters = rectangle->AppendChild();
    parameters->SetTable();
    add(*parameters, "FillColor", {10, 20, 30});
    add(*parameters, "FillBorderColor", {255, 255, 0});
    add(*parameters, "Size", {20, 10});
    add(*parameters, "InteriorMargin", {2, 2});
    NSysScriptValue* frame = root.AppendChild();
    frame->SetName("Frame");
    frame->AppendChild()->SetString("ImageFrame");
    NSysScriptValue* frameParameters = frame->AppendChild();
    frameParameters->SetTable();
    NSysScriptValue* animation = frameParameters->AppendChild();
    animation->SetName("Animation");
    animation->SetString("Gui\\Panel.anm");
    add(*frameParameters, "Size", {30, 20});
    seeds.Put("FuzzElementTemplate", "elements.ini", NSysScriptWriter::Write(root));
}

void CommandLineSeeds(Seeds& seeds)
{
    seeds.Put("FuzzCommandLine", "options", std::string("-windowed /seed 1234 -skipintro"));
    seeds.Put("FuzzCommandLine", "empty", std::string());
}

// Every kind of packet the game sends.
std::vector<Bytes> GamePackets()
{
    std::vector<Bytes> packets;
    for (int32_t type = 0; type < 48; ++type) {
        if (!NetPacket::EncodesEvent(type))
            continue;
        GameEvent event;
        event.type = type;
        event.a = 1;
        event.b = 2;
        event.c = 3;
        event.d = 4;
        event.e = 0;
        packets.push_back(NetPacket::EncodeEvent(event));
    }
    packets.push_back(NetPacket::EncodeSlotInfo({1, 3, 2, "Ann"}));
    packets.push_back(NetPacket::EncodeGameSetup({3, 99, 1, 0x0012}));
    packets.push_back(NetPacket::EncodeOption(true));
    packets.push_back(NetPacket::EncodeChat("Ann:  hello"));
    return packets;
}

void NetworkSeeds(Seeds& seeds)
{
    const std::vector<Bytes> packets = GamePackets();
    Bytes session;
    for (size_t i = 0; i < packets.size(); ++i) {
        seeds.Put("FuzzWirePacket", "packet" + std::to_string(i), packets[i]);
        Bytes one;
        AppendFuzzPacket(one, uint8_t(i % 4), packets[i]);
        seeds.Put("FuzzNetworkGame", "packet" + std::to_string(i), one);
        AppendFuzzPacket(session, uint8_t(i % 4), packets[i]);
    }
    seeds.Put("FuzzSession", "all", session);

    const PlatGuid app = PlatGuid::FromFields(0xE379D568, 0xFE35, 0x11D2, {0xA3, 0xE7, 0x00, 0x10, 0x5A, 0xA8, 0x3B, 0xAF});
    PlatDiscoveryPacket probe;
    probe.application = app;
    seeds.Put("FuzzDiscovery", "probe", probe.Encode());
    PlatDiscoveryPacket reply = probe;
    reply.kind = PlatDiscoveryPacket::Kind::Reply;
    reply.session = {PlatGuid::FromFields(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}), "Park", 2, 4, 0x2044};
    reply.port = 4321;
    seeds.Put("FuzzDiscovery", "reply", reply.Encode());

    using Frame = PlatTransportFrame;
    Frame hello = Frame::Make(Frame::Kind::Hello);
    hello.application = app;
    hello.instance = reply.session.instance;
    hello.name = "Ann";
    Frame accept = Frame::Make(Frame::Kind::Accept);
    accept.ownId = 2;
    accept.hostId = 1;
    accept.players = {{1, "Hostess"}, {2, "Ann"}};
    Frame data = Frame::Make(Frame::Kind::Data);
    data.from = 1;
    data.payload = packets.front();
    Frame joined = Frame::Make(Frame::Kind::PlayerJoined);
    joined.player = 3;
    joined.name = "Bob";
    Bytes stream;
    for (const Frame* frame : {&hello, &accept, &data, &joined}) {
        const Bytes bytes = frame->Encode();
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    seeds.Put("FuzzTcpFrames", "hello-then-more", stream);
    const Bytes acceptBytes = accept.Encode();
    Bytes fromHost = acceptBytes;
    for (const Frame* frame : {&data, &joined}) {
        const Bytes bytes = frame->Encode();
        fromHost.insert(fromHost.end(), bytes.begin(), bytes.end());
    }
    seeds.Put("FuzzTcpFrames", "accept-then-more", fromHost);
}

// A saved game and a synch stream at an end of turn of a game played headless.
void GameSeeds(Seeds& seeds)
{
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 7));
    for (int turn = 0; turn < 3 && game.PlayTurns(1, HeadlessGame::kTurnFrames); ++turn) {
        seeds.Put("FuzzSavedGame", "turn" + std::to_string(turn) + ".ssg", game.SaveNow(4));
        World& world = game.Machine().GetWorld();
        if (world.MultiplayerSave())
            seeds.Put("FuzzSynchStream", "turn" + std::to_string(turn), MemBytes(world.SynchStream()));
        world.SynchStream().SetLength(0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-fuzz-seeds FOLDER\n");
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]);
    const fs::path park = root / "park";
    fs::create_directories(park);
    if (!SamplePark::Write(park.string())) {
        std::fprintf(stderr, "make-fuzz-seeds: the sample park could not be written\n");
        return 1;
    }
    Seeds seeds(root);
    ParkSeeds(seeds, park);
    fs::remove_all(park);
    if (!KeyListSeeds(seeds)) {
        std::fprintf(stderr, "make-fuzz-seeds: the key list could not be written\n");
        return 1;
    }
    ScriptSeeds(seeds);
    ElementSeeds(seeds);
    CommandLineSeeds(seeds);
    NetworkSeeds(seeds);
    GameSeeds(seeds);
    std::printf("%d seeds in %s\n", seeds.Count(), root.string().c_str());
    return 0;
}
