// The player of one movie: the decoder with the game's renderer connected to it.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "compat/movie/decoder.h"
#include "platform/MovieRenderer.h"

// The decoder and the renderer it feeds; the decoder goes first, as it holds the renderer.
struct MovieGraph {
    std::unique_ptr<MovieRenderer> renderer;
    compat::movie::MovieDecoder decoder;
};

class MoviePlayer {
  public:
    enum State { STATE_NONE = 0, STATE_OPEN = 1, STATE_RUNNING = 2, STATE_STOPPED = 3, STATE_PAUSED = 4 };
    enum OpenResult { OPEN_OK = 0, GRAPH_FAILED = -2 };

    MoviePlayer() = default;
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Builds the graph for the file (a real path) with the game's renderer.
    int Open(const std::string& path, MovieRenderer::FrameCallback callback);
    // Stops unless stopped and lets the graph go.
    void Close();
    void Run();
    void Pause();
    // Returns only after the streaming thread has left the renderer.
    void Stop();
    // 1 when less than half a second of the movie remains.
    int IsFinished() const;

    // Written by the streaming thread too (the first frame pauses).
    std::atomic<int> state{STATE_NONE};
    double duration = 0.0;
    std::unique_ptr<MovieGraph> graph;
    MovieRenderer* renderer = nullptr;  // owned by the graph
};
