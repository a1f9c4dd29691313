// Movie playback: a fighter's movie frame plays a file full screen with its own
// sound; the game's sound device is closed meanwhile and its sounds come back after.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

class MoviePlayer;

// Where every frame is shown: the whole screen.
struct MovieRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The player of the loaded movie; null when none.
extern MoviePlayer* g_moviePlayer;
// 1 while a player exists; quitting and closing the window are refused meanwhile.
extern int g_movieLoaded;
// 1 from the start of a movie until it is stopped; the frame loop then runs only its movie step.
extern int g_moviePlaying;
// 1 when the movie should end: set near its end by the streaming thread and by StopMovie;
// the frame loop then ends the movie and clears it. Written by both threads.
extern std::atomic<int> g_movieEnded;
// 0 normal, 1 just started (the first frame pauses), 2 paused after the first frame.
// Written by both threads.
extern std::atomic<int> g_movieStartState;
// The clock reading at which ResumeMovieTick acts next.
extern uint32_t g_movieTick;
extern MovieRect g_movieDestination;

// Resets the movie globals (the screen's set-up calls it).
void InitMovie();
// Plays the movie `path` (relative to the program folder) after closing the sound device. Returns 1.
int PlayMovie(const std::string& path);
// Stops, closes and deletes the player of the loaded movie.
void StopMovie();
// StopMovie, then every sound back into its slot.
void EndMovie();
// Every 700 ms while a movie is loaded: runs it again (the first frame holds it).
void ResumeMovieTick();
// Runs the loaded movie and marks it just started.
void StartMovie();
// Called for every frame on the streaming thread. Returns 1.
int MovieFrameCallback();
