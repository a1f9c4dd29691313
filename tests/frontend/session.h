#pragma once
// Headless sessions: the game's real start-up and frame loop, run frame by frame
// from a test. Time is driven (each frame lasts the frame time the test chose),
// input goes in through the input layer's virtual keys and joysticks, the picture
// can be captured at chosen frames, and the sounds played and the message boxes
// shown are recorded in order with the frame they happened in.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "compat/system/window.h"

namespace compat::input {
class VirtualJoystick;
}

namespace session {

// A picture as presented: RGB565 pixels, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;

    bool Empty() const { return pixels.empty(); }
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Frame 0 is the start-up; frames are counted from 1.
struct SoundPlayed {
    int frame = 0;
    std::string name;
    int looping = 0;
};

struct BoxShown {
    int frame = 0;
    std::string title;
    std::string text;
};

struct SessionOptions {
    // The folder the game is started in; empty: a fresh empty folder, removed afterwards.
    std::filesystem::path gameFolder;
    // How long each frame lasts on the driven clock.
    uint32_t frameMs = 16;
    // Virtual joysticks attached before the game opens its input devices.
    int joysticks = 0;
    // The random seed, set after the start-up has seeded from the time.
    uint32_t seed = 1;
    // Frames after which the presented picture is kept (see Captures).
    std::set<int> captureFrames;
    // Called at the end of every RunFrame, whether a frame ran or not: a check the test
    // makes after each frame, wherever the frame is run from.
    std::function<void()> afterEachFrame;
};

class HeadlessSession {
  public:
    // Starts the game in the game folder, as the program would.
    explicit HeadlessSession(SessionOptions options = {});
    // Ends the game if it still runs, and puts back the folder and the clock.
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Input for the frames that follow. A tap is released after the next frame.
    void Key(int keyNumber, bool down);
    void Tap(int keyNumber);
    // Taps the key for one frame, then lets one frame pass with it up, so that the next
    // press of the same key is a press again.
    void Press(int keyNumber);
    compat::input::VirtualJoystick& Joystick(int index);
    // A window event, as the desktop would send it (focus, close, move, keys).
    void Post(const compat::system::WindowEvent& event);

    // Time passing outside the frames (while the game is inactive, say).
    void AdvanceClock(uint32_t ms);
    // The length of the frames that follow.
    void SetFrameMs(uint32_t ms) { frameMs_ = ms; }
    uint32_t ClockMs() const { return now_; }

    // Lets the frame time pass, handles the waiting messages and runs one frame. False
    // when no frame ran: the game is inactive (it waited) or the loop has ended.
    bool RunFrame();
    // Up to `count` frames; stops early when one does not run. Returns the frames run.
    int RunFrames(int count);
    // Frames until `done` holds after one (true) or `limit` frames have run (false).
    bool RunUntil(const std::function<bool()>& done, int limit);
    // True once the quit message has ended the loop.
    bool Ended() const { return ended_; }
    int Frames() const { return frames_; }

    // The picture as last presented; empty when there is no screen.
    Picture Screen() const;
    bool WriteScreen(const std::filesystem::path& path) const;
    // The pictures after the frames of SessionOptions::captureFrames.
    const std::map<int, Picture>& Captures() const { return captures_; }

    const std::vector<SoundPlayed>& Sounds();
    // How many of the sounds played have `namePart` in their name (and, unless it is -1,
    // the loop flag `looping`).
    int Plays(const std::string& namePart, int looping = -1);
    const std::vector<BoxShown>& Boxes();

    const std::filesystem::path& GameFolder() const { return folder_; }

  private:
    // RunFrame without the test's check after it.
    bool RunOneFrame();
    void Collect();
    void EndIfRunning();

    SessionOptions options_;
    std::filesystem::path folder_;
    std::filesystem::path previousFolder_;
    bool ownFolder_ = false;
    std::vector<std::unique_ptr<compat::input::VirtualJoystick>> joysticks_;
    std::vector<int> tapped_;
    uint32_t frameMs_ = 16;
    uint32_t now_ = 0;
    int readsSinceMove_ = 0;
    bool ended_ = false;
    int frames_ = 0;
    std::map<int, Picture> captures_;
    std::vector<SoundPlayed> sounds_;
    std::vector<BoxShown> boxes_;
};

// Empties the game's scene table, so that a test registers only the scenes it runs.
void ClearSceneTable();

}  // namespace session
