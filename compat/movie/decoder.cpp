#include "compat/movie/decoder.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "compat/system/regular_file.h"

namespace compat::movie {

namespace {

// Pictures larger than this are refused rather than allocated.
constexpr int MAX_PICTURE_SIDE = 8192;
// Sound is queued this far ahead of the clock so the output never runs dry.
constexpr double SOUND_LEAD = 0.3;
// A damaged or oddly interleaved file cannot make the read-ahead grow without bound.
constexpr size_t MAX_QUEUED_PACKETS = 2048;

AVPixelFormat FfmpegFormat(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGB565:
            return AV_PIX_FMT_RGB565LE;
        case PixelFormat::RGB555:
            return AV_PIX_FMT_RGB555LE;
        case PixelFormat::RGB24:
            return AV_PIX_FMT_BGR24;
        case PixelFormat::RGB32:
            return AV_PIX_FMT_BGR0;
    }
    return AV_PIX_FMT_NONE;
}

double Seconds(int64_t value, AVRational base) {
    return value * av_q2d(base);
}

}  // namespace

int BitsPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGB565:
        case PixelFormat::RGB555:
            return 16;
        case PixelFormat::RGB24:
            return 24;
        case PixelFormat::RGB32:
            return 32;
    }
    return 0;
}

int MediaType::RowBytes() const {
    return (width * (bitsPerPixel / 8) + 3) & ~3;
}

// Packets read ahead for one stream: a file interleaves its streams loosely, so
// the picture and the sound are read apart and each is served at its own time.
struct PacketQueue {
    std::deque<AVPacket*> packets;
    bool flushed = false;
    bool done = false;

    ~PacketQueue() { Clear(); }
    void Clear() {
        for (AVPacket* p : packets) av_packet_free(&p);
        packets.clear();
    }
};

struct MovieDecoder::State {
    AVFormatContext* format = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    double startTime = 0.0;
    double duration = 0.0;
    std::vector<uint8_t> frameBuffer;
    std::vector<int16_t> soundBuffer;
    PacketQueue videoPackets;
    PacketQueue audioPackets;
    bool endOfFile = false;
    double lastVideoTime = -1.0;

    ~State() {
        videoPackets.Clear();
        audioPackets.Clear();
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&picture);
        av_frame_free(&sound);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
    }
};

namespace {

AVCodecContext* OpenCodec(AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr) return nullptr;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    context->pkt_timebase = stream->time_base;
    return context;
}

// Where one stream's packets end. A picture that is shown after later ones were decoded (the
// next picture a B-frame refers to) often comes without a presentation time; its decoding
// time then tells it, shifted by the stream's reordering delay, which is what the first
// picture shows (its presentation time less its decoding time, the earliest of each).
struct StreamEnd {
    double firstPts = std::numeric_limits<double>::infinity();
    double firstDts = std::numeric_limits<double>::infinity();
    double ptsEnd = -std::numeric_limits<double>::infinity();
    double dtsEnd = -std::numeric_limits<double>::infinity();

    void Add(const AVPacket& packet, AVRational base) {
        const double length = Seconds(std::max<int64_t>(packet.duration, 0), base);
        if (packet.pts != AV_NOPTS_VALUE) {
            firstPts = std::min(firstPts, Seconds(packet.pts, base));
            ptsEnd = std::max(ptsEnd, Seconds(packet.pts, base) + length);
        }
        if (packet.dts != AV_NOPTS_VALUE) {
            firstDts = std::min(firstDts, Seconds(packet.dts, base));
            dtsEnd = std::max(dtsEnd, Seconds(packet.dts, base) + length);
        }
    }

    double End() const {
        // Reordering holds back a few pictures; a damaged first time stamp cannot stretch the movie.
        constexpr double MAX_REORDER_DELAY = 1.0;
        double delay = std::isfinite(firstPts) && std::isfinite(firstDts) ? firstPts - firstDts : 0.0;
        if (delay < 0.0 || delay > MAX_REORDER_DELAY) delay = 0.0;
        return std::max(ptsEnd, dtsEnd + delay);
    }
};

// The latest end of the picture and sound packets in the file, in seconds. Read from a context
// of its own (the url the main open used), so the one that plays starts untouched. Nothing
// when no packet carries a time.
std::optional<double> MeasureStreamEnd(const std::string& url) {
    AVFormatContext* scan = nullptr;
    if (avformat_open_input(&scan, url.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    std::vector<StreamEnd> streams;
    AVPacket* packet = av_packet_alloc();
    while (packet != nullptr && av_read_frame(scan, packet) >= 0) {
        const AVStream* stream = scan->streams[packet->stream_index];
        const AVMediaType kind = stream->codecpar->codec_type;
        if (kind == AVMEDIA_TYPE_VIDEO || kind == AVMEDIA_TYPE_AUDIO) {
            // A program stream finds its streams as it reads, so the list grows as they appear.
            if (streams.size() <= static_cast<size_t>(packet->stream_index))
                streams.resize(static_cast<size_t>(packet->stream_index) + 1);
            streams[static_cast<size_t>(packet->stream_index)].Add(*packet, stream->time_base);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&scan);
    std::optional<double> end;
    for (const StreamEnd& stream : streams) {
        const double streamEnd = stream.End();
        if (std::isfinite(streamEnd) && (!end || streamEnd > *end)) end = streamEnd;
    }
    return end;
}

}  // namespace

MovieDecoder::MovieDecoder(DecoderOptions options) : options_(options) {}

MovieDecoder::~MovieDecoder() {
    Close();
}

OpenResult MovieDecoder::Open(const std::string& path, FrameSink& sink) {
    Close();
    av_log_set_level(AV_LOG_FATAL);
    auto state = std::make_unique<State>();
    // Guard: FFmpeg's own open waits on a FIFO for a writer and reads a device
    // as a stream, so only a regular file is handed to it; the "file:" prefix
    // keeps a name such as "concat:..." from being taken for another protocol.
    if (!compat::system::IsRegularFile(path.c_str())) return OpenResult::FILE_NOT_OPENED;
    const std::string url = "file:" + path;
    if (avformat_open_input(&state->format, url.c_str(), nullptr, nullptr) < 0)
        return OpenResult::FILE_NOT_OPENED;
    if (avformat_find_stream_info(state->format, nullptr) < 0) return OpenResult::FILE_NOT_OPENED;

    state->videoIndex = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (state->videoIndex < 0) return OpenResult::NO_VIDEO;
    AVStream* videoStream = state->format->streams[state->videoIndex];
    state->video = OpenCodec(videoStream);
    if (state->video == nullptr) return OpenResult::VIDEO_NOT_DECODABLE;
    int width = state->video->width;
    int height = state->video->height;
    if (width <= 0 || height <= 0 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE)
        return OpenResult::VIDEO_NOT_DECODABLE;

    if (state->format->start_time != AV_NOPTS_VALUE)
        state->startTime = Seconds(state->format->start_time, AV_TIME_BASE_Q);
    if (state->format->duration > 0)
        state->duration = Seconds(state->format->duration, AV_TIME_BASE_Q);
    else if (videoStream->duration > 0)
        state->duration = Seconds(videoStream->duration, videoStream->time_base);
    // A container without a stated length (an MPEG program stream) only estimates it from the
    // time stamps near its end, which several pictures in one packet share: the estimate falls
    // frames short and the movie would end early. The packets themselves tell the end.
    if (state->format->duration_estimation_method != AVFMT_DURATION_FROM_STREAM) {
        if (auto end = MeasureStreamEnd(url); end && *end > state->startTime)
            state->duration = *end - state->startTime;
    }

    MediaType offered;
    offered.kind = StreamKind::VIDEO;
    offered.width = width;
    offered.height = height;
    AVRational rate = av_guess_frame_rate(state->format, videoStream, nullptr);
    offered.framesPerSecond = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    bool connected = false;
    for (PixelFormat format :
         {PixelFormat::RGB565, PixelFormat::RGB555, PixelFormat::RGB24, PixelFormat::RGB32}) {
        offered.format = format;
        offered.bitsPerPixel = BitsPerPixel(format);
        if (!sink.CheckMediaType(offered)) continue;
        if (!sink.SetMediaType(offered)) break;
        connected = true;
        break;
    }
    if (!connected) return OpenResult::NO_ACCEPTED_TYPE;
    videoType_ = offered;
    state->frameBuffer.assign(static_cast<size_t>(offered.RowBytes()) * height, 0);

    state->picture = av_frame_alloc();
    state->sound = av_frame_alloc();
    if (state->picture == nullptr || state->sound == nullptr) {
        sink.BreakConnect();
        return OpenResult::FILE_NOT_OPENED;
    }

    // The sound is optional: a movie whose sound cannot be played plays silently.
    int audioIndex = options_.sound ? av_find_best_stream(state->format, AVMEDIA_TYPE_AUDIO, -1,
                                                          state->videoIndex, nullptr, 0)
                                    : -1;
    if (audioIndex >= 0) {
        state->audio = OpenCodec(state->format->streams[audioIndex]);
        if (state->audio != nullptr && state->audio->sample_rate > 0 &&
            state->audio->ch_layout.nb_channels > 0) {
            int channels = std::min(state->audio->ch_layout.nb_channels, 2);
            AVChannelLayout outLayout;
            av_channel_layout_default(&outLayout, channels);
            int made = swr_alloc_set_opts2(&state->resampler, &outLayout, AV_SAMPLE_FMT_S16,
                                           state->audio->sample_rate, &state->audio->ch_layout,
                                           state->audio->sample_fmt, state->audio->sample_rate, 0, nullptr);
            av_channel_layout_uninit(&outLayout);
            if (made >= 0 && swr_init(state->resampler) >= 0 &&
                audio_.Open(state->audio->sample_rate, channels)) {
                state->audioIndex = audioIndex;
            }
        }
        if (state->audioIndex < 0) {
            swr_free(&state->resampler);
            avcodec_free_context(&state->audio);
        }
    }

    sink_ = &sink;
    state_ = std::move(state);
    stopRequested_ = false;
    stopped_ = false;
    running_ = false;
    prerolled_ = false;
    atEnd_ = false;
    framesDelivered_ = 0;
    lastFrameTime_ = 0.0;
    clock_.Reset();
    return OpenResult::OK;
}

void MovieDecoder::Close() {
    if (!state_) return;
    Stop();
    if (sink_ != nullptr) sink_->BreakConnect();
    sink_ = nullptr;
    audio_.Close();
    state_.reset();
}

void MovieDecoder::Run() {
    if (!state_) return;
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    running_ = true;
    // Until the first picture is ready the clock waits, so a slow start costs no frames.
    if (prerolled_) {
        clock_.Start();
        audio_.SetPaused(false);
    }
    if (!thread_.joinable()) thread_ = std::thread(&MovieDecoder::StreamLoop, this);
    wake_.notify_all();
}

void MovieDecoder::Pause() {
    if (!state_) return;
    std::lock_guard lock(mutex_);
    running_ = false;
    clock_.Pause();
    audio_.SetPaused(true);
    wake_.notify_all();
}

void MovieDecoder::Stop() {
    if (!state_) return;
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
        stopped_ = true;
        clock_.Pause();
        wake_.notify_all();
    }
    // A stop from inside the sink cannot wait for itself; the loop ends on its own.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    audio_.SetPaused(true);
    audio_.Clear();
}

double MovieDecoder::Duration() const {
    return state_ ? state_->duration : 0.0;
}

bool MovieDecoder::Position(double& seconds) const {
    if (!state_) return false;
    double now = options_.paced ? clock_.Now() : lastFrameTime_.load();
    if (state_->duration > 0.0) now = std::min(now, state_->duration);
    seconds = std::max(now, 0.0);
    return true;
}

bool MovieDecoder::HasSound() const {
    return state_ && state_->audioIndex >= 0;
}

bool MovieDecoder::StopRequested() {
    std::lock_guard lock(mutex_);
    return stopRequested_;
}

void MovieDecoder::Preroll() {
    std::lock_guard lock(mutex_);
    if (prerolled_) return;
    prerolled_ = true;
    if (running_) {
        clock_.Start();
        audio_.SetPaused(false);
    }
}

bool MovieDecoder::IsPrerolled() {
    std::lock_guard lock(mutex_);
    return prerolled_;
}

bool MovieDecoder::WaitForMediaTime(double seconds) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopRequested_) return false;
        if (clock_.Running()) {
            if (!options_.paced || clock_.Now() >= seconds) return true;
            wake_.wait_until(lock, clock_.WhenReaches(seconds));
        } else {
            wake_.wait(lock);
        }
    }
}

bool MovieDecoder::ReadFor(int streamIndex) {
    State& s = *state_;
    while (!s.endOfFile) {
        AVPacket* packet = av_packet_alloc();
        if (packet == nullptr || av_read_frame(s.format, packet) < 0) {
            // The end of the file, or a file that cannot be read further.
            av_packet_free(&packet);
            s.endOfFile = true;
            break;
        }
        PacketQueue* queue = packet->stream_index == s.videoIndex   ? &s.videoPackets
                             : packet->stream_index == s.audioIndex ? &s.audioPackets
                                                                    : nullptr;
        if (queue == nullptr) {
            av_packet_free(&packet);
            continue;
        }
        if (queue->packets.size() >= MAX_QUEUED_PACKETS) {
            av_packet_free(&queue->packets.front());
            queue->packets.pop_front();
        }
        queue->packets.push_back(packet);
        if (packet->stream_index == streamIndex) return true;
    }
    return false;
}

bool MovieDecoder::NextFrame(AVCodecContext* codec, int streamIndex, PacketQueue& queue, AVFrame* out) {
    while (!queue.done) {
        int got = avcodec_receive_frame(codec, out);
        if (got >= 0) return true;
        if (got == AVERROR_EOF || (got != AVERROR(EAGAIN) && queue.flushed)) {
            queue.done = true;
            break;
        }
        if (queue.packets.empty() && !ReadFor(streamIndex)) {
            if (queue.flushed) {
                queue.done = true;
                break;
            }
            avcodec_send_packet(codec, nullptr);
            queue.flushed = true;
            continue;
        }
        AVPacket* packet = queue.packets.front();
        queue.packets.pop_front();
        avcodec_send_packet(codec, packet);  // a damaged packet is skipped
        av_packet_free(&packet);
    }
    return false;
}

double MovieDecoder::FrameTime(const AVFrame* frame, int streamIndex) const {
    const State& s = *state_;
    if (frame->best_effort_timestamp == AV_NOPTS_VALUE) return -1.0;
    return Seconds(frame->best_effort_timestamp, s.format->streams[streamIndex]->time_base) - s.startTime;
}

void MovieDecoder::StreamLoop() {
    State& s = *state_;
    bool havePicture = false;
    bool haveSound = false;
    double pictureTime = 0.0;
    double soundTime = 0.0;
    for (;;) {
        if (StopRequested()) return;
        if (!havePicture && NextFrame(s.video, s.videoIndex, s.videoPackets, s.picture)) {
            havePicture = true;
            pictureTime = FrameTime(s.picture, s.videoIndex);
            // Frames without a usable time follow the previous one at the frame rate.
            if (s.lastVideoTime >= 0.0 && pictureTime <= s.lastVideoTime) {
                double step = videoType_.framesPerSecond > 0.0 ? 1.0 / videoType_.framesPerSecond : 0.04;
                pictureTime = s.lastVideoTime + step;
            }
            pictureTime = std::max(pictureTime, 0.0);
        }
        if (s.audio != nullptr && !haveSound && NextFrame(s.audio, s.audioIndex, s.audioPackets, s.sound)) {
            haveSound = true;
            soundTime = FrameTime(s.sound, s.audioIndex);
        }
        if (!havePicture && !haveSound) break;
        bool ok;
        if (haveSound && (!havePicture || soundTime - SOUND_LEAD <= pictureTime)) {
            ok = DeliverSound(soundTime);
            haveSound = false;
        } else {
            ok = DeliverPicture(pictureTime);
            havePicture = false;
        }
        if (!ok) return;
    }
    if (StopRequested()) return;
    atEnd_ = true;
    sink_->EndOfStream();
}

bool MovieDecoder::DeliverPicture(double time) {
    State& s = *state_;
    AVFrame* picture = s.picture;
    s.scaler =
        sws_getCachedContext(s.scaler, picture->width, picture->height,
                             static_cast<AVPixelFormat>(picture->format), videoType_.width, videoType_.height,
                             FfmpegFormat(videoType_.format), SWS_BILINEAR, nullptr, nullptr, nullptr);
    bool converted = false;
    if (s.scaler != nullptr) {
        // Bottom-up: start at the last stored row and step backwards.
        int rowBytes = videoType_.RowBytes();
        uint8_t* lastRow = s.frameBuffer.data() + static_cast<size_t>(rowBytes) * (videoType_.height - 1);
        uint8_t* planes[4] = {lastRow, nullptr, nullptr, nullptr};
        int strides[4] = {-rowBytes, 0, 0, 0};
        converted =
            sws_scale(s.scaler, picture->data, picture->linesize, 0, picture->height, planes, strides) > 0;
    }
    av_frame_unref(picture);
    if (!converted) return true;  // a picture that cannot be converted is skipped
    Preroll();
    if (!WaitForMediaTime(time)) return false;
    s.lastVideoTime = time;
    lastFrameTime_ = time;
    Frame frame{s.frameBuffer.data(), s.frameBuffer.size(), time};
    sink_->RenderFrame(frame);
    ++framesDelivered_;
    return true;
}

bool MovieDecoder::DeliverSound(double time) {
    State& s = *state_;
    AVFrame* sound = s.sound;
    int capacity = swr_get_out_samples(s.resampler, sound->nb_samples);
    int frames = 0;
    if (capacity > 0) {
        s.soundBuffer.resize(static_cast<size_t>(capacity) * audio_.Channels());
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(s.soundBuffer.data())};
        frames = swr_convert(s.resampler, out, capacity, const_cast<const uint8_t**>(sound->extended_data),
                             sound->nb_samples);
    }
    av_frame_unref(sound);
    // Sound before the first picture waits in the paused output.
    bool ready = IsPrerolled() ? WaitForMediaTime(time - SOUND_LEAD) : !StopRequested();
    if (!ready) return false;
    if (frames > 0) audio_.Queue(s.soundBuffer.data(), static_cast<size_t>(frames));
    return true;
}

}  // namespace compat::movie
