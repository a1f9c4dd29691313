// The game's one table of drawable surfaces. Entries 0 and 1 are full-screen
// surfaces made with the screen; pictures take entries from 2 on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "compat/display/bmp.h"
#include "compat/display/surface.h"
#include "platform/Display.h"

inline constexpr int OBJECT_SLOTS = 10240;
inline constexpr int FIRST_PICTURE_SLOT = 2;
// Bytes of a name the table keeps.
inline constexpr int OBJECT_NAME_LIMIT = 259;
// The transparent colour of every picture.
inline constexpr ColorRef TRANSPARENT_COLOR = Rgb(0, 135, 0);

struct ObjectEntry {
    std::unique_ptr<compat::display::Surface> surface;
    // The name the picture was loaded under, "NULLOBJECT" for made entries;
    // the entry is free while it is empty.
    std::string name;
    ColorRef colorKey = TRANSPARENT_COLOR;
    int16_t width = 0;
    int16_t height = 0;
};

struct ObjectTable {
    std::array<ObjectEntry, OBJECT_SLOTS> entry;
};

// The table; it lives until the program ends.
ObjectTable& GetObjectTable();

// The colour every new or reloaded surface takes as its transparent colour.
extern ColorRef g_keyColor;

// A picture (relative to the program folder) into the first free entry; 0 after an error box.
int LoadObject(std::string_view name, int memoryMode);
// A blank surface of width x (height + 1) in the first free entry; 0 after an error box.
int CreateObject(int width, int height, int memoryMode);
void ReleaseObject(int slot);
// Loads the picture into the given entry; 1, or 0 after an error box.
int SwapObject(std::string_view name, int slot, int memoryMode);
// Restores every lost surface and reloads the pictures that have files.
void RestoreSurfaces();
void SetKeyColor(ColorRef colour);

// Colour-keyed copy of an entry's source rectangle to the back buffer at (x, y).
void DrawObject(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom, int mirror);
void DrawObjectStretched(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom,
                         int destWidth, int destHeight);
// Copies the back buffer's rectangle into the entry at its (0, 0).
void CopyScreenRect(int slot, int left, int top, int right, int bottom);

// A surface holding the picture file at `path`, with its size; null when none.
std::unique_ptr<compat::display::Surface> LoadBitmapSurface(std::string_view path, int16_t& width,
                                                            int16_t& height, int memoryMode);
// Draws the rectangle x, y, width x height of a picture (0 x 0: all of it) over
// the whole surface; 0 done, -1 refused.
int CopyBitmap(compat::display::Surface* surface, const compat::display::Image* bitmap, int x, int y,
               int width, int height);
// The surface's pixel value for a colour; all bits set when it cannot be read.
uint32_t MatchColor(compat::display::Surface& surface, ColorRef colour);
void SetSurfaceColorKey(compat::display::Surface& surface, ColorRef colour);
