/*
 * Drives the decoder of one movie and records what it was last told to do. Until Open succeeds,
 * and again after Close, the graph is null and the controls do nothing.
 */
#include "platform/MoviePlayer.h"

MoviePlayer::~MoviePlayer() {
    Close();
}

// Builds into a local graph, so a failure frees it and leaves the members untouched.
int MoviePlayer::Open(const std::string& path, MovieRenderer::FrameCallback callback) {
    auto built = std::make_unique<MovieGraph>();
    built->renderer = MovieRenderer::Create();
    if (!built->renderer) return GRAPH_FAILED;
    if (built->decoder.Open(path, *built->renderer) != compat::movie::OpenResult::OK) return GRAPH_FAILED;
    duration = built->decoder.Duration();
    renderer = built->renderer.get();
    graph = std::move(built);
    state = STATE_OPEN;
    renderer->frameCallback = callback;
    return OPEN_OK;
}

void MoviePlayer::Close() {
    if (!graph) return;
    if (state != STATE_STOPPED) Stop();
    renderer = nullptr;
    graph.reset();
}

void MoviePlayer::Run() {
    if (!graph) return;
    graph->decoder.Run();
    state = STATE_RUNNING;
}

void MoviePlayer::Pause() {
    if (!graph) return;
    graph->decoder.Pause();
    state = STATE_PAUSED;
}

void MoviePlayer::Stop() {
    if (!graph) return;
    graph->decoder.Stop();
    state = STATE_STOPPED;
}

int MoviePlayer::IsFinished() const {
    if (!graph) return 0;
    // Guard: a stream that has ended is finished whatever its stated length says.
    if (graph->decoder.AtEnd()) return 1;
    // With a duration of 60.0, position 59.4 leaves 0.6 and plays on, 59.6 leaves 0.4 and counts
    // as finished. An unreadable position counts as finished too.
    double position = 0.0;
    if (graph->decoder.Position(position) && duration - position >= 0.5) return 0;
    return 1;
}
