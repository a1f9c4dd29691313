// The game's movie renderer: it takes the movie's pictures in the display's pixel
// format, keeps the current one in the movie surface and shows it full screen.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "compat/display/surface.h"
#include "compat/movie/decoder.h"

// The copy of the current movie frame; null while no renderer is connected.
extern std::unique_ptr<compat::display::Surface> g_movieSurface;

// The display's pixel format as the renderer compares it with a movie's.
struct MovieDisplayFormat {
    int depth = 16;
    uint32_t redMask = 0xF800;
    uint32_t greenMask = 0x07E0;
    uint32_t blueMask = 0x001F;
};

// What the renderer draws into and how it shows a frame; taken from the display
// when the renderer is made.
struct MovieDisplay {
    compat::display::Surface* backBuffer = nullptr;
    MovieDisplayFormat format;
    int screenWidth = 640;
    int screenHeight = 480;
    // Shows the back buffer (from the streaming thread the picture is handed to the main loop).
    void (*present)() = nullptr;
    // Restores lost surfaces.
    void (*restore)() = nullptr;
};

class MovieRenderer : public compat::movie::FrameSink {
  public:
    using FrameCallback = int (*)();

    // Null when there is no display to render into.
    static std::unique_ptr<MovieRenderer> Create();
    static std::unique_ptr<MovieRenderer> Create(const MovieDisplay& display);
    ~MovieRenderer() override;

    void BreakConnect() override;
    bool SetMediaType(const compat::movie::MediaType& type) override;
    // On the streaming thread, for every frame.
    void DoRenderSample(const compat::movie::Frame& frame);
    bool CheckMediaType(const compat::movie::MediaType& type) override;

    FrameCallback frameCallback = nullptr;
    compat::movie::MediaType inputType;
    // Guards the movie surface: its creation, and the copy and present of each frame.
    std::mutex lock;
    uint8_t redGreenShift = 0;
    MovieDisplay display;

  private:
    explicit MovieRenderer(const MovieDisplay& display);
    void RenderFrame(const compat::movie::Frame& frame) override { DoRenderSample(frame); }
    void EndOfStream() override;
    void Present(int width, int height);
};

// The display as it stands now; no back buffer before the screen is set up.
MovieDisplay CurrentMovieDisplay();

// Copies a bottom-up frame of `type` into the surface, top row first, never
// beyond the smaller of the two.
void CopyMovieFrame(const compat::movie::Frame& frame, const compat::movie::MediaType& type,
                    compat::display::Surface& surface);
