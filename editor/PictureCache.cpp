#include "editor/PictureCache.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "compat/display/bmp.h"
#include "editor/DataFolder.h"

namespace nadri {

namespace {

// A file whose modification lies closer than this to the moment it was read may
// change again with the same time stamp (file times are coarse: a clock tick, two
// seconds on FAT), so until it is older it is read again, at most once per
// RECHECK_NS (a paint reads it once, however many times it is drawn).
constexpr int64_t SETTLED_AFTER_NS = 2'000'000'000;
constexpr int64_t RECHECK_NS = 50'000'000;
// The most the cache holds: two of the largest pictures (128 MB).
constexpr uint64_t MAX_KEPT_PIXELS = 2 * compat::display::MAX_BMP_PIXELS;

int64_t Nanoseconds(const timespec& time) {
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

int64_t NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<QImage> Decode(const std::string& path) {
    // Guard: the reader checks every size and offset against the file's bytes,
    // so a damaged picture is refused as a whole and drawn as missing.
    const auto decoded = compat::display::ReadBmpFileColors(path);
    if (!decoded) return std::nullopt;
    QImage picture(decoded->width, decoded->height, QImage::Format_RGB32);
    for (int y = 0; y < decoded->height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < decoded->width; ++x) {
            const compat::display::ColorRef c = decoded->At(x, y);
            row[x] = qRgb(compat::display::RedOf(c), compat::display::GreenOf(c), compat::display::BlueOf(c));
        }
    }
    return picture;
}

}  // namespace

std::string PictureFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Gpc%03d.bmp", number);
    return name;
}

// Guard: every paint read and decoded each picture it showed again, so one
// large picture cost its whole decoding on every mouse move of a drag. What the
// user sees is the same: a file that changed is read anew.
bool PictureCache::Read(const std::string& folderText, int number) {
    const auto file = FindDataFile(folderText, "Bmp", PictureFileName(number));
    if (!file) return false;
    const std::string path = file->string();
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return false;
    const FileState state{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim),
                          Nanoseconds(info.st_ctim)};
    const int64_t now = NowNanoseconds();
    auto found = entries_.find(path);
    const bool kept = found != entries_.end() && found->second.state == state &&
                      (found->second.settled || now - found->second.readAt < RECHECK_NS);
    if (!kept) {
        Entry entry;
        entry.state = state;
        entry.readAt = now;
        entry.settled = now - state.modified >= SETTLED_AFTER_NS;
        entry.picture = Decode(path);
        Keep(path, std::move(entry));
        found = entries_.find(path);
    }
    found->second.lastUse = ++uses_;
    if (!found->second.picture) return false;
    picture_ = *found->second.picture;
    return true;
}

uint64_t PictureCache::PixelsOf(const Entry& entry) {
    return entry.picture ? uint64_t(entry.picture->width()) * uint64_t(entry.picture->height()) : 0;
}

// Puts the entry in the file's place and lets go of the pictures used longest
// ago while the cache holds more than its bound.
void PictureCache::Keep(const std::string& path, Entry entry) {
    auto old = entries_.find(path);
    if (old != entries_.end()) {
        keptPixels_ -= PixelsOf(old->second);
        entries_.erase(old);
    }
    keptPixels_ += PixelsOf(entry);
    entries_.emplace(path, std::move(entry));
    while (keptPixels_ > MAX_KEPT_PIXELS) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first != path &&
                (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == entries_.end()) break;
        keptPixels_ -= PixelsOf(oldest->second);
        entries_.erase(oldest);
    }
}

}  // namespace nadri
