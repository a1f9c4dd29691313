/*
 * Makes small MPEG-1 movies with FFmpeg's encoders for the tests to play. CachedMovie looks in the
 * working directory for a file named after the recipe and has WriteMovie create it when it is
 * missing. WriteMovie opens the encoders, writes the header, sends sound and pictures in turn,
 * drains both encoders and ends with the trailer; FFmpeg needs that order. Each picture is four
 * coloured quadrants and the sound is a 440 Hz tone, so a test can compare decoded pixels with
 * QUADRANTS through FromRgb565 and Near.
 */
#include "tests/compat_movie/movie_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace movie_fixture {

namespace {

struct Yuv {
    uint8_t y, u, v;
};

// Maps full-range RGB to the narrower range of video: white gives 16 + 0.859 * 255 = 235, black
// 16, and any grey leaves u and v at 128.
Yuv ToYuv(Rgb c) {
    double y = 16 + 0.257 * c.r + 0.504 * c.g + 0.098 * c.b;
    double u = 128 - 0.148 * c.r - 0.291 * c.g + 0.439 * c.b;
    double v = 128 + 0.439 * c.r - 0.368 * c.g - 0.071 * c.b;
    return {static_cast<uint8_t>(std::lround(y)), static_cast<uint8_t>(std::lround(u)),
            static_cast<uint8_t>(std::lround(v))};
}

// Counts 0 and 1 along the top, 2 and 3 along the bottom; in a 320x240 picture x = 160 is already
// right and y = 120 already bottom.
int Quadrant(int x, int y, int width, int height) {
    return (y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0);
}

// Faint noise that changes every picture gives the frames the size of a real movie's.
void PaintPicture(AVFrame* frame, int index, bool still) {
    uint32_t seed = 12345u + static_cast<uint32_t>(index) * 7919u;
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x) {
            seed = seed * 214013u + 2531011u;
            // Three bits less 4 give noise from -4 to 3; without it all the pictures are alike.
            int noise = still ? 0 : static_cast<int>((seed >> 16) & 7) - 4;
            int luma = ToYuv(QUADRANTS[Quadrant(x, y, frame->width, frame->height)]).y + noise;
            frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>(std::clamp(luma, 16, 235));
        }
    // The colour planes have half the width and height, so each sample stands for a 2x2 block and
    // takes the colour of its top-left pixel.
    for (int y = 0; y < frame->height / 2; ++y)
        for (int x = 0; x < frame->width / 2; ++x) {
            Yuv c = ToYuv(QUADRANTS[Quadrant(2 * x, 2 * y, frame->width, frame->height)]);
            frame->data[1][y * frame->linesize[1] + x] = c.u;
            frame->data[2][y * frame->linesize[2] + x] = c.v;
        }
}

// Owns the FFmpeg objects, so WriteMovie can return early at any step. Pointers not yet set are
// null, which the free functions accept; the streams belong to format and go with it.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool headerWritten = false;

    ~Writer() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format != nullptr) {
            if (format->pb != nullptr) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Passes one frame to the encoder and writes whatever packets come out, which may be none or
    // several. A null input tells the encoder to give up the frames it holds back.
    bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* input) {
        if (avcodec_send_frame(codec, input) < 0) return false;
        for (;;) {
            int got = avcodec_receive_packet(codec, packet);
            // The encoder wants more input, or is fully drained: neither is a failure.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            // The muxer may have changed the stream's time base when the header was written, so
            // encoder ticks are converted.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

bool Fail(std::string* reason, const char* text) {
    if (reason != nullptr) *reason = text;
    return false;
}

}  // namespace

bool WriteMovie(const std::string& path, const MovieRecipe& recipe, std::string* reason) {
    av_log_set_level(AV_LOG_FATAL);
    Writer w;
    if (avformat_alloc_output_context2(&w.format, nullptr, "mpeg", path.c_str()) < 0)
        return Fail(reason, "no mpeg muxer");
    const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    if (videoCodec == nullptr) return Fail(reason, "no MPEG-1 encoder");
    w.videoStream = avformat_new_stream(w.format, nullptr);
    w.video = avcodec_alloc_context3(videoCodec);
    w.video->width = recipe.width;
    w.video->height = recipe.height;
    w.video->time_base = {1, recipe.framesPerSecond};
    w.video->framerate = {recipe.framesPerSecond, 1};
    w.video->pix_fmt = AV_PIX_FMT_YUV420P;
    w.video->gop_size = 12;
    w.video->max_b_frames = recipe.bFrames;
    w.video->flags |= AV_CODEC_FLAG_QSCALE;
    w.video->global_quality = FF_QP2LAMBDA * 3;
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.video, videoCodec, nullptr) < 0) return Fail(reason, "video encoder refused");
    avcodec_parameters_from_context(w.videoStream->codecpar, w.video);
    w.videoStream->time_base = w.video->time_base;

    if (recipe.sound) {
        const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_MP2);
        if (audioCodec == nullptr) return Fail(reason, "no MP2 encoder");
        w.audioStream = avformat_new_stream(w.format, nullptr);
        w.audio = avcodec_alloc_context3(audioCodec);
        w.audio->sample_rate = 44100;
        w.audio->sample_fmt = AV_SAMPLE_FMT_S16;
        w.audio->bit_rate = 128000;
        av_channel_layout_default(&w.audio->ch_layout, 2);
        w.audio->time_base = {1, 44100};
        if (avcodec_open2(w.audio, audioCodec, nullptr) < 0) return Fail(reason, "audio encoder refused");
        avcodec_parameters_from_context(w.audioStream->codecpar, w.audio);
        w.audioStream->time_base = w.audio->time_base;
    }

    // Opened after the encoders, so a refused encoder leaves no file behind.
    if (avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return Fail(reason, "cannot create file");
    if (avformat_write_header(w.format, nullptr) < 0) return Fail(reason, "header refused");
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();

    AVFrame* picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = recipe.width;
    picture->height = recipe.height;
    bool ok = av_frame_get_buffer(picture, 0) >= 0;

    AVFrame* sound = nullptr;
    if (ok && recipe.sound) {
        sound = av_frame_alloc();
        sound->format = AV_SAMPLE_FMT_S16;
        sound->nb_samples = w.audio->frame_size;
        av_channel_layout_copy(&sound->ch_layout, &w.audio->ch_layout);
        sound->sample_rate = 44100;
        ok = av_frame_get_buffer(sound, 0) >= 0;
    }

    int64_t soundSamples = 0;
    // Sound goes out in whole encoder blocks, so it can run past this: with 1152 samples a block,
    // 44100 take 39 blocks.
    const int64_t totalSamples = recipe.soundSeconds > 0.0
                                     ? static_cast<int64_t>(recipe.soundSeconds * 44100)
                                     : static_cast<int64_t>(recipe.frames) * 44100 / recipe.framesPerSecond;
    auto WriteSound = [&] {
        // The encoder may still hold the last buffer; making the frame writable can replace it, so
        // the sample pointer is fetched afterwards.
        if (av_frame_make_writable(sound) < 0) return false;
        auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
        for (int n = 0; n < sound->nb_samples; ++n) {
            auto value = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * (soundSamples + n) / 44100.0));
            samples[2 * n] = value;
            samples[2 * n + 1] = value;
        }
        sound->pts = soundSamples;
        soundSamples += sound->nb_samples;
        return w.Send(w.audio, w.audioStream, sound);
    };
    // At 25 frames per second picture 0 ends at sample 1764, so two blocks of 1152 go ahead of it.
    // Cross-multiplying keeps the comparison in whole numbers.
    for (int i = 0; ok && i < recipe.frames; ++i) {
        // Sound up to the end of this picture, so the streams interleave.
        while (ok && sound != nullptr && soundSamples < totalSamples &&
               soundSamples * recipe.framesPerSecond < static_cast<int64_t>(i + 1) * 44100)
            ok = WriteSound();
        ok = ok && av_frame_make_writable(picture) >= 0;
        if (ok) PaintPicture(picture, i, recipe.still);
        picture->pts = i;
        ok = ok && w.Send(w.video, w.videoStream, picture);
    }
    // Null draws out pictures still held in the encoder; any sound left over is then written
    // before its own flush.
    ok = ok && w.Send(w.video, w.videoStream, nullptr);
    while (ok && sound != nullptr && soundSamples < totalSamples) ok = WriteSound();
    if (ok && sound != nullptr) ok = w.Send(w.audio, w.audioStream, nullptr);
    // Writer does not own these two, so the steps above record failure in ok instead of returning.
    av_frame_free(&picture);
    av_frame_free(&sound);
    if (!ok) return Fail(reason, "encoding failed");
    if (av_write_trailer(w.format) < 0) return Fail(reason, "trailer refused");
    return true;
}

std::string CachedMovie(const MovieRecipe& recipe) {
    // Everything in the recipe that shapes the file must be in the name, or an old file would be
    // taken for a new recipe. An example is movie_320x240_50f_25fps_still_b1.mpg.
    std::string name =
        "movie_" + std::to_string(recipe.width) + "x" + std::to_string(recipe.height) + "_" +
        std::to_string(recipe.frames) + "f_" + std::to_string(recipe.framesPerSecond) + "fps" +
        (recipe.sound ? "_sound" + std::to_string(static_cast<int>(recipe.soundSeconds * 1000)) : "") +
        (recipe.still ? "_still" : "") + (recipe.bFrames > 0 ? "_b" + std::to_string(recipe.bFrames) : "") + ".mpg";
    std::error_code error;
    if (std::filesystem::exists(name, error)) return name;
    // Written under a name of this process and then renamed, so parallel test programs do not find
    // a half-written movie.
    std::string temporary = name + "." + std::to_string(getpid()) + ".part";
    if (!WriteMovie(temporary, recipe)) {
        std::filesystem::remove(temporary, error);
        return {};
    }
    std::filesystem::rename(temporary, name, error);
    return error ? std::string() : name;
}

std::string TempPath(const std::string& name) {
    static int counter = 0;
    auto folder = std::filesystem::temp_directory_path();
    // The process id and the counter keep names apart between processes and between calls.
    return (folder / ("kyv_movie_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" + name))
        .string();
}

Rgb FromRgb565(uint16_t pixel) {
    int r = (pixel >> 11) & 31, g = (pixel >> 5) & 63, b = pixel & 31;
    return {r * 255 / 31, g * 255 / 63, b * 255 / 31};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    // Compared colour by colour, limit included, since lossy coding does not return the exact
    // values.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace movie_fixture
