#pragma once
// A movie decoder over FFmpeg. It reads a file on a streaming thread of its
// own, converts every picture to the pixel format its frame sink accepted,
// hands each frame to the sink on that thread at the frame's time, and plays
// the movie's sound on an audio output of its own. Time is a playback clock
// that stands still while paused.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "compat/movie/audio_output.h"
#include "compat/movie/playback_clock.h"

struct AVCodecContext;
struct AVFrame;

namespace compat::movie {

struct PacketQueue;

enum class PixelFormat { RGB565, RGB555, RGB24, RGB32 };
int BitsPerPixel(PixelFormat format);

enum class StreamKind { VIDEO, AUDIO };

// What the decoder offers its sink for the picture stream.
struct MediaType {
    StreamKind kind = StreamKind::VIDEO;
    PixelFormat format = PixelFormat::RGB565;
    int bitsPerPixel = 16;
    int width = 0;
    // Positive: rows are stored bottom-up, the first stored row is the picture's last.
    int height = 0;
    double framesPerSecond = 0.0;

    // Bytes of one stored row: width x bytes per pixel, rounded up to 4.
    int RowBytes() const;
};

// One decoded picture in the accepted media type.
struct Frame {
    const uint8_t* data = nullptr;
    size_t size = 0;
    double time = 0.0;  // seconds from the start of the movie
};

// The receiver of the pictures. The type calls come on the thread that opens the
// decoder, RenderFrame and EndOfStream on the streaming thread.
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    virtual bool CheckMediaType(const MediaType& type) = 0;
    virtual bool SetMediaType(const MediaType& type) = 0;
    virtual void RenderFrame(const Frame& frame) = 0;
    // After the last frame; no frame follows.
    virtual void EndOfStream() {}
    // The decoder lets go of the sink: no call follows.
    virtual void BreakConnect() {}
};

struct DecoderOptions {
    // false: frames follow one another as fast as they decode (for measurements).
    bool paced = true;
    bool sound = true;
};

enum class OpenResult { OK, FILE_NOT_OPENED, NO_VIDEO, VIDEO_NOT_DECODABLE, NO_ACCEPTED_TYPE };

class MovieDecoder {
  public:
    explicit MovieDecoder(DecoderOptions options = {});
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // Opens the file and connects its picture stream to the sink. The sink must
    // outlive the decoder or the next Close.
    OpenResult Open(const std::string& path, FrameSink& sink);
    // Stops, lets go of the sink and closes the file.
    void Close();

    void Run();
    void Pause();
    // Returns only after the streaming thread has left the sink for good; a
    // stopped movie does not run again.
    void Stop();

    bool IsOpen() const { return state_ != nullptr; }
    // Seconds; 0 when unknown.
    double Duration() const;
    // Seconds from the start; false when nothing is open.
    bool Position(double& seconds) const;
    // The stream has ended: every frame has been handed over.
    bool AtEnd() const { return atEnd_.load(); }
    bool HasSound() const;
    const MediaType& VideoType() const { return videoType_; }
    int FramesDelivered() const { return framesDelivered_.load(); }

  private:
    struct State;

    void StreamLoop();
    bool ReadFor(int streamIndex);
    bool NextFrame(AVCodecContext* codec, int streamIndex, PacketQueue& queue, AVFrame* out);
    double FrameTime(const AVFrame* frame, int streamIndex) const;
    bool DeliverPicture(double time);
    bool DeliverSound(double time);
    void Preroll();
    bool IsPrerolled();
    bool WaitForMediaTime(double seconds);
    bool StopRequested();

    DecoderOptions options_;
    std::unique_ptr<State> state_;
    FrameSink* sink_ = nullptr;
    MediaType videoType_;
    AudioOutput audio_;
    PlaybackClock clock_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopRequested_ = false;
    bool stopped_ = false;
    bool running_ = false;    // asked to run rather than to pause
    bool prerolled_ = false;  // the first picture is ready; the clock may run
    std::thread thread_;

    std::atomic<bool> atEnd_{false};
    std::atomic<int> framesDelivered_{0};
    std::atomic<double> lastFrameTime_{0.0};
};

}  // namespace compat::movie
