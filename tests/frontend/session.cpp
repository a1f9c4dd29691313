/*
 * Runs the game's own loop without a real window or sound device, on a clock driven by the
 * session. The constructor resets the globals, enters the game folder, installs the clock and the
 * recording, and only then starts the game. Each RunFrame moves the clock, runs loop passes until
 * one is a frame, lets tapped keys go and files the sounds and message boxes under the frame's
 * number. The destructor closes the window through the loop and then takes everything down.
 * Globals, clock and working folder belong to the whole process, so sessions must follow one
 * another and not overlap.
 */
#include "tests/frontend/session.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>

#include "compat/input/virtual_joystick.h"
#include "compat/input/virtual_keyboard.h"
#include "compat/system/clock.h"
#include "compat/system/message_box.h"
#include "engine/Fighter.h"
#include "engine/Random.h"
#include "frontend/FrameLoop.h"
#include "frontend/MatchSetup.h"
#include "frontend/Program.h"
#include "frontend/Scenes.h"
#include "frontend/Settings.h"
#include "frontend/WindowProc.h"
#include "platform/BasePath.h"
#include "platform/Display.h"
#include "platform/Globals.h"
#include "platform/Input.h"
#include "platform/Movie.h"
#include "platform/SoundTable.h"
#include "platform/Window.h"

namespace session {
namespace {

namespace fs = std::filesystem;

// Where the driven clock starts.
constexpr uint32_t CLOCK_START = 1000000;
// Readings of an unmoved clock after which a reader is taken to be waiting on it:
// from then on each reading moves the clock by 1 ms, so waits take their own time.
constexpr int READS_BEFORE_WAIT = 16;
// Loop passes a frame may take for its messages before the session gives up.
constexpr int MAX_PASSES = 100000;

std::atomic<int> g_sessionNumber{0};

// The values the game's globals have when the program starts.
void ResetProgramState() {
    // Sessions in one process share these globals, so whatever the last one left has to be
    // overwritten before the game starts.
    g_quitState = 0;
    g_appActive = 0;
    g_cursorShown = 1;
    g_messageBoxUp = 0;
    g_windowX = 0;
    g_windowY = 0;
    g_movieSkipCount = 0;
    g_sceneId = SCENE_LOGO;
    g_prevSceneId = SCENE_LOGO;
    g_sceneEntered = 0;
    g_freshMusic = 1;
    for (int& device : g_control) device = 0;
    g_screenStretch = 0;
    g_hitStop = 0;
    g_battleVolume = 0;
    g_playerCount = 2;
    g_battleMode = BATTLE_ROYAL;
    g_backdropMode = 0;
    for (std::string& folder : g_fighterFolder) folder.clear();
    for (int& team : g_team) team = 0;
    // Only forgets the pointers. Deleting the fighters is the destructor's work.
    g_fighters.fill(nullptr);
}

}  // namespace

HeadlessSession::HeadlessSession(SessionOptions options) : options_(std::move(options)) {
    // The last argument 0 keeps a driver already set in the environment, so a run can still be
    // sent to a real screen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    frameMs_ = options_.frameMs;

    std::error_code error;
    previousFolder_ = fs::current_path(error);
    folder_ = options_.gameFolder;
    // Only a folder made here is marked as the session's own and deleted at the end; a folder
    // passed in is left to its owner.
    if (folder_.empty()) {
        folder_ = fs::temp_directory_path() /
                  ("kyv_session_" + std::to_string(getpid()) + "_" + std::to_string(++g_sessionNumber));
        fs::remove_all(folder_, error);
        fs::create_directories(folder_);
        ownFolder_ = true;
    }
    fs::current_path(folder_);

    now_ = CLOCK_START;
    compat::system::SetClockSource([this] {
        // After a move to 1,000,016 the first sixteen readings give that time and the seventeenth
        // 1,000,017, so a loop that spins until time has passed comes to its end.
        if (++readsSinceMove_ > READS_BEFORE_WAIT) ++now_;
        return now_;
    });

    ResetProgramState();
    for (int j = 0; j < options_.joysticks; ++j)
        joysticks_.push_back(std::make_unique<compat::input::VirtualJoystick>());
    // Switched on before StartGame, so that sounds and boxes of the start-up are kept too; the
    // Collect below picks them up.
    RecordSoundPlays(true);
    ClearRecordedSoundPlays();
    compat::system::ClearShownBoxes();

    // The start-up has said why on standard error; a session without a window is no session.
    if (!StartGame()) std::abort();
    // Seeded after the start-up, so random numbers drawn there don't shift the sequence the frames
    // see.
    SeedRandom(options_.seed);
    Collect();
}

HeadlessSession::~HeadlessSession() {
    // The order matters: the loop needs the window and the clock to finish, the virtual joysticks
    // outlive the release of the input devices, and the clock source holds this object, so it is
    // replaced before the object goes. The working folder is left before it may be deleted.
    EndIfRunning();
    EndGame();
    DeleteFighters();
    StopMovie();
    ShutdownScreen();
    ShutdownSound();
    g_input.devices().Release();
    g_input.ClearStates();
    RecordSoundPlays(false);
    ClearRecordedSoundPlays();
    joysticks_.clear();
    compat::system::SetClockSource({});
    SetBasePath("");
    std::error_code error;
    fs::current_path(previousFolder_, error);
    if (ownFolder_) fs::remove_all(folder_, error);
    g_quitState = 0;
    g_appActive = 0;
}

// Closes the window the way a player would, once any movie is stopped (closing is
// refused while one is loaded), and runs the loop to its end.
void HeadlessSession::EndIfRunning() {
    if (ended_ || !g_hWnd) return;
    StopMovie();
    g_hWnd->PostClose();
    for (int pass = 0; pass < MAX_PASSES && !ended_; ++pass) {
        LoopPass result = RunLoopOnce();
        if (result == LoopPass::QUIT) ended_ = true;
        if (result == LoopPass::FRAME) ++frames_;
    }
}

void HeadlessSession::Key(int keyNumber, bool down) {
    compat::input::PressVirtualKey(keyNumber, down);
}

void HeadlessSession::Tap(int keyNumber) {
    Key(keyNumber, true);
    // Stays down through the next frame; RunOneFrame lets it go afterwards.
    tapped_.push_back(keyNumber);
}

void HeadlessSession::Press(int keyNumber) {
    // The first frame sees the key down, the second sees it up, so two presses of the same key in
    // a row count as two.
    Tap(keyNumber);
    RunFrame();
    RunFrame();
}

compat::input::VirtualJoystick& HeadlessSession::Joystick(int index) {
    return *joysticks_.at(static_cast<size_t>(index));
}

void HeadlessSession::Post(const compat::system::WindowEvent& event) {
    if (g_hWnd) g_hWnd->Inject(event);
}

void HeadlessSession::AdvanceClock(uint32_t ms) {
    now_ += ms;
    // Gives readers a full sixteen still readings again.
    readsSinceMove_ = 0;
}

bool HeadlessSession::RunFrame() {
    const bool ran = RunOneFrame();
    // Called even when no frame ran, for example after the game has quit.
    if (options_.afterEachFrame) options_.afterEachFrame();
    return ran;
}

bool HeadlessSession::RunOneFrame() {
    if (ended_) return false;
    AdvanceClock(frameMs_);
    bool ran = false;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        const LoopPass result = RunLoopOnce();
        // Messages use up passes but aren't frames. Anything else ends the search, and only FRAME
        // counts as having run.
        if (result == LoopPass::MESSAGE) continue;
        if (result == LoopPass::QUIT) ended_ = true;
        if (result == LoopPass::FRAME) {
            ran = true;
            ++frames_;
        }
        break;
    }
    for (int key : tapped_) Key(key, false);
    tapped_.clear();
    Collect();
    // The count has already gone up, so the key is the number of the frame just run.
    if (ran && options_.captureFrames.count(frames_)) captures_[frames_] = Screen();
    return ran;
}

int HeadlessSession::RunFrames(int count) {
    int ran = 0;
    while (ran < count && RunFrame()) ++ran;
    return ran;
}

bool HeadlessSession::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (!RunFrame()) return false;
        // Tested only after a frame: a condition that already holds still costs one. False means
        // the limit was reached or the session stopped running.
        if (done()) return true;
    }
    return false;
}

Picture HeadlessSession::Screen() const {
    Picture picture;
    const compat::display::Surface* primary = g_screen ? g_screen->Primary() : nullptr;
    // Without a screen the picture is returned empty.
    if (!primary) return picture;
    picture.width = primary->Width();
    picture.height = primary->Height();
    picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const compat::display::Pixel* row = primary->Row(y);
        picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
    }
    return picture;
}

bool HeadlessSession::WriteScreen(const std::filesystem::path& path) const {
    return g_screen && g_screen->WritePicture(path);
}

void HeadlessSession::Collect() {
    // Moves the records out and clears them, so each is filed once however often this runs. What
    // happens between two frames gets the number of the earlier one.
    for (const PlayedSound& played : RecordedSoundPlays())
        sounds_.push_back({frames_, played.name, played.looping});
    ClearRecordedSoundPlays();
    for (const compat::system::ShownBox& box : compat::system::ShownBoxes())
        boxes_.push_back({frames_, box.title, box.text});
    compat::system::ClearShownBoxes();
}

const std::vector<SoundPlayed>& HeadlessSession::Sounds() {
    // Later frames add to this same list, so references to its elements may not outlast the next
    // call.
    Collect();
    return sounds_;
}

int HeadlessSession::Plays(const std::string& namePart, int looping) {
    int plays = 0;
    // Counts from the session's start, by any part of the name; a negative looping accepts both
    // kinds of play.
    for (const SoundPlayed& sound : Sounds())
        if (sound.name.find(namePart) != std::string::npos && (looping < 0 || sound.looping == looping))
            ++plays;
    return plays;
}

const std::vector<BoxShown>& HeadlessSession::Boxes() {
    Collect();
    return boxes_;
}

void ClearSceneTable() {
    for (int id = 0; id < SCENE_TABLE_SIZE; ++id) SetSceneFunction(id, nullptr);
}

}  // namespace session
