#include "platform/Sprite.h"

#include "platform/Display.h"
#include "platform/ObjectTable.h"

Sprite g_snapshotSprite;
Sprite g_stageSprite;
Sprite g_logo2Sprite;

Sprite::~Sprite() {
    Release();
}

Sprite::Sprite(Sprite&& other) noexcept : slot_(other.slot_), width_(other.width_), height_(other.height_) {
    other.slot_ = NONE;
    other.width_ = other.height_ = 0;
}

Sprite& Sprite::operator=(Sprite&& other) noexcept {
    if (this != &other) {
        Release();
        slot_ = other.slot_;
        width_ = other.width_;
        height_ = other.height_;
        other.slot_ = NONE;
        other.width_ = other.height_ = 0;
    }
    return *this;
}

void Sprite::Load(std::string_view path, int memoryMode) {
    Release();
    const int slot = LoadObject(path, memoryMode);
    // Guard: 0 is the work surface, not this picture; the handle stays empty
    // so it can never draw or release the work surface as its own.
    if (slot == 0) return;
    slot_ = slot;
    // Guard: the size is the loaded picture's own, not that of a second read of
    // the file from another folder (which could differ or fail).
    const ObjectEntry& entry = GetObjectTable().entry[slot];
    width_ = entry.width;
    height_ = entry.height;
}

void Sprite::Release() {
    if (slot_ != NONE) ReleaseObject(slot_);
    slot_ = NONE;
    width_ = 0;
    height_ = 0;
}

void Sprite::Create(int width, int height) {
    Release();
    const int slot = CreateObject(width, height, 1);
    if (slot == 0) return;  // Guard: as in Load, the handle stays empty
    slot_ = slot;
    width_ = width;
    height_ = height;
}

void Sprite::Resize(int width, int height) {
    if (slot_ == NONE) return;
    const int slot = CreateObject(width, height, 1);
    // Guard: without a new entry the old picture is kept instead of the
    // handle taking the work surface.
    if (slot == 0) return;
    auto& table = GetObjectTable();
    compat::display::Surface* target = table.entry[slot].surface.get();
    const compat::display::Surface* source = table.entry[slot_].surface.get();
    if (source) {
        const compat::display::Rect from{0, 0, width_, height_};
        const compat::display::Rect to{0, 0, width, height};
        if (g_hwStretch == 1) {
            if (target->StretchBlit(*source, from, to) == compat::display::BlitResult::SURFACE_LOST)
                RestoreSurfaces();
        } else {
            // The drawing layer's colour-on-colour stretch: the same nearest-pixel rule.
            target->StretchBlit(*source, from, to);
        }
    }
    Release();
    slot_ = slot;
    width_ = width;
    height_ = height;
}

void Sprite::Draw(int x, int y, int srcX, int srcY, int w, int h) {
    if (slot_ == NONE) return;
    // -1 stands for the picture's size; the source is cut to the picture, so
    // from any start it reaches the picture's edge.
    if (w == -1) w = width_;
    if (h == -1) h = height_;
    DrawObject(x, y, slot_, srcX, srcY, srcX + w, srcY + h, 0);
}

void Sprite::DrawAt(int x, int y, int mirror) {
    if (slot_ == NONE) return;
    DrawObject(x, y, slot_, 0, 0, width_, height_, mirror);
}

void Sprite::DrawCentered() {
    Draw(320 - width_ / 2, 240 - height_ / 2, 0, 0, -1, -1);
}

void Sprite::Grab(int left, int top, int right, int bottom) {
    Create(right - left, bottom - top);
    if (slot_ != NONE) CopyScreenRect(slot_, left, top, right, bottom);
}

void Sprite::GrabScreen() {
    if (slot_ != NONE) CopyScreenRect(slot_, 0, 0, 640, 480);
}

void Sprite::DrawStretched(int x, int y, int srcLeft, int srcTop, int srcRight, int srcBottom, int destWidth,
                           int destHeight) {
    if (slot_ == NONE) return;
    DrawObjectStretched(x, y, slot_, srcLeft, srcTop, srcRight, srcBottom, destWidth, destHeight);
}

void Sprite::Attach(int slot) {
    slot_ = slot;
}
