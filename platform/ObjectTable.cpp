#include "platform/ObjectTable.h"

#include <algorithm>

#include "compat/display/bmp.h"
#include "compat/system/paths.h"
#include "platform/BasePath.h"
#include "platform/Messages.h"
#include "platform/MovieRenderer.h"

using compat::display::BlitOptions;
using compat::display::BlitResult;
using compat::display::Rect;
using compat::display::Surface;

ColorRef g_keyColor = TRANSPARENT_COLOR;

namespace {

constexpr std::string_view MADE_NAME = "NULLOBJECT";

bool IsTableSlot(int slot) {
    return slot >= 0 && slot < OBJECT_SLOTS;
}

// The first free entry from 2 on; 0 when every entry is taken.
int FindFreeEntry() {
    auto& table = GetObjectTable();
    for (int slot = FIRST_PICTURE_SLOT; slot < OBJECT_SLOTS; ++slot)
        if (table.entry[slot].name.empty()) return slot;
    return 0;
}

void EmptyEntry(ObjectEntry& entry) {
    entry.surface.reset();
    entry.name.clear();
    entry.colorKey = TRANSPARENT_COLOR;
    entry.width = 0;
    entry.height = 0;
}

// The surfaces of this layer are plain memory, wherever the caller asked for
// them to be placed; the memory mode only matters to the display it came from.
std::unique_ptr<Surface> MakeSurface(int width, int height, int /*memoryMode*/) {
    return compat::display::CreateSurface(width, height);
}
std::unique_ptr<Surface> MakeSurface(int width, int height, std::vector<compat::display::Pixel>&& pixels,
                                     int /*memoryMode*/) {
    return compat::display::CreateSurface(width, height, std::move(pixels));
}

// Loads `name` into an entry that already carries the name; true when it holds the picture.
bool LoadInto(ObjectEntry& entry, std::string_view name, int memoryMode) {
    int16_t width = 0, height = 0;
    entry.surface = LoadBitmapSurface(GetBasePath() + std::string(name), width, height, memoryMode);
    // A game built here carries no pictures inside the program, so a missing
    // file has no second place to come from.
    if (!entry.surface) return false;
    entry.width = width;
    entry.height = height;
    SetSurfaceColorKey(*entry.surface, g_keyColor);
    entry.colorKey = g_keyColor;
    return true;
}

void ReportLost(BlitResult result) {
    if (result == BlitResult::SURFACE_LOST) RestoreSurfaces();
}

}  // namespace

ObjectTable& GetObjectTable() {
    // Never destroyed: handles that live until exit give their entries back after it would be.
    static auto* table = new ObjectTable;
    return *table;
}

int LoadObject(std::string_view name, int memoryMode) {
    if (name.size() > OBJECT_NAME_LIMIT) return ShowError("LoadObject", "ファイル名が長すぎます", 0);
    const int slot = FindFreeEntry();
    if (slot == 0) return ShowError("LoadObject", "オブジェクト数が多過ぎます", 0);
    ObjectEntry& entry = GetObjectTable().entry[slot];
    entry.name = std::string(name);
    if (LoadInto(entry, name, memoryMode)) return slot;
    // Guard: the entry is given back, so a failed load no longer keeps a slot
    // in use that no handle will ever release.
    EmptyEntry(entry);
    return ShowError("LoadObject", "BMPファイルを読み込めません", 0);
}

int CreateObject(int width, int height, int memoryMode) {
    const int slot = FindFreeEntry();
    if (slot == 0) return ShowError("CreateObject", "オブジェクト数が多過ぎます", 0);
    ObjectEntry& entry = GetObjectTable().entry[slot];
    entry.name = std::string(MADE_NAME);
    // Guard: a height at the largest int no longer overflows when the extra row is added.
    if (height < compat::display::MAX_SURFACE_SIDE) entry.surface = MakeSurface(width, height + 1, memoryMode);
    if (!entry.surface) {
        // Guard: as in LoadObject, the entry is given back.
        EmptyEntry(entry);
        return ShowError("CREATE ERROR", "スプライトを作成できません", 0);
    }
    entry.width = static_cast<int16_t>(width);
    entry.height = static_cast<int16_t>(height + 1);
    SetSurfaceColorKey(*entry.surface, g_keyColor);
    entry.colorKey = g_keyColor;
    return slot;
}

void ReleaseObject(int slot) {
    // Guard: slots outside the table are ignored instead of indexing past it.
    if (!IsTableSlot(slot)) return;
    ObjectEntry& entry = GetObjectTable().entry[slot];
    if (entry.surface) EmptyEntry(entry);
}

int SwapObject(std::string_view name, int slot, int memoryMode) {
    if (name.size() > OBJECT_NAME_LIMIT) return ShowError("SwapObject", "ファイル名が長すぎます", 0);
    // Guard: slots outside the table are refused instead of indexing past it.
    if (!IsTableSlot(slot)) return 0;
    ObjectEntry& entry = GetObjectTable().entry[slot];
    entry.surface.reset();
    entry.name = std::string(name);
    if (LoadInto(entry, name, memoryMode)) return 1;
    return ShowError("SwapObject", "BMPファイルを読み込めません", 0);
}

void RestoreSurfaces() {
    auto restoreIfLost = [](Surface* surface) {
        if (surface && surface->IsLost()) surface->Restore();
    };
    if (g_screen) restoreIfLost(g_screen->Primary());
    restoreIfLost(g_backBuffer.get());
    restoreIfLost(g_movieSurface.get());
    auto& table = GetObjectTable();
    restoreIfLost(table.entry[0].surface.get());
    restoreIfLost(table.entry[1].surface.get());
    for (int slot = FIRST_PICTURE_SLOT; slot < OBJECT_SLOTS; ++slot) {
        ObjectEntry& entry = table.entry[slot];
        if (entry.name.empty() || !entry.surface || !entry.surface->IsLost()) continue;
        entry.surface->Restore();
        // Made entries have no file behind them; their owners draw them again.
        if (entry.name[0] == '*' || entry.name == MADE_NAME) continue;
        SetKeyColor(entry.colorKey);
        const std::string name = entry.name;
        SwapObject(name, slot, 2);
    }
}

void SetKeyColor(ColorRef colour) {
    g_keyColor = colour;
}

void DrawObject(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom, int mirror) {
    // Guard: without a working screen there is nothing to draw into.
    // Guard: slots outside the table are ignored instead of indexing past it.
    if (!ScreenIsReady() || !IsTableSlot(slot)) return;
    const Surface* source = GetObjectTable().entry[slot].surface.get();
    if (!source) return;
    // Guard: the source rectangle is cut to the picture (a width or height of -1
    // reaches the picture's edge from any start) instead of the whole copy being
    // refused; the destination moves with the cut, so the part drawn lands where
    // it would have.
    const Rect asked{srcLeft, srcTop, srcRight, srcBottom};
    const Rect src = compat::display::Intersect(asked, source->Bounds());
    if (src.IsEmpty()) return;
    const int destY = y + (src.top - asked.top);
    const bool mirrored = mirror == 1;
    const int destX = mirrored ? x + (asked.right - src.right) : x + (src.left - asked.left);
    BlitOptions options{true, source->ColorKey(), false};
    if (mirrored && g_hwMirror == 1) {
        options.mirror = true;
        ReportLost(g_backBuffer->Blit(*source, src, destX, destY, options));
    } else if (mirrored) {
        // Destination column destX + i takes source column right - 1 - i; after
        // a loss the remaining columns are still drawn, from the entry as restored
        // (a reload replaces its surface, so it is looked up for every column).
        for (int i = 0; i < src.Width(); ++i) {
            const Surface* current = GetObjectTable().entry[slot].surface.get();
            if (!current || !current->Bounds().Contains(src)) return;
            options.key = current->ColorKey();
            const Rect column{src.right - 1 - i, src.top, src.right - i, src.bottom};
            ReportLost(g_backBuffer->Blit(*current, column, destX + i, destY, options));
        }
    } else {
        ReportLost(g_backBuffer->Blit(*source, src, destX, destY, options));
    }
}

void DrawObjectStretched(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom,
                         int destWidth, int destHeight) {
    if (!ScreenIsReady() || !IsTableSlot(slot)) return;
    const Surface* source = GetObjectTable().entry[slot].surface.get();
    if (!source) return;
    const Rect src{srcLeft, srcTop, srcRight, srcBottom};
    if (g_hwStretch == 1) {
        const BlitOptions options{true, source->ColorKey(), false};
        ReportLost(g_backBuffer->StretchBlit(*source, src, {x, y, x + destWidth, y + destHeight}, options));
        return;
    }
    // Through the work surface: stretched there unkeyed, then copied keyed
    // with the work surface's key, which is the same transparent colour.
    Surface* work = GetObjectTable().entry[0].surface.get();
    if (!work || work == source) return;
    const BlitResult stretched = work->StretchBlit(*source, src, {0, 0, destWidth, destHeight});
    if (stretched != BlitResult::OK) return ReportLost(stretched);
    DrawObject(x, y, 0, 0, 0, destWidth, destHeight, 0);
}

void CopyScreenRect(int slot, int left, int top, int right, int bottom) {
    if (!ScreenIsReady() || !IsTableSlot(slot)) return;
    Surface* target = GetObjectTable().entry[slot].surface.get();
    if (!target) return;
    ReportLost(target->Blit(*g_backBuffer, {left, top, right, bottom}, 0, 0));
}

std::unique_ptr<Surface> LoadBitmapSurface(std::string_view path, int16_t& width, int16_t& height,
                                           int memoryMode) {
    const auto file = compat::system::ResolvePath(path);
    if (!file) return nullptr;
    auto bitmap = compat::display::ReadBmpFile(*file);
    if (!bitmap) return nullptr;
    width = static_cast<int16_t>(bitmap->width);
    height = static_cast<int16_t>(bitmap->height);
    // The surface is the picture's own size, so drawing the picture over all of
    // it (CopyBitmap) is a plain copy: the surface takes the decoded pixels instead.
    return MakeSurface(bitmap->width, bitmap->height, std::move(bitmap->pixels), memoryMode);
}

int CopyBitmap(Surface* surface, const compat::display::Image* bitmap, int x, int y, int width, int height) {
    if (!surface || !bitmap) return -1;
    surface->Restore();
    if (width == 0) width = bitmap->width;
    if (height == 0) height = bitmap->height;
    Surface picture(bitmap->width, bitmap->height);
    for (int row = 0; row < bitmap->height; ++row)
        std::copy_n(bitmap->pixels.data() + static_cast<size_t>(row) * bitmap->width, bitmap->width,
                    picture.Row(row));
    const BlitResult result = surface->StretchBlit(picture, {x, y, x + width, y + height}, surface->Bounds());
    return result == BlitResult::OK ? 0 : -1;
}

uint32_t MatchColor(Surface& surface, ColorRef colour) {
    // The value is read back from the surface after it was written as a
    // colour, so it is exactly what a picture's pixel of that colour holds.
    const compat::display::Pixel kept = surface.GetPixel(0, 0);
    const bool write = colour != compat::display::INVALID_COLOR;
    if (write) surface.SetPixel(0, 0, compat::display::ToPixel(colour));
    const uint32_t value = surface.IsLost() ? 0xFFFFFFFFu : surface.GetPixel(0, 0);
    if (write) surface.SetPixel(0, 0, kept);
    return value;
}

void SetSurfaceColorKey(Surface& surface, ColorRef colour) {
    surface.SetColorKey(static_cast<compat::display::Pixel>(MatchColor(surface, colour)));
}
