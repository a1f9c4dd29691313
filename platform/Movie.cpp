#include "platform/Movie.h"

#include <mutex>
#include <optional>

#include "compat/system/clock.h"
#include "compat/system/paths.h"
#include "platform/BasePath.h"
#include "platform/Display.h"
#include "platform/MoviePlayer.h"
#include "platform/SoundTable.h"

MoviePlayer* g_moviePlayer = nullptr;
int g_movieLoaded = 0;
int g_moviePlaying = 0;
// Guard: both flags are written by the streaming thread and the main thread; as
// plain ints that was a data race.
std::atomic<int> g_movieEnded{1};
std::atomic<int> g_movieStartState{0};
uint32_t g_movieTick = 0;
MovieRect g_movieDestination;

namespace {

constexpr uint32_t RESUME_INTERVAL_MS = 700;

}  // namespace

void InitMovie() {
    g_moviePlayer = nullptr;
    g_movieLoaded = 0;
    g_movieEnded = 1;
    g_moviePlaying = 0;
    g_movieStartState = 0;
    g_movieDestination = {0, 0, g_screenWidth, g_screenHeight};
    g_movieTick = compat::system::NowMs();
}

int PlayMovie(const std::string& path) {
    if (g_movieLoaded) StopMovie();
    ShutdownSound();
    std::string fullPath = GetBasePath() + path;
    g_moviePlayer = new MoviePlayer();
    g_movieLoaded = 1;
    g_moviePlaying = 1;
    std::optional<std::filesystem::path> file = compat::system::ResolvePath(fullPath);
    // Guard: the renderer always draws into the display's own back buffer. Asking
    // for a back buffer attached to the visible screen (full screen with a 3-D
    // device) failed on every display, and no movie played there.
    int opened = file ? g_moviePlayer->Open(file->string(), MovieFrameCallback) : MoviePlayer::GRAPH_FAILED;
    // Guard: a movie that cannot be opened would leave the game in its movie state
    // with its sound closed until the players skipped it; it ends at the next frame.
    if (opened != MoviePlayer::OPEN_OK) g_movieEnded = 1;
    StartMovie();
    return 1;
}

void StartMovie() {
    if (!g_movieLoaded) return;
    // Guard: marked before it runs; marked after, a first frame that came quickly found
    // the movie not yet "just started" and was not held.
    g_movieStartState = 1;
    g_moviePlayer->Run();
}

void StopMovie() {
    if (!g_movieLoaded) return;
    g_moviePlayer->Stop();
    g_moviePlayer->Close();
    delete g_moviePlayer;
    g_moviePlayer = nullptr;
    g_movieLoaded = 0;
    // Kept on purpose: the end flag goes up again, so after a skip the frame loop
    // ends the movie once more; EndMovie is safe to repeat.
    g_movieEnded = 1;
    g_moviePlaying = 0;
    g_movieStartState = 0;
}

void EndMovie() {
    StopMovie();
    ReloadSounds();
}

void ResumeMovieTick() {
    uint32_t now = compat::system::NowMs();
    // Guard: "now above the tick" as plain numbers failed across the clock's wrap: a tick
    // set just before it was never passed (the movie stayed held for 49 days) and one set
    // just after it was passed at once. The tick is only ever now or 700 ms ahead, so it
    // is still to come exactly when it lies at most that far ahead.
    if (static_cast<uint32_t>(g_movieTick - now) <= RESUME_INTERVAL_MS) return;
    if (g_movieLoaded) {
        g_moviePlayer->Run();
        g_movieStartState = 0;
        // Guard: clearing an end flag the streaming thread has just set (or that a
        // movie which never opened got at once) would leave the game in its movie state.
        // The frame callback runs under the renderer's lock, so holding it here keeps
        // the callback from setting the flag between the test and the clear.
        if (MovieRenderer* renderer = g_moviePlayer->renderer) {
            std::lock_guard guard(renderer->lock);
            if (!g_moviePlayer->IsFinished()) g_movieEnded = 0;
        }
    }
    g_movieTick = now + RESUME_INTERVAL_MS;
}

int MovieFrameCallback() {
    int justStarted = 1;
    if (g_movieStartState.compare_exchange_strong(justStarted, 2)) g_moviePlayer->Pause();
    if (g_movieEnded == 0 && g_moviePlayer->IsFinished()) g_movieEnded = 1;
    return 1;
}
