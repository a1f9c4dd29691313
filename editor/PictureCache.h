#pragma once
// The fighter's numbered pictures as the previews read them: folder\Bmp\GpcNNN.bmp
// through the game's own bitmap reader. Each file read is kept decoded for as
// long as it stays unchanged, so a repaint reads only what changed.

#include <QImage>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace nadri {

// "Gpc007.bmp" for picture 7: the number at least three digits wide.
std::string PictureFileName(int number);

class PictureCache {
  public:
    // Reads picture `number` of the data folder. True when the file was read
    // whole; only then does it replace the kept picture. A file that is
    // missing or damaged leaves the kept picture as it was. A file read before
    // is read again only when it changed (its size, times or identity).
    bool Read(const std::string& folderText, int number);
    // The last picture read whole (a null image before the first).
    const QImage& Picture() const { return picture_; }

  private:
    // What tells a file's versions apart.
    struct FileState {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modified = 0;  // nanoseconds
        int64_t changed = 0;   // nanoseconds
        bool operator==(const FileState&) const = default;
    };
    struct Entry {
        FileState state;
        std::optional<QImage> picture;  // nullopt: the file was refused
        int64_t readAt = 0;             // nanoseconds
        bool settled = false;           // a later change of the file shows in its state
        uint64_t lastUse = 0;
    };
    void Keep(const std::string& path, Entry entry);
    static uint64_t PixelsOf(const Entry& entry);

    std::map<std::string, Entry> entries_;  // by the file's path
    uint64_t keptPixels_ = 0;
    uint64_t uses_ = 0;
    QImage picture_;
};

}  // namespace nadri
