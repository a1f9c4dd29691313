// Loading a fighter folder of 1,000 pictures and 50 sounds, against decoding its files once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "compat/audio/audio_device.h"
#include "compat/audio/wave_file.h"
#include "compat/display/bmp.h"
#include "compat/system/program_folder.h"
#include "engine/Fighter.h"
#include "platform/SoundTable.h"

namespace {

namespace fs = std::filesystem;
using compat::display::Pixel;

constexpr int PICTURES = 1000;
constexpr int SOUNDS = 50;
constexpr int PICTURE_W = 96, PICTURE_H = 128;
constexpr int SOUND_FRAMES = 11025;

// Appends the low bytes of v, lowest first, as RIFF stores its numbers: Put(b, 16, 4) adds 10 00
// 00 00 in hex.
void Put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Builds a half-second mono wave in memory: 11025 frames of 2 bytes are 22050 data bytes after a
// 44-byte header. The RIFF size leaves out its own 8-byte chunk header, so it is 36 + 22050 =
// 22086.
std::string Wave(int n) {
    const uint32_t dataBytes = SOUND_FRAMES * 2;
    std::string b = "RIFF";
    Put(b, 36 + dataBytes, 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    Put(b, 1, 2);  // PCM
    Put(b, 1, 2);
    Put(b, 22050, 4);
    Put(b, 22050 * 2, 4);
    Put(b, 2, 2);
    Put(b, 16, 2);
    b += "data";
    Put(b, dataBytes, 4);
    // A ramp climbing n + 3 per frame, so each file holds different samples. The mask wraps it at
    // 16384, which keeps it positive as a signed 16-bit value.
    for (int i = 0; i < SOUND_FRAMES; ++i) Put(b, static_cast<uint16_t>((i * (n + 3)) & 0x3FFF), 2);
    return b;
}

// Writes the whole fighter folder when constructed and deletes it when destroyed. The process id
// in the name keeps two runs at the same time out of each other's files.
struct Folder {
    fs::path root = fs::temp_directory_path() / ("kyv_loading_bench_" + std::to_string(getpid()));
    std::vector<fs::path> pictures, sounds;

    Folder() {
        const fs::path fighter = root / "fighter" / "bench";
        fs::create_directories(fighter / "Bmp");
        fs::create_directories(fighter / "Wav");
        for (int n = 0; n < PICTURES; ++n) {
            compat::display::Surface picture(PICTURE_W, PICTURE_H);
            for (int y = 0; y < PICTURE_H; ++y)
                for (int x = 0; x < PICTURE_W; ++x) {
                    const int dx = x - PICTURE_W / 2, dy = y - PICTURE_H / 2;
                    // Outside an ellipse around the centre, 30 pixels to each side and 60 up and
                    // down, the picture is one flat green.
                    const bool key = dx * dx * 4 + dy * dy > 60 * 60;
                    picture.SetPixel(x, y,
                                     key ? compat::display::ToPixel(0, 135, 0)
                                         : compat::display::ToPixel(x * 2 + n, y * 2, n & 0xFF));
                }
            char name[32];
            std::snprintf(name, sizeof name, "Gpc%03d.bmp", n);
            pictures.push_back(fighter / "Bmp" / name);
            compat::display::WriteBmpFile(picture, pictures.back());
        }
        for (int n = 0; n < SOUNDS; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "Snd%03d.wav", n);
            sounds.push_back(fighter / "Wav" / name);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before anything loads it.
            std::ofstream(sounds.back(), std::ios::binary) << Wave(n);
        }
    }
    ~Folder() { fs::remove_all(root); }
};

// Made on the first call and shared by both benchmarks. They call it ahead of their timing loops,
// so writing the files is not measured.
const Folder& TheFolder() {
    static const Folder folder;
    return folder;
}

void BM_LoadFolder(benchmark::State& state) {
    const Folder& folder = TheFolder();
    // The game runs in its program folder: searches and loads share one root.
    const fs::path before = fs::current_path();
    fs::current_path(folder.root);
    compat::system::SetProgramFolderForTest(folder.root.string() + "/");
    // AudioDevice::Open reads this setting when it is called, so it is set before InitSound.
    audio::Settings().output = audio::Output::HEADLESS;
    ClearSoundTable();
    if (InitSound() != 1) {
        state.SkipWithError("no sound device");
        return;
    }
    for (auto _ : state) {
        auto fighter = std::make_unique<Fighter>();
        fighter->folder = "fighter\\bench\\";
        fighter->LoadMedia(nullptr);
        // Checking the counts and the last entries keeps a load that stopped early from passing as
        // a fast one.
        if (fighter->pictureCount != PICTURES || fighter->soundCount != SOUNDS ||
            fighter->sprites[PICTURES - 1].Width() != PICTURE_W || fighter->sounds[SOUNDS - 1].IsEmpty()) {
            state.SkipWithError("the folder did not load");
            break;
        }
        state.PauseTiming();
        // Done with the timer paused, so only construction and loading are measured.
        fighter.reset();  // gives the pictures and sounds back
        state.ResumeTiming();
    }
    ClearSoundTable();
    ShutdownSound();
    audio::Settings() = audio::AudioSettings{};
    compat::system::SetProgramFolderForTest("");
    // Leaves the folder before it is removed at exit.
    fs::current_path(before);
}
// Wall-clock time also counts the waits for the disk.
BENCHMARK(BM_LoadFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every file decoded once from a path known beforehand: what a load cannot do without.
void BM_DecodeOnce(benchmark::State& state) {
    const Folder& folder = TheFolder();
    for (auto _ : state) {
        for (const fs::path& path : folder.pictures) {
            auto image = compat::display::ReadBmpFile(path);
            if (!image) state.SkipWithError("a picture did not decode");
            // Nothing else uses the result, so this keeps the compiler from dropping the decoding.
            benchmark::DoNotOptimize(image);
        }
        for (const fs::path& path : folder.sounds) {
            auto wave = audio::ReadWaveFile(path);
            if (!wave) state.SkipWithError("a sound did not decode");
            benchmark::DoNotOptimize(wave);
        }
    }
}
BENCHMARK(BM_DecodeOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
