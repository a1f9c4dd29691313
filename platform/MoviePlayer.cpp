#include "platform/MoviePlayer.h"

MoviePlayer::~MoviePlayer() {
    Close();
}

int MoviePlayer::Open(const std::string& path, MovieRenderer::FrameCallback callback) {
    auto built = std::make_unique<MovieGraph>();
    built->renderer = MovieRenderer::Create();
    if (!built->renderer) return kGraphFailed;
    if (built->decoder.Open(path, *built->renderer) != compat::movie::OpenResult::Ok) return kGraphFailed;
    duration = built->decoder.Duration();
    renderer = built->renderer.get();
    graph = std::move(built);
    state = kOpen;
    renderer->frameCallback = callback;
    return kOpenOk;
}

void MoviePlayer::Close() {
    if (!graph) return;
    if (state != kStopped) Stop();
    renderer = nullptr;
    graph.reset();
}

void MoviePlayer::Run() {
    if (!graph) return;
    graph->decoder.Run();
    state = kRunning;
}

void MoviePlayer::Pause() {
    if (!graph) return;
    graph->decoder.Pause();
    state = kPaused;
}

void MoviePlayer::Stop() {
    if (!graph) return;
    graph->decoder.Stop();
    state = kStopped;
}

int MoviePlayer::IsFinished() const {
    if (!graph) return 0;
    // Guard: a stream that has ended is finished whatever its stated length says.
    if (graph->decoder.AtEnd()) return 1;
    double position = 0.0;
    if (graph->decoder.Position(position) && duration - position >= 0.5) return 0;
    return 1;
}
