// A handle that owns one picture of the surface table and draws it.
#pragma once

#include <string_view>

#include "fighterdata/Records.h"  // NONE, the slot of an empty handle

class Sprite {
  public:
    Sprite() = default;
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    // A moved-from handle is empty; the entry stays owned by exactly one handle.
    Sprite(Sprite&& other) noexcept;
    Sprite& operator=(Sprite&& other) noexcept;

    // Loads the picture `path` (relative to the program folder) into a new entry.
    void Load(std::string_view path, int memoryMode);
    void Release();
    // A blank picture of width x height.
    void Create(int width, int height);
    // Replaces the picture by a copy stretched to width x height.
    void Resize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Slot() const { return slot_; }

    // The rectangle srcX, srcY, w x h at (x, y), colour-keyed; -1 reaches the picture's edge.
    void Draw(int x, int y, int srcX, int srcY, int w, int h);
    // The whole picture at (x, y); mirror 1 = mirrored left to right.
    void DrawAt(int x, int y, int mirror);
    // The whole picture centred on the 640 x 480 screen.
    void DrawCentered();
    // Becomes a new picture holding that rectangle of the back buffer.
    void Grab(int left, int top, int right, int bottom);
    // Copies the whole 640 x 480 back buffer into the existing picture.
    void GrabScreen();
    // The source rectangle (given by its edges) stretched to destWidth x destHeight at (x, y).
    void DrawStretched(int x, int y, int srcLeft, int srcTop, int srcRight, int srcBottom, int destWidth,
                       int destHeight);
    // Sets the slot without loading; width and height stay.
    void Attach(int slot);

  private:
    int slot_ = NONE;
    int width_ = 0;
    int height_ = 0;
};

// The last screen, captured by the scenes before they switch.
extern Sprite g_snapshotSprite;
// The chosen stage picture.
extern Sprite g_stageSprite;
extern Sprite g_logo2Sprite;
