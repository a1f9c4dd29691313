// Opening outside files for reading. A FIFO at a path makes open() wait for a
// writer, and a device or a folder reads as nothing a reader expects, so only
// regular files open. Header-only and POSIX-only, so every reader can use it:
// the records' readers and the other compat roles, without linking compat_system.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace compat::system {

// A descriptor of the regular file at `path` (symbolic links followed), for
// blocking reads; -1 when nothing is there or it is not a regular file.
// Guard: the open itself never blocks; a plain open of a FIFO would hang the
// program until something wrote to it.
inline int OpenRegularFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const int flags = regular ? ::fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether `path` names a regular file now, for openers that take a path and
// not a descriptor (the movie decoder). stat() never blocks on a FIFO.
inline bool IsRegularFile(const char* path) {
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// A regular file open for reading from its start; IsOpen() is false when
// OpenRegularFile refused the path.
class RegularFile {
  public:
    explicit RegularFile(const std::filesystem::path& path) : fd_(OpenRegularFile(path.c_str())) {
        struct stat info;
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0) size_ = static_cast<uint64_t>(info.st_size);
    }
    ~RegularFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The size when it was opened.
    uint64_t Size() const { return size_; }
    // Bytes read so far.
    uint64_t Position() const { return position_; }

    // Reads exactly `count` bytes; false at an error or at the end of the file first.
    bool ReadExactly(void* into, size_t count) {
        char* at = static_cast<char*>(into);
        while (count > 0) {
            if (fd_ < 0) return false;
            const ssize_t got = ::read(fd_, at, count);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            at += got;
            count -= static_cast<size_t>(got);
            position_ += static_cast<uint64_t>(got);
        }
        return true;
    }

  private:
    int fd_;
    uint64_t size_ = 0;
    uint64_t position_ = 0;
};

}  // namespace compat::system
