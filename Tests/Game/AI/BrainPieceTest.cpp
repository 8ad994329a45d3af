/*
 * Checks the bytes that three brains save and how they refuse bad ones. An easy piece is 69 bytes:
 * six 32-bit question counts, four 32-bit revenge values, 27 taken bytes and two flag bytes. A
 * medium piece adds one smart byte, 70 in all. Loading is all or nothing, so a refused medium
 * piece leaves the easy counters at their defaults.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AI/EasyBrain.h"
#include "AI/MediumBrain.h"
#include "AI/SmartBrain.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysMemFile.h"

namespace {

// 0x01020304 has four different bytes, so it shows the byte order. taken is set at both ends,
// index 0 and 26, so a shifted or shortened array shows as well.
EasyBrain::Counters SetCounters()
{
    EasyBrain::Counters counters;
    counters.questions = {1, 0, 2, 0, 0, 0x01020304};
    counters.revenge = {0, 3, 0, 1};
    counters.taken[0] = 1;
    counters.taken[26] = 1;
    counters.noSuspect = 1;
    counters.redHerringsLeft = 0;
    return counters;
}

TEST(BrainPieceTest, EasyPieceGoldenBytes)
{
    EasyBrain brain;
    brain.SetCounters(SetCounters());
    PlatByteWriter out;
    brain.WritePiece(out);
    std::vector<uint8_t> expected = {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     4, 3, 2, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    std::vector<uint8_t> taken(27, 0);
    taken[0] = 1;
    taken[26] = 1;
    expected.insert(expected.end(), taken.begin(), taken.end());
    expected.push_back(1);
    expected.push_back(0);
    EXPECT_EQ(out.Bytes(), expected);
    EXPECT_EQ(out.Size(), EasyBrain::kPieceSize);
}

TEST(BrainPieceTest, PiecesRoundTrip)
{
    MediumBrain medium;
    medium.Easy().SetCounters(SetCounters());
    medium.Smart().OnWrongAccusation(0);
    PlatByteWriter out;
    medium.WritePiece(out);
    ASSERT_EQ(out.Size(), MediumBrain::kPieceSize);

    MediumBrain loaded;
    PlatByteReader in(out.Bytes().data(), out.Size());
    ASSERT_TRUE(loaded.ReadAndApply(in));
    PlatByteWriter again;
    loaded.WritePiece(again);
    EXPECT_EQ(again.Bytes(), out.Bytes());

    SmartBrain smart;
    smart.OnWrongAccusation(1);
    PlatByteWriter smartOut;
    smart.WritePiece(smartOut);
    EXPECT_EQ(smartOut.Bytes(), std::vector<uint8_t>{1});
}

TEST(BrainPieceTest, DamagedPiecesAreRefusedUnchanged)
{
    MediumBrain source;
    source.Easy().SetCounters(SetCounters());
    PlatByteWriter out;
    source.WritePiece(out);
    const std::vector<uint8_t> good = out.Bytes();

    // Cut anywhere.
    for (size_t size = 0; size < good.size(); ++size) {
        MediumBrain target;
        PlatByteReader in(good.data(), size);
        EXPECT_FALSE(target.ReadAndApply(in)) << size;
        // At size 69 the easy part is whole and only the smart byte is missing, yet the counters
        // must still be untouched. Nothing may be applied before the whole piece has been read and
        // checked.
        EXPECT_EQ(target.Easy().GetCounters(), EasyBrain::Counters{});
    }
    // A value out of its domain: question count, revenge, taken byte, the two
    // flags, the smart byte.
    const struct {
        // Counted from the start of the medium piece: question counts at 0, revenge at 24, taken
        // at 40, flags at 67 and 68, smart byte at 69. Writing 0x80 at offset 3 sets the sign bit
        // of the first count and makes it negative.
        size_t offset;
        uint8_t value;
    } bad[] = {{3, 0x80}, {24, 4}, {40, 2}, {67, 2}, {68, 2}, {69, 2}};
    for (const auto& row : bad) {
        std::vector<uint8_t> bytes = good;
        bytes[row.offset] = row.value;
        MediumBrain target;
        PlatByteReader in(bytes.data(), bytes.size());
        EXPECT_FALSE(target.ReadAndApply(in)) << row.offset;
        EXPECT_EQ(target.Easy().GetCounters(), EasyBrain::Counters{});
        EXPECT_EQ(target.Smart().Accused(), 0);
    }
}

// Save, load into a fresh brain, save again: the same bytes, of the piece's
// size. A file one byte short is refused.
template <class BrainT>
void ExpectFileRoundTrip(BrainT& brain, uint32_t size)
{
    NSysMemFile file;
    // A failed ASSERT leaves only this helper; the calling test goes on to its next brain.
    ASSERT_TRUE(brain.Save(file));
    ASSERT_EQ(file.GetLength(), size);
    file.Seek(0, NSysFile::begin);
    BrainT loaded;
    ASSERT_TRUE(loaded.Load(file));
    NSysMemFile again;
    ASSERT_TRUE(loaded.Save(again));
    std::vector<uint8_t> first(size);
    std::vector<uint8_t> second(size);
    // Load and Save have moved the file positions, so both files are rewound before their bytes
    // are read.
    file.Seek(0, NSysFile::begin);
    again.Seek(0, NSysFile::begin);
    file.Read(first.data(), size);
    again.Read(second.data(), size);
    EXPECT_EQ(first, second);

    NSysMemFile shortFile;
    // For the one-byte smart piece this writes nothing, so an empty file has to be refused too.
    shortFile.Write(first.data(), size - 1);
    shortFile.Seek(0, NSysFile::begin);
    BrainT refused;
    EXPECT_FALSE(refused.Load(shortFile));
}

TEST(BrainPieceTest, FilePiecesOfEachBrain)
{
    SmartBrain smart;
    smart.OnWrongAccusation(1);
    ExpectFileRoundTrip(smart, 1);
    EasyBrain easy;
    easy.SetCounters(SetCounters());
    ExpectFileRoundTrip(easy, 69);
    MediumBrain medium;
    medium.Easy().SetCounters(SetCounters());
    ExpectFileRoundTrip(medium, 70);
}

}  // namespace
