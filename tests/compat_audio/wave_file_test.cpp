/*
 * Feeds wave images, mostly built in memory, to the parser and checks which are read and which
 * give an empty result. Structure and playability are kept apart: a well-formed file is read
 * whatever its layout, and a separate check decides whether the mixer could play it. The size
 * tests rest on one distinction, that a RIFF size reaching past the file is tolerated while a
 * chunk size reaching past it is not. The last test repeats the basic read through a real file.
 */
#include "compat/audio/wave_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/compat_audio/wave_builder.h"

namespace {

using namespace wave_builder;

TEST(WaveFile, ReadsPcmLayoutsAndSamples) {
    struct Case {
        Layout layout;
        Bytes samples;
    };
    const Case cases[] = {
        {{1, 1, 22050, 8}, {0x80, 0xFF, 0x00}},
        {{1, 2, 44100, 16}, Samples16({1, -1, 300, -300})},
        {{1, 1, 1000, 16}, Samples16({7})},
        {{1, 2, 192000, 8}, {1, 2}},
    };
    for (const Case& c : cases) {
        auto wave = audio::ParseWave(Wave(c.layout, c.samples));
        ASSERT_TRUE(wave) << c.layout.channels << " ch " << c.layout.bits << " bit " << c.layout.rate;
        EXPECT_EQ(wave->format.channels, c.layout.channels);
        EXPECT_EQ(wave->format.bitsPerSample, c.layout.bits);
        EXPECT_EQ(wave->format.sampleRate, c.layout.rate);
        EXPECT_EQ(wave->format.blockAlign, c.layout.channels * c.layout.bits / 8);
        // The three-byte 8-bit case is stored with a pad byte, which must not turn up among the
        // samples.
        EXPECT_EQ(wave->samples, c.samples);
    }
}

TEST(WaveFile, FindsChunksInAnyOrderPastOthers) {
    Layout mono16;
    Bytes samples = Samples16({5, 6, 7});
    // An odd-sized chunk with its pad byte, and the data ahead of the format.
    Bytes file =
        Riff({Chunk("LIST", Bytes{1, 2, 3}), Chunk("data", samples), Chunk("fmt ", FmtBody(mono16))});
    // The LIST body is 3 bytes plus a pad, so the next header starts 12 bytes on, not 11. The data
    // must also be remembered until the format has been found.
    auto wave = audio::ParseWave(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->samples, samples);

    // A longer format chunk (18 bytes with its count) is fine; bytes after the RIFF chunk are ignored.
    Bytes fmt18 = FmtBody(mono16);
    Put16(fmt18, 0);
    file = Riff({Chunk("fmt ", fmt18), Chunk("data", samples)});
    // The RIFF size was fixed before this byte was added, so it lies outside the chunk area.
    file.push_back(0xEE);
    wave = audio::ParseWave(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->samples, samples);
}

TEST(WaveFile, DropsAPartialLastFrame) {
    Layout stereo16{1, 2, 22050, 16};
    Bytes samples = Samples16({1, 2, 3});  // one frame and a half
    auto wave = audio::ParseWave(Wave(stereo16, samples));
    ASSERT_TRUE(wave);
    // A frame is 2 * 2 = 4 bytes, so of the 6 bytes only the first 4 are kept.
    EXPECT_EQ(wave->samples, Bytes(samples.begin(), samples.begin() + 4));
}

TEST(WaveFile, RefusesBrokenFiles) {
    Layout ok;
    Bytes fmt = FmtBody(ok);
    Bytes data = Samples16({1, 2, 3, 4});
    Bytes good = Wave(ok, data);
    Bytes notRiff = good;
    // Index 0 is the first letter of "RIFF" and index 8 that of "WAVE"; the rest of each copy
    // stays well-formed.
    notRiff[0] = 'X';
    Bytes notWave = good;
    notWave[8] = 'X';
    Bytes truncated(good.begin(), good.end() - 3);  // the data chunk now reaches past the file

    struct Case {
        const char* what;
        Bytes file;
    };
    // The cuts sit close to the limits: 11 bytes is one short of the RIFF header with its form
    // type, a RIFF size of 2 cannot hold the 4-byte form type, 9 is one more than the data
    // present, and a 14-byte format lacks the bits per sample. Sizes near 2^32 would wrap a 32-bit
    // offset sum back into the file, so they must be compared without overflow.
    const Case cases[] = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 11)},
        {"not RIFF", notRiff},
        {"not WAVE", notWave},
        {"data beyond the file", truncated},
        {"data beyond the file, RIFF size larger still",
         Riff({Chunk("fmt ", fmt), Chunk("data", data, 9)}, 0xFFFFFFFFu)},
        {"RIFF size below the form type", Riff({Chunk("fmt ", fmt), Chunk("data", data)}, 2)},
        {"no format", Riff({Chunk("data", data)})},
        {"no data", Riff({Chunk("fmt ", fmt)})},
        {"short format", Riff({Chunk("fmt ", Bytes(fmt.begin(), fmt.begin() + 14)), Chunk("data", data)})},
        {"data beyond RIFF", Riff({Chunk("fmt ", fmt), Chunk("data", data, 1000)})},
        {"skipped chunk beyond RIFF", Riff({Chunk("JUNK", Bytes{1, 2}, 0xFFFFFFF0u), Chunk("fmt ", fmt)})},
        {"format chunk beyond RIFF", Riff({Chunk("fmt ", fmt, 0xFFFFFFFFu)})},
    };
    for (const Case& c : cases) EXPECT_FALSE(audio::ParseWave(c.file)) << c.what;
}

TEST(WaveFile, ARiffSizeBeyondTheFileReadsTheChunksTheFileHolds) {
    Layout mono16;
    Bytes samples = Samples16({9, 8, 7});
    // The true size is 42, so the last value is too large by just one, while the first two are far
    // beyond the file.
    for (uint32_t riffSize : {0xFFFFFFFFu, 0x7FFFFFFFu, 4u + 8 + 16 + 8 + 6 + 1}) {
        auto wave =
            audio::ParseWave(Riff({Chunk("fmt ", FmtBody(mono16)), Chunk("data", samples)}, riffSize));
        ASSERT_TRUE(wave) << riffSize;
        EXPECT_EQ(wave->samples, samples);
        // The data ahead of the format, and a partial chunk header left at the end of the file.
        Bytes file = Riff({Chunk("data", samples), Chunk("fmt ", FmtBody(mono16))}, riffSize);
        // Three bytes cannot form an 8-byte chunk header, so the walk has to end there and keep
        // what it already found.
        file.insert(file.end(), {'J', 'U', 'N'});
        wave = audio::ParseWave(file);
        ASSERT_TRUE(wave) << riffSize;
        EXPECT_EQ(wave->samples, samples);
    }
}

// The reader takes any layout; whether the mixer can play it is decided where its buffer is made.
TEST(WaveFile, ReadsLayoutsTheMixerCannotPlay) {
    struct Case {
        const char* what;
        Layout layout;
        bool playable;
    };
    // Block aligns not given are derived, so the three block align cases fail on that field alone.
    // The rates 999 and 192001 lie just outside the playable range.
    const Case cases[] = {
        {"float", {3, 1, 22050, 32}, false},
        {"compressed", {2, 1, 22050, 4}, false},
        {"24 bit", {1, 1, 22050, 24}, false},
        {"no channels", {1, 0, 22050, 16}, false},
        {"three channels", {1, 3, 22050, 16}, false},
        {"rate 0", {1, 1, 0, 16}, false},
        {"rate 999", {1, 1, 999, 16}, false},
        {"rate 192001", {1, 1, 192001, 16}, false},
        {"block align 0", {1, 1, 22050, 16, uint16_t{0}}, false},
        {"block align too small", {1, 2, 22050, 16, uint16_t{2}}, false},
        {"block align too large", {1, 1, 22050, 8, uint16_t{4}}, false},
        {"8 bit stereo", {1, 2, 11025, 8}, true},
    };
    // Thirteen is no multiple of the non-zero aligns used here (2, 3, 4 and 6), so each of those
    // cases must drop one byte and keep 12.
    const Bytes samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (const Case& c : cases) {
        auto wave = audio::ParseWave(Wave(c.layout, samples));
        ASSERT_TRUE(wave) << c.what;
        EXPECT_EQ(wave->format.formatTag, c.layout.tag) << c.what;
        EXPECT_EQ(wave->format.bitsPerSample, c.layout.bits) << c.what;
        EXPECT_EQ(wave->format.sampleRate, c.layout.rate) << c.what;
        const size_t align = wave->format.blockAlign;
        // With an align of 0, as for no channels or 4-bit mono, there is no frame to cut to: all
        // 13 bytes stay, and the division must be avoided.
        EXPECT_EQ(wave->samples.size(), align == 0 ? samples.size() : samples.size() / align * align)
            << c.what;
        EXPECT_EQ(audio::IsPlayableFormat(wave->format), c.playable) << c.what;
    }
}

TEST(WaveFile, ReadsFromDisk) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("wave_file_test_" + std::to_string(getpid()));
    Bytes samples = Samples16({100, -100});
    WriteFile(dir / "a.wav", Wave(Layout{}, samples));
    auto wave = audio::ReadWaveFile(dir / "a.wav");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->samples, samples);
    EXPECT_FALSE(audio::ReadWaveFile(dir / "missing.wav"));
    // On Linux a folder can be opened like a file and fails only when read, so a successful open
    // is not enough for the reader.
    EXPECT_FALSE(audio::ReadWaveFile(dir));  // a folder
    std::filesystem::remove_all(dir);
}

}  // namespace
