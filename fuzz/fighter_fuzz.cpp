// A fighter folder as the game loads it: the input is its game file, beside two
// pictures and a sound. Two fighters are made from it, one played by a scripted
// pad and one by the computer, and they run 60 battle steps. Besides not crashing,
// every step must end (libFuzzer's -timeout reports one that does not) and the
// fighters' lists and gauges stay within their limits.
//
// The target works in its own program folder, as the game does: give libFuzzer
// absolute paths for its corpus and artifacts.
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "compat/audio/audio_device.h"
#include "compat/system/message_box.h"
#include "compat/system/program_folder.h"
#include "engine/EngineInput.h"
#include "engine/Fighter.h"
#include "engine/Random.h"
#include "fuzz/fuzz_check.h"
#include "platform/Movie.h"
#include "platform/SoundTable.h"
#include "platform/Window.h"

namespace {

namespace fs = std::filesystem;

constexpr int STEPS = 60;

// The game runs in its program folder and names a fighter's files from there.
const fs::path FIGHTER_FOLDER = "fighter";
const std::string GAME_FOLDER = "fighter\\";

void Put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}

// A bottom-up 24-bit picture of w x h in one colour.
std::string Bitmap(int w, int h) {
    const uint32_t row = static_cast<uint32_t>((w * 3 + 3) / 4 * 4);
    const uint32_t pixels = row * static_cast<uint32_t>(h);
    std::string b = "BM";
    Put(b, 54 + pixels, 4);
    Put(b, 0, 4);
    Put(b, 54, 4);
    Put(b, 40, 4);
    Put(b, static_cast<uint32_t>(w), 4);
    Put(b, static_cast<uint32_t>(h), 4);
    Put(b, 1, 2);
    Put(b, 24, 2);
    Put(b, 0, 4);
    Put(b, pixels, 4);
    b.append(16, '\0');
    b.append(pixels, '\x40');
    return b;
}

// A mono 8-bit wave of 64 samples.
std::string Wave() {
    std::string b = "RIFF";
    Put(b, 36 + 64, 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, 1, 2);
    Put(b, 22050, 4);
    Put(b, 22050, 4);
    Put(b, 1, 2);
    Put(b, 8, 2);
    b += "data";
    Put(b, 64, 4);
    b.append(64, '\x90');
    return b;
}

// The scripted pad: each input in turn, pressed for a step, held for three, then released.
CInputState ReadingAt(int step) {
    CInputState s;
    const int input = step / 5 % INPUT_COUNT;
    const int phase = step % 5;
    if (phase < 4) {
        s.state[input] = phase == 0 ? BUTTON_PRESSED : BUTTON_HELD;
        s.holdCount[input] = phase;
    } else {
        s.state[input] = BUTTON_RELEASED;
    }
    return s;
}

void CheckGauge(const Gauge& g) {
    if (g.minimum <= g.maximum) {
        FUZZ_CHECK(g.value >= g.minimum && g.value <= g.maximum);
    } else {
        FUZZ_CHECK(g.value == g.minimum);
    }
}

void CheckFighter(const Fighter& f) {
    FUZZ_CHECK(f.spawnedCount >= 0 && f.spawnedCount <= MAX_SPAWNED);
    for (int i = 0; i < MAX_SPAWNED; ++i) FUZZ_CHECK(static_cast<bool>(f.spawned[i]) == (i < f.spawnedCount));
    FUZZ_CHECK(f.grabbedCount >= 0 && f.grabbedCount <= MAX_GRABBED);
    FUZZ_CHECK(f.characterCount >= 1 && f.characterCount <= MAX_CHARACTERS);
    FUZZ_CHECK(f.actionCount >= 0 && f.actionCount <= MAX_ACTIONS);
    FUZZ_CHECK(f.counterCount >= 0 && f.counterCount <= MAX_COUNTERS);
    if (f.mainActor) {
        bool isCharacter = false;
        for (const std::unique_ptr<Actor>& c : f.characters)
            isCharacter = isCharacter || c.get() == f.mainActor;
        FUZZ_CHECK(isCharacter);
    }
    CheckGauge(f.hp);
    CheckGauge(f.mp);
    CheckGauge(f.timer);
    for (int i = 0; i < f.counterCount; ++i) CheckGauge(*f.counters[i]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    compat::system::SetProgramFolderForTest(fuzz::ScratchFolder().string());
    FUZZ_CHECK(::chdir(fuzz::ScratchFolder().c_str()) == 0);
    fs::create_directories(FIGHTER_FOLDER / "Bmp");
    fs::create_directories(FIGHTER_FOLDER / "Wav");
    fuzz::WriteFile(FIGHTER_FOLDER / "Bmp" / "gpc000.bmp", Bitmap(8, 8));
    fuzz::WriteFile(FIGHTER_FOLDER / "Bmp" / "gpc001.bmp", Bitmap(32, 64));
    fuzz::WriteFile(FIGHTER_FOLDER / "Wav" / "snd000.wav", Wave());
    audio::Settings().output = audio::Output::HEADLESS;
    FUZZ_CHECK(InitSound() == 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(FIGHTER_FOLDER / "fighter.kyv", fuzz::AsText(data, size));
    compat::system::ClearShownBoxes();
    g_quitState = 0;
    SeedRandom(1);
    g_playerCount = 2;

    auto player = std::make_unique<Fighter>();
    if (!player->LoadGameFile(GAME_FOLDER)) {
        // Refused as the game refuses a folder without a usable game file: a message and the quit.
        FUZZ_CHECK(!compat::system::ShownBoxes().empty() && g_quitState == 2);
        FUZZ_CHECK(!player->mainActor);
        return 0;
    }
    auto computer = std::make_unique<Fighter>();
    FUZZ_CHECK(computer->LoadGameFile(GAME_FOLDER));
    player->LoadMedia(nullptr);
    computer->LoadMedia(nullptr);
    FUZZ_CHECK(player->pictureCount == 2 && player->soundCount == 1);
    FUZZ_CHECK(player->sprites[1].Width() == 32 && player->sprites[1].Height() == 64);

    FighterTable table{player.get(), computer.get()};
    BattleEffects effects;
    player->Place(0, 0, 0, 200, 0, 0, nullptr, &effects, &table);
    computer->Place(1, 1, ComputerControlDevice(), 440, 1, 1, nullptr, &effects, &table);
    for (int step = 0; step < STEPS; ++step) {
        effects.CountDownScreenEffects();
        player->ControlHuman(ReadingAt(step));
        computer->Control();
        player->Tick();
        computer->Tick();
        if (effects.stopTime > 0) --effects.stopTime;
        CheckFighter(*player);
        CheckFighter(*computer);
    }
    player->ReleaseGrabbed();
    computer->ReleaseGrabbed();
    // A movie frame closed the sound device; the game brings it back when the movie ends.
    if (g_movieLoaded) EndMovie();
    compat::system::ClearShownBoxes();
    return 0;
}
