// make-fuzz-seeds FOLDER: writes, for each fuzz target, a folder of seeds
// named after it, every seed made by our own writers (the sample park, the
// encoders, a saved game and a synch stream of a game played headless).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Fuzz/FuzzPackets.h"
#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageAlphaTE.h"
#include "Gfx/NGfxImageTE.h"
#include "Gui/NGuiButton.h"
#include "Net/NetPacket.h"
#include "Plat/PlatByteWriter.h"
#include "Plat/PlatDiscoveryPacket.h"
#include "Plat/PlatTransportFrame.h"
#include "Rules/World.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleFonts.h"
#include "SamplePark/SampleGuiControls.h"
#include "SamplePark/SampleImageFiles.h"
#include "SamplePark/SampleKeyMap.h"
#include "SamplePark/SampleMenus.h"
#include "SamplePark/SampleMovie.h"
#include "SamplePark/SampleMusic.h"
#include "SamplePark/SamplePackFile.h"
#include "SamplePark/SamplePark.h"
#include "SamplePark/SampleRunEncoder.h"
#include "SamplePark/SampleTypeArt.h"
#include "SamplePark/SampleTypes.h"
#include "SamplePark/SampleWave.h"
#include "Support/HeadlessGame.h"
#include "Support/MemTextFile.h"
#include "Sys/NSysKeyList.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysRef.h"
#include "Sys/NSysScript.h"
#include "Sys/NSysScriptWriter.h"
#include "UI/MenuManager.h"
#include "UI/PrefsFile.h"
#include "World/IsoAnimation.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Writes seeds as root/target/name and counts them. A name has to be unique within its target: a
// second seed of the same name replaces the first file, yet both are counted.
class Seeds {
public:
    explicit Seeds(fs::path root) : m_root(std::move(root)) {}

    // The other two ways in, text and file copies, end here, so this is the one place that makes
    // folders, writes and counts. The folder may exist already. Binary mode keeps line ends and
    // bytes above 127 as they are on every platform.
    void Put(const std::string& target, const std::string& name, const Bytes& bytes)
    {
        fs::create_directories(m_root / target);
        std::ofstream out(m_root / target / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ++m_count;
    }
    // The text goes out as its bytes alone, with no terminating zero, so an empty string gives an
    // empty file.
    void Put(const std::string& target, const std::string& name, const std::string& text)
    {
        // The conversion to Bytes selects the overload above; passing the string itself would call
        // this one again.
        Put(target, name, Bytes(text.begin(), text.end()));
    }
    // The seed keeps the file's name but not its folder, so files from different folders share one
    // set of names within a target.
    void Copy(const std::string& target, const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        // The stream buffer iterator hands over raw bytes, white space included, and the
        // default-made one, written {}, marks the end.
        Put(target, file.filename().string(), Bytes(std::istreambuf_iterator<char>(in), {}));
    }
    int Count() const noexcept { return m_count; }

private:
    fs::path m_root;
    int m_count = 0;
};

// The bytes are copied out, so the result stays valid once the file, in the callers mostly a
// local, is gone.
Bytes MemBytes(NSysMemFile& file)
{
    const uint8_t* data = file.GetData();
    return Bytes(data, data + file.GetFileSize());
}

// The park's files: packs, levels, images, animations, font strips, music,
// documents and the registry file.
void ParkSeeds(Seeds& seeds, const fs::path& park)
{
    // Sorts the park's files by extension, and some also by name or folder, into the targets that
    // read them; one file may feed several. Extensions are compared with their dot and by exact
    // case. It reads from disk, so main has to call it before it removes the park.
    for (const auto& entry : fs::recursive_directory_iterator(park)) {
        // The limit is 262144 bytes: a file of exactly that size still becomes a seed, one byte
        // more and it is passed over.
        if (!entry.is_regular_file() || entry.file_size() > 256 * 1024)
            continue;
        const fs::path& file = entry.path();
        const std::string extension = file.extension().string();
        if (extension == ".res") {
            seeds.Copy("FuzzPack", file);
        } else if (extension == ".lvl") {
            // A level is itself a pack, which FuzzLevel attaches to a data drive before loading,
            // so the same file also serves the plain pack target.
            seeds.Copy("FuzzLevel", file);
            seeds.Copy("FuzzPack", file);
        } else if (extension == ".bmp") {
            seeds.Copy("FuzzBmp", file);
            if (file.filename().string().starts_with("shademap_"))
                seeds.Copy("FuzzShadeMap", file);
            // The whole parent path is at hand here, not the folder's name alone, hence the
            // comparison of its end.
            if (file.parent_path().string().ends_with(SampleFonts::kFolder))
                seeds.Copy("FuzzBitmapFont", file);
        } else if (extension == ".img") {
            seeds.Copy("FuzzImage", file);
        } else if (extension == ".anm") {
            seeds.Copy("FuzzAnimation", file);
        } else if (extension == ".wav") {
            // One target streams the file buffer by buffer, the other decodes it whole, so both
            // take the same sounds.
            seeds.Copy("FuzzWavStream", file);
            seeds.Copy("FuzzSoundImage", file);
        } else if (extension == ".ini" && file.filename() == SamplePark::kRegistryFile) {
            // This branch has to stand before the general one for ".ini", which would otherwise
            // take the registry file as a FuzzScript seed.
            seeds.Copy("FuzzRegistry", file);
        } else if (extension == ".ini") {
            // The remaining ".ini" files all go to the script target, and those with a reader of
            // their own are copied to that target as well.
            seeds.Copy("FuzzScript", file);
            if (file.filename() == SampleGuiControls::kFile)
                seeds.Copy("FuzzControlTemplate", file);
            if (file.filename() == SamplePark::kMessageFile)
                seeds.Copy("FuzzMessageTable", file);
            if (file.filename() == SampleKeyMap::kFile)
                seeds.Copy("FuzzKeyMap", file);
        }
    }
}

// Writes one list, holding an integer, a real and a string, in both of its forms. Returns false as
// soon as a form can't be written, which ends the program with an error.
bool KeyListSeeds(Seeds& seeds)
{
    NSysKeyList list;
    list.SetInteger(3, -5);
    list.SetReal(7, 1.5f);
    list.SetString(9, "Sounds\\bell");
    NSysMemFile binary;
    if (!list.WriteBinary(&binary))
        return false;
    // FuzzKeyList takes the first byte as a switch and the rest as the list: an odd value selects
    // the binary form, an even one the text form. Without this byte the target would eat the
    // list's own first byte.
    Bytes bytes{1};
    const Bytes body = MemBytes(binary);
    bytes.insert(bytes.end(), body.begin(), body.end());
    seeds.Put("FuzzKeyList", "binary", bytes);
    NSysMemFile text;
    NSysKeyList::KeyToNameMap names;
    // This is the reverse of the map in FuzzKeyList, which turns "Speed" into 7 again. The two
    // have to agree for the name to be known when the seed is read; keys 3 and 9 go without a
    // name.
    names[7] = "Speed";
    if (!list.WriteText(&text, 0, &names))
        return false;
    // The assignment drops the binary seed and leaves a single zero byte, the switch for text.
    bytes = {0};
    const Bytes textBody = MemBytes(text);
    bytes.insert(bytes.end(), textBody.begin(), textBody.end());
    seeds.Put("FuzzKeyList", "text", bytes);
    return true;
}

// Builds a script tree in memory and has the script writer turn it into text. It holds a named
// section with a real number, then two entries without a name: three raw bytes and a string with a
// line break inside, which the writer has to put in a form that fits the format.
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
    // Both elements have the same shape: a named entry whose first child is the class name and
    // whose second is a table of parameters.
    NSysScript script;
    NSysScriptValue& root = script.GetRoot();
    // Appends a named table of integers, the form that colours, sizes and margins share here.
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

// Images of every depth and class our writers make: native files, bitmaps
// and Targa files (plain, run-length and with a colour map).
bool ImageSeeds(Seeds& seeds)
{
    NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord);
    NGfxImage::RegisterClass(&NGfxImageAlphaTE::s_classRecord);
    // Makes a raw image of 5 by 3 pixels in the given layout and fills it with a fixed pattern, so
    // that each run gives the same seeds. It works through the base class, which lets the alpha
    // image further down use it too.
    const auto raw = [](NGfxImage& image, uint32_t formatId) {
        NGfxImageDesc desc;
        desc.width = 5;
        desc.height = 3;
        desc.pixelFormatId = uint16_t(formatId);
        desc.flags = NGfxImageDesc::kRaw;
        desc.hotSpotX = 1;
        if (!image.Create(desc, nullptr, true, nullptr, false))
            return false;
        // The loop goes by the data size and not by pixels, as the bytes per pixel differ between
        // layouts. Since 37 and 5 share no factor, bytes 0, 5, 10 and so on are zero. The others
        // wrap at 256: byte 1 is 37, byte 2 is 74 and byte 7 is 259 - 256 = 3.
        for (uint32_t i = 0; i < image.GetDesc().dataSize; ++i)
            image.GetPixels()[i] = uint8_t(i * 37 % 5 == 0 ? 0 : i * 37);
        return true;
    };
    const NGfxPaletteEntry palette[3] = {{0, 0, 0, 0}, {200, 10, 10, 0}, {10, 200, 10, 0}};
    // The last layout has no constant of its own here. It is found or registered by its masks, 16
    // bits a pixel with four bits for each of the three colours and none for alpha.
    const std::pair<const char*, uint32_t> formats[] = {
        {"indexed", NGfxPixelFormat::kIndexed8},
        {"555", NGfxPixelFormat::kRgb555},
        {"565", NGfxPixelFormat::kRgb565},
        {"24", NGfxPixelFormat::kRgb24},
        {"argb", NGfxPixelFormat::kArgb32},
        {"4444", NGfxPixelFormat::kArgb4444},
        {"444", NGfxPixelFormat::FindOrRegister(0, 16, 0xF00, 0xF0, 0xF, 0)}};
    for (const auto& [name, formatId] : formats) {
        NGfxImage image;
        if (!raw(image, formatId))
            return false;
        // The palette is set before the two writers run, so that both the native file and the
        // bitmap are made from an image that has it.
        if (formatId == NGfxPixelFormat::kIndexed8)
            image.SetPalette(3, palette, true);
        NSysMemFile native;
        NSysMemFile bitmap;
        // Both writers report success as 0, unlike the bool results elsewhere in these functions.
        if (NGfxImage::WriteFile(&image, &native) != 0 || NGfxWriteBmp(&image, &bitmap) != 0)
            return false;
        seeds.Put("FuzzImage", std::string(name) + ".img", MemBytes(native));
        seeds.Put("FuzzBmp", std::string(name) + ".bmp", MemBytes(bitmap));
    }
    NGfxImageAlphaTE alpha;
    if (!raw(alpha, NGfxPixelFormat::kArgb32))
        return false;
    NSysMemFile alphaFile;
    if (NGfxImage::WriteFile(&alpha, &alphaFile) != 0)
        return false;
    seeds.Put("FuzzImage", "alpha.img", MemBytes(alphaFile));
    // In rows of five this is 0 0 7 8 0, then 0 9 0 10 11, then 12 13 0 0 0, so zeros stand
    // before, between and after the other values. The 10 passed below is a row's length in bytes:
    // five pixels of two bytes.
    const uint16_t sprite[] = {0, 0, 7, 8, 0, 0, 9, 0, 10, 11, 12, 13, 0, 0, 0};
    for (const uint32_t formatId : {NGfxPixelFormat::kRgb565, NGfxPixelFormat::kRgb555}) {
        NGfxImageTE* runs =
            SampleRunEncoder::MakeImage(reinterpret_cast<const uint8_t*>(sprite), 5, 3, 10, formatId, 0);
        NSysMemFile file;
        // A null image counts as a failed write, and deleting null does nothing, so one path
        // serves both outcomes.
        const bool written = runs && NGfxImage::WriteFile(runs, &file) == 0;
        // The encoder's image belongs to the caller; it is deleted before the test below, which
        // may leave the function.
        delete runs;
        if (!written)
            return false;
        // The format's id in the name keeps the second layout from overwriting the first.
        seeds.Put("FuzzImage", "runs" + std::to_string(formatId) + ".img", MemBytes(file));
    }

    // Targa: an 18-byte header, an id, the colour map, then the pixels.
    const auto tga = [](uint8_t type, uint8_t depth, uint8_t descriptor, const Bytes& map, const Bytes& pixels) {
        // Puts a Targa file of 3 by 2 pixels together. The caller has to pass pixel data for six
        // pixels that fits the type and depth, since nothing here checks it.
        PlatByteWriter out;
        // The length of the id, which has to match the two bytes written after the header.
        out.U8(2);
        out.U8(map.empty() ? 0 : 1);
        out.U8(type);
        out.U16(0);
        // A colour map entry takes three bytes, so the nine bytes of the mapped seed count as 3
        // entries of 24 bits. An empty map gives zero for the count and the depth.
        out.U16(uint16_t(map.size() / 3));
        out.U8(map.empty() ? 0 : 24);
        // Four zero bytes cover two header fields at once, the 16-bit x and y origins.
        out.U32(0);
        out.U16(3);
        out.U16(2);
        out.U8(depth);
        out.U8(descriptor);
        out.Bytes(reinterpret_cast<const uint8_t*>("id"), 2);
        out.Bytes(map.data(), map.size());
        out.Bytes(pixels.data(), pixels.size());
        return out.Bytes();
    };
    Bytes argb;
    // Six pixels of four bytes make 24 bytes. The values wrap at 256: byte 6 is 240 and byte 7 is
    // 280 - 256 = 24.
    for (uint8_t i = 0; i < 6 * 4; ++i)
        argb.push_back(uint8_t(i * 40));
    seeds.Put("FuzzTga", "argb.tga", tga(2, 32, 0x20, {}, argb));
    // 0x82 has its high bit set and so repeats one pixel, 1 2 3, for 2 + 1 = 3 pixels. 0x02 has it
    // clear and announces 2 + 1 = 3 pixels stored one by one, the nine bytes 4 to 12. Together
    // they fill the six pixels of the image.
    seeds.Put("FuzzTga", "runs.tga", tga(10, 24, 0, {}, {0x82, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Nine bytes of map give three colours, and the six pixels are one-byte indices from 0 to 2,
    // all inside the map.
    seeds.Put("FuzzTga", "mapped.tga", tga(1, 8, 0, {0, 0, 0, 255, 0, 0, 0, 255, 0}, {0, 1, 2, 2, 1, 0}));
    // Twelve equal bytes are six pixels of two bytes.
    seeds.Put("FuzzTga", "565.tga", tga(2, 16, 0, {}, Bytes(12, 0x5A)));
    return true;
}

// An animation of two layers over two named images, in each form it is
// written in.
bool AnimationSeeds(Seeds& seeds)
{
    NGfxAnimation animation;
    animation.SetName("Spinner");
    animation.SetRate(12);
    animation.SetPlayMode(NGfxAnimation::kPingPong);
    animation.SetSize(16, 8);
    animation.AddImage("Gui\\Spin0.img", -1);
    animation.AddImage("Gui\\Spin1.img", -1);
    animation.SetFrameCount(3);
    for (const uint32_t id : {1u, 2u}) {
        const int32_t layer = animation.AddLayer(id, -1);
        for (int32_t frame = 0; frame < 3; ++frame) {
            // The values follow from the frame and the layer's id: frame 2 of the layer with id 1
            // gets 0, 2, -2 and 1. Store then puts the record into the animation's own frame.
            NGfxAnimFrame record{int16_t(frame % 2), int16_t(frame), int16_t(-frame), int32_t(id)};
            record.Store(animation.GetFrame(layer, frame));
        }
    }
    NSysMemFile named;
    NSysMemFile embedded;
    NSysMemFile text;
    // The flag is the one difference between the two binary seeds. The three writes stand in one
    // test, so a single failure means that no seed of this animation is put out.
    if (!animation.Write(&named, false) || !animation.Write(&embedded, true) || !animation.WriteText(&text))
        return false;
    seeds.Put("FuzzAnimation", "named.anm", MemBytes(named));
    seeds.Put("FuzzAnimation", "embedded.anm", MemBytes(embedded));
    seeds.Put("FuzzAnimation", "text.anm", MemBytes(text));
    return true;
}

// Short sounds in each format the mixer plays.
void WaveSeeds(Seeds& seeds)
{
    const std::vector<int16_t> tone = SampleWave::Tone(440, 20, 11025);
    std::vector<int16_t> stereo;
    // Stereo samples alternate between the channels, and the second channel is the first negated:
    // 100, -200 becomes 100, -100, -200, 200. The list is thus twice as long as the tone.
    for (int16_t sample : tone) {
        stereo.push_back(sample);
        stereo.push_back(int16_t(-sample));
    }
    for (const char* target : {"FuzzWavStream", "FuzzSoundImage"}) {
        seeds.Put(target, "pcm8.wav", SampleWave::Pcm(tone, 1, 11025, 8));
        seeds.Put(target, "pcm16.wav", SampleWave::Pcm(stereo, 2, 11025));
        seeds.Put(target, "adpcm.wav", SampleWave::ImaAdpcm(stereo, 2, 11025, 64));
    }
    // SDL's loader also takes a file that starts "WAVE", its "RIFF <size>" missing.
    for (const auto& [name, wav] : {std::pair{"bare-pcm.wav", SampleWave::Pcm(tone, 1, 11025)},
                                    std::pair{"bare-adpcm.wav", SampleWave::ImaAdpcm(stereo, 2, 11025, 64)}})
        seeds.Put("FuzzSoundImage", name, Bytes(wav.begin() + 8, wav.end()));
}

// The CD drive's tracks: the park's music as its writer made it, and each
// tune cut to a twentieth of a second, which plays to its end.
void CdTrackSeeds(Seeds& seeds, const fs::path& park)
{
    // Unlike ParkSeeds this copies the tracks whatever their size. It needs the park on disk and
    // so has to run before main removes it.
    for (const auto& entry : fs::directory_iterator(park / SampleMusic::kFolder))
        seeds.Copy("FuzzCdTrack", entry.path());
    for (int32_t track = SampleMusic::kFirstTrack; track <= SampleMusic::kLastTrack; ++track) {
        std::vector<int16_t> tune = SampleMusic::Tune(track);
        // The tune has one channel, so kRate samples last a second. At a rate of 22050, for
        // example, 1102 samples would be kept. A tune shorter than that would be filled up with
        // zeros.
        tune.resize(SampleMusic::kRate / 20);
        seeds.Put("FuzzCdTrack", "short" + std::to_string(track) + ".wav",
                  SampleWave::ImaAdpcm(tune, 1, SampleMusic::kRate, 256));
    }
}

// A dialog template with attributes and a child of each control type.
void DialogSeeds(Seeds& seeds)
{
    NSysScript script;
    // Returns the new entry so that the caller can give it a value or make it a table; the helper
    // below fills such an entry with integers.
    const auto add = [](NSysScriptValue& table, const char* name) {
        NSysScriptValue* entry = table.AppendChild();
        entry->SetName(name);
        return entry;
    };
    const auto ints = [](NSysScriptValue& value, std::initializer_list<int32_t> items) {
        value.SetTable();
        for (int32_t item : items)
            value.AppendChild()->SetInteger(item);
    };
    NSysScriptValue* dialog = add(script.GetRoot(), "Options");
    dialog->SetTable();
    NSysScriptValue* attributes = add(*dialog, "Attributes");
    attributes->SetTable();
    add(*attributes, "ID")->SetInteger(9);
    ints(*add(*attributes, "Rect"), {4, 4, 60, 44});
    // The background nests deeper than the other attributes: a table of states, each a number
    // followed by a definition, and the definition in turn a class name followed by its table of
    // parameters. All but the parameters are told apart by their order, not by a name, so the
    // order of these calls matters.
    NSysScriptValue* background = add(*attributes, "BackgroundElement");
    background->SetTable();
    NSysScriptValue* state = background->AppendChild();
    state->SetTable();
    state->AppendChild()->SetInteger(0);
    NSysScriptValue* definition = state->AppendChild();
    definition->SetTable();
    definition->AppendChild()->SetString("SolidRectangle");
    NSysScriptValue* parameters = definition->AppendChild();
    parameters->SetTable();
    ints(*add(*parameters, "FillColor"), {10, 20, 30});
    ints(*add(*parameters, "Size"), {40, 30});
    ints(*add(*parameters, "InteriorMargin"), {2, 3});
    NSysScriptValue* window = add(*dialog, "Window");
    window->SetTable();
    add(*window, "ID")->SetInteger(1);
    ints(*add(*window, "Rect"), {2, 2, 20, 0});
    NSysScriptValue* button = add(*dialog, "Button");
    button->SetTable();
    add(*button, "ButtonType")->SetInteger(NGuiButton::kToggle);
    add(*button, "ToggleState")->SetInteger(1);
    ints(*add(*button, "Rect"), {2, 20, 30, 30});
    NSysScriptValue* text = add(*dialog, "TextButton");
    text->SetTable();
    add(*text, "Text")->SetString("OK");
    add(*text, "Font")->SetString("UI\\Fonts\\Body.bmp");
    seeds.Put("FuzzDialogTemplate", "options.ini", NSysScriptWriter::Write(script.GetRoot()));
    // The second seed is the park's complete menu text, with no cutting by section as in
    // MenuIniSeeds.
    seeds.Put("FuzzDialogTemplate", "menus.ini", SampleMenus::Text());
}

// The park's "Menu.ini" cut into a seed for each menu of the manager's
// table, its section alone: the whole file is too large to fuzz quickly.
bool MenuIniSeeds(Seeds& seeds)
{
    // The text is parsed once, and each section found is then written out from a script of its
    // own. Returns false if the text doesn't load or if a row of the table has no section in it,
    // so a new menu in the table also needs its section in the sample menus.
    MemTextFile file(SampleMenus::Text(), SampleMenus::kFile);
    NSysScript park;
    if (!park.Load(&file))
        return false;
    for (const MenuManager::Row& row : MenuManager::Table()) {
        const NSysScriptValue* section = park.GetRoot().FindChild(row.section);
        if (!section)
            return false;
        NSysScript one;
        one.GetRoot().InsertChild(*section, 0);
        // FuzzMenuIni drops an input of more than 64 KB unread, so a section has to stay below
        // that to be of use as a seed.
        seeds.Put("FuzzMenuIni", std::string(row.section) + ".ini", NSysScriptWriter::Write(one.GetRoot()));
    }
    return true;
}

// "Prefs.ini" whole and cut short.
void PrefsSeeds(Seeds& seeds)
{
    const PrefsFile::Bytes bytes = PrefsFile::Encode(PrefsRecord{0, 1, 0, 1, 127, 3});
    seeds.Put("FuzzPrefs", "prefs.ini", Bytes(bytes.begin(), bytes.end()));
    // Keeps the first seven bytes, which requires that the encoded record is at least that long.
    seeds.Put("FuzzPrefs", "short.ini", Bytes(bytes.begin(), bytes.begin() + 7));
}

void CommandLineSeeds(Seeds& seeds)
{
    seeds.Put("FuzzCommandLine", "options", std::string("-windowed /seed 1234 -skipintro"));
    // An empty string still makes a file, of no bytes, and counts as a seed.
    seeds.Put("FuzzCommandLine", "empty", std::string());
}

// Every kind of packet the game sends.
std::vector<Bytes> GamePackets()
{
    std::vector<Bytes> packets;
    // Goes through the type numbers 0 to 47 and leaves out those the encoder doesn't take. An
    // event type numbered 48 or higher would need a larger bound to get a seed.
    for (int32_t type = 0; type < 48; ++type) {
        if (!NetPacket::EncodesEvent(type))
            continue;
        GameEvent event;
        event.type = type;
        // The first four fields get different values, so the places they take in the encoded
        // packet can be told apart.
        event.a = 1;
        event.b = 2;
        event.c = 3;
        event.d = 4;
        event.e = 0;
        packets.push_back(NetPacket::EncodeEvent(event));
    }
    // One packet for each of the other four decoders that FuzzWirePacket tries. They are added
    // whatever the loop above found, so the list is not empty, which NetworkSeeds relies on when
    // it takes the first packet.
    packets.push_back(NetPacket::EncodeSlotInfo({1, 3, 2, "Ann"}));
    packets.push_back(NetPacket::EncodeGameSetup({3, 99, 1, 0x0012}));
    packets.push_back(NetPacket::EncodeOption(true));
    packets.push_back(NetPacket::EncodeChat("Ann:  hello"));
    return packets;
}

// Uses the same game packets three ways: bare for the decoders, framed one by one for the network
// game, and framed in a single run for the session. Then come the packets and frames of the
// transport below the game.
void NetworkSeeds(Seeds& seeds)
{
    const std::vector<Bytes> packets = GamePackets();
    Bytes session;
    for (size_t i = 0; i < packets.size(); ++i) {
        seeds.Put("FuzzWirePacket", "packet" + std::to_string(i), packets[i]);
        Bytes one;
        // The direction runs 0, 1, 2, 3 and over again. Bit 0 chooses the sender, the client if
        // set and the host if not. In FuzzSession bit 1 replaces the single receiver by id 0, so
        // four packets in a row cover the four cases; FuzzNetworkGame looks at bit 0 alone.
        AppendFuzzPacket(one, uint8_t(i % 4), packets[i]);
        seeds.Put("FuzzNetworkGame", "packet" + std::to_string(i), one);
        AppendFuzzPacket(session, uint8_t(i % 4), packets[i]);
    }
    seeds.Put("FuzzSession", "all", session);

    // The same id as kApp in FuzzTcpFrames. The hello frame below carries it, so a change has to
    // be made in both places to keep the seed matching that target's sessions.
    const PlatGuid app =
        PlatGuid::FromFields(0xE379D568, 0xFE35, 0x11D2, {0xA3, 0xE7, 0x00, 0x10, 0x5A, 0xA8, 0x3B, 0xAF});
    PlatDiscoveryPacket probe;
    probe.application = app;
    seeds.Put("FuzzDiscovery", "probe", probe.Encode());
    PlatDiscoveryPacket unpadded = probe;
    unpadded.padded = false;
    seeds.Put("FuzzDiscovery", "probe-unpadded", unpadded.Encode());
    PlatDiscoveryPacket reply = probe;
    reply.kind = PlatDiscoveryPacket::Kind::Reply;
    // The session's id equals kInstance in FuzzTcpFrames, and the hello frame takes it over from
    // here.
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
    // The ids fit together across the frames: 1 is the host and the sender of the data frame, 2
    // the machine being accepted, and 3 the player who joins afterwards.
    accept.players = {{1, "Hostess"}, {2, "Ann"}};
    Frame data = Frame::Make(Frame::Kind::Data);
    data.from = 1;
    data.payload = packets.front();
    Frame joined = Frame::Make(Frame::Kind::PlayerJoined);
    joined.player = 3;
    joined.name = "Bob";
    Bytes stream;
    // The hello comes first because that is what a host reads from a new link. The frames follow
    // one another with nothing between them, as on a byte stream.
    for (const Frame* frame : {&hello, &accept, &data, &joined}) {
        const Bytes bytes = frame->Encode();
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    seeds.Put("FuzzTcpFrames", "hello-then-more", stream);
    const Bytes acceptBytes = accept.Encode();
    // For the client's side of the target, which has sent its greeting and reads the host's
    // answer: the accept frame has to come first, and there is no hello.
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
    // Plays up to three turns and takes both kinds of seed from the same moment after each. If a
    // turn doesn't complete, the loop ends and the seeds made so far stay.
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 7));
    for (int turn = 0; turn < 3 && game.PlayTurns(1, HeadlessGame::kTurnFrames); ++turn) {
        const Bytes saved = game.SaveNow(4);
        seeds.Put("FuzzSavedGame", "turn" + std::to_string(turn) + ".ssg", saved);
        // The fixed layout alone, without the record after it (the file's last).
        constexpr std::string_view kTag = "RXT1";
        // The search takes the last match, as the same four bytes might also turn up by chance
        // earlier in the save. If there is none, find_end returns the end and the test below makes
        // no seed.
        const auto record = std::find_end(saved.begin(), saved.end(), kTag.begin(), kTag.end());
        if (turn == 0 && record != saved.end())
            seeds.Put("FuzzSavedGame", "fixed-layout.ssg", Bytes(saved.begin(), record));
        World& world = game.Machine().GetWorld();
        // The save fills the world's own stream, and one seed serves both targets because they
        // read the same format: one applies it, the other also compares the host's check with the
        // load.
        if (world.MultiplayerSave()) {
            seeds.Put("FuzzSynchStream", "turn" + std::to_string(turn), MemBytes(world.SynchStream()));
            seeds.Put("FuzzSynchCheck", "turn" + std::to_string(turn), MemBytes(world.SynchStream()));
        }
        // The stream belongs to the running game, so it is emptied before the next turn is played,
        // whether or not the save succeeded.
        world.SynchStream().SetLength(0);
    }
}

void ResourceSeeds(Seeds& seeds)
{
    NSysRef<IsoAnimation> animation(new IsoAnimation);
    animation->AddImage("park\\a.img", -1);
    animation->AddLayer(0, -1);
    animation->SetFrameCount(2);
    // The two frames carry different things, the first a box and the second a screen offset and a
    // sound.
    IsoAnimation::AddBox(animation->GetIsoFrame(0), {0, -4, 2, 0, 8, 8, 1}, true);
    animation->GetIsoFrame(1).screenDx = 3;
    animation->GetIsoFrame(1).properties.SetString(IsoAnimationFrame::kSoundKey, "sfx\\tone.wav");
    NSysMemFile binary;
    // A write that fails leaves its seed out and the run goes on, unlike in AnimationSeeds, where
    // it ends the program.
    if (animation->WriteBinary(&binary))
        seeds.Put("FuzzIsoAnimation", "binary.anm", MemBytes(binary));
    NSysMemFile text;
    if (animation->WriteText(&text))
        seeds.Put("FuzzIsoAnimation", "text.anm", MemBytes(text));

    seeds.Put("FuzzBaseObject", "lamp.bobj",
              SamplePackFile::ObjectBytes("ClassTypeStationaryObject", "park\\lamp.bobj", 0,
                                          {{1, "park\\lamp.anm", 1}, {109, "park\\open.anm", 1}}, {{301, 2}}));

    SampleCanvas canvas(6, 5);
    canvas.Fill(0x3080C0);
    const std::unique_ptr<NGfxImage> image(canvas.ToImage());
    // The same image bytes are put out twice, bare and in the wrapper, as PackImage reads either
    // form.
    const Bytes plain = SampleImageFiles::ImgBytes(*image);
    seeds.Put("FuzzPackImage", "plain.img", plain);
    seeds.Put("FuzzPackImage", "packed.img", SamplePackFile::Packed(plain));
}

// Small films from the park's film writer: pictures alone, and two scenes
// with the moving square and a tone.
bool FilmSeeds(Seeds& seeds, const fs::path& root)
{
    // The film writer works on a path and not in memory, so the films pass through a folder of
    // their own, which is removed at the end to leave nothing but target folders under the root.
    const fs::path folder = root / "films";
    fs::create_directories(folder);
    SampleMovie::Description plain;
    plain.width = 32;
    plain.height = 24;
    plain.scenes = {{{200, 40, 40}, 4}};
    // Starts as a copy, so the size of 32 by 24 carries over and the scenes are replaced.
    SampleMovie::Description sounding = plain;
    sounding.scenes = {{{40, 200, 40}, 3}, {{40, 40, 200}, 3}};
    sounding.square = true;
    sounding.toneHz = 440;
    bool written = true;
    for (const auto& [name, film] : {std::pair{"plain.avi", plain}, std::pair{"sounding.avi", sounding}}) {
        const fs::path file = folder / name;
        // After one failure the flag stays false, so no later film is written or copied, while the
        // folder is still cleared away below.
        written = written && SampleMovie::Write(file.string(), film);
        if (written)
            seeds.Copy("FuzzMovie", file);
    }
    fs::remove_all(folder);
    return written;
}

// The park's own sprites, as its packs hold them: the pictures of the first
// frame of a few types (characters, their shadows and scenery), plain and
// wrapped as "PACK".
void SpriteSeeds(Seeds& seeds)
{
    constexpr size_t kPictures = 6;
    // The map is keyed by the picture's name, so a picture shared by several types is kept once,
    // as first found.
    std::map<std::string, Bytes> pictures;
    for (const TypeDescription& type : SampleTypes::All()) {
        // The number is tested between types and not between pictures, so the total may pass six:
        // with five in hand, a type with three new pictures brings it to eight.
        if (pictures.size() >= kPictures || type.animations.empty())
            continue;
        SampleTypeArt art(type);
        (void)art.Layers(type.animations.front(), 0);
        // Pictures above 16384 bytes are left out and don't count towards the six.
        for (const auto& [picture, bytes] : art.Pictures())
            if (bytes.size() <= 16 * 1024)
                pictures.emplace(picture, bytes);
    }
    for (const auto& [picture, bytes] : pictures) {
        seeds.Put("FuzzSprite", picture + ".img", bytes);
        seeds.Put("FuzzSprite", picture + ".pack", SamplePackFile::Packed(bytes));
    }
}

// The park's font strips (copied with the park as bitmaps) as the Targa files
// a font may also come in: 32-bit, top row first, the first glyphs only, so
// that the fuzzer works on small files.
void FontSeeds(Seeds& seeds)
{
    constexpr uint16_t kColumns = 128;
    for (const SampleFonts::Font& font : SampleFonts::kFonts) {
        std::unique_ptr<NGfxImage> strip(SampleFonts::Render(font));
        // A font that can't be rendered or converted is skipped without an error, and the others
        // still get their seeds.
        if (!strip || !strip->ConvertFormat(NGfxPixelFormat::kArgb32, 0, nullptr))
            continue;
        const NGfxImageDesc& d = strip->GetDesc();
        // A strip 300 pixels wide is cut to 128, one of 90 stays as it is. The header and the row
        // copy below both use this width and so agree.
        const uint16_t width = std::min(d.width, kColumns);
        // These fields make the 18-byte Targa header: no id, no colour map, type 2 for plain true
        // colour, then nine zeros for the map's five bytes and the origin's four.
        PlatByteWriter out;
        out.U8(0);
        out.U8(0);
        out.U8(2);
        out.Zeros(9);
        out.U16(width);
        out.U16(d.height);
        out.U8(32);
        out.U8(0x20);
        // Rows are copied one at a time because a row in memory is a pitch apart from the next and
        // may be longer than the part kept: at 128 columns, 512 bytes are taken from each.
        for (uint32_t y = 0; y < d.height; ++y)
            out.Bytes(strip->GetPixels() + size_t(y) * d.pitch, size_t(width) * 4);
        // The stem drops the folder and the extension, so "Body.bmp" becomes "Body.tga" and can
        // lie beside the bitmap of the same font.
        seeds.Put("FuzzBitmapFont", fs::path(font.file).stem().string() + ".tga", out.Bytes());
    }
}

}  // namespace

// Builds the sample park on disk, takes the seeds that need its files, removes it, and then runs
// the builders that make their data themselves. Returns 2 for a wrong number of arguments, 1 if a
// builder that reports failure fails, and 0 otherwise. Seeds written before a failure stay in the
// folder.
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
    CdTrackSeeds(seeds, park);
    // The two calls above are the ones that read the park's files; what follows works without
    // them.
    fs::remove_all(park);
    if (!KeyListSeeds(seeds)) {
        std::fprintf(stderr, "make-fuzz-seeds: the key list could not be written\n");
        return 1;
    }
    ScriptSeeds(seeds);
    ElementSeeds(seeds);
    // If the images fail, the animations aren't tried, and the one message covers both.
    if (!ImageSeeds(seeds) || !AnimationSeeds(seeds)) {
        std::fprintf(stderr, "make-fuzz-seeds: an image or animation could not be written\n");
        return 1;
    }
    WaveSeeds(seeds);
    DialogSeeds(seeds);
    if (!MenuIniSeeds(seeds)) {
        std::fprintf(stderr, "make-fuzz-seeds: the park's menus could not be read\n");
        return 1;
    }
    PrefsSeeds(seeds);
    CommandLineSeeds(seeds);
    NetworkSeeds(seeds);
    GameSeeds(seeds);
    ResourceSeeds(seeds);
    if (!FilmSeeds(seeds, root)) {
        std::fprintf(stderr, "make-fuzz-seeds: a film could not be written\n");
        return 1;
    }
    SpriteSeeds(seeds);
    FontSeeds(seeds);
    // The number is that of the seeds put out, so two of the same target and name count as two
    // though one file remains.
    std::printf("%d seeds in %s\n", seeds.Count(), root.string().c_str());
    return 0;
}
