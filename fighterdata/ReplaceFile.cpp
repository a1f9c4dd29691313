#include "fighterdata/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "compat/system/regular_file.h"

namespace fighterdata {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

namespace fs = std::filesystem;

int (*g_sync)(int) = ::fsync;

// As many links as the system itself follows before it gives up.
constexpr int MAX_LINKS = 40;

// The file a save replaces: `path`, or where its symbolic links lead. nullopt
// for a loop of links or one that cannot be read.
std::optional<std::string> SaveTarget(const std::string& path) {
    fs::path target = path;
    for (int hop = 0; hop < MAX_LINKS; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) return target.string();
        const fs::path link = fs::read_symlink(target, error);
        if (error) return std::nullopt;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return std::nullopt;
}

// What a save finds at the file it replaces.
struct Existing {
    bool replaceable = true;            // nothing there, or a regular file the user may write
    std::optional<mode_t> permissions;  // the bits a replaced file keeps; nullopt for a new file
};

// Guard: a rename needs only the folder's write permission, so without this a
// save replaced a file the user could not have written (mode 0444, another
// user's file) and put a regular file in the place of a pipe or a device. A
// regular file is opened for writing (without truncating it) to ask the system
// whether the user may write it, as writing in place would have.
Existing Inspect(const std::string& target) {
    struct stat info;
    if (::stat(target.c_str(), &info) != 0) return {errno == ENOENT, std::nullopt};
    if (!S_ISREG(info.st_mode)) return {false, std::nullopt};
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {false, std::nullopt};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular) return {false, std::nullopt};
    return {true, info.st_mode & 0777};
}

// Makes the rename of `file` into its folder last over a crash. Some file systems
// cannot sync a folder; the file is in place by then, so the save stands.
void SyncFolderOf(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    g_sync(fd);
    ::close(fd);
}

// A new, unused name beside the target, opened for writing.
int CreateTemporary(const std::string& path, std::string& name) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

class FdSink : public ByteSink {
  public:
    explicit FdSink(int fd) : fd_(fd) {}
    bool Write(std::string_view bytes) override { return WriteAll(fd_, bytes); }

  private:
    int fd_;
};

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    return ReplaceFileStreamed(path, [bytes](ByteSink& sink) { return sink.Write(bytes); });
}

// Guard: a plain rename over `path` would have dropped the old file's
// permission bits, replaced a symbolic link by a file, and could leave an
// empty or cut file after a crash, since nothing reached the disk before it.
bool ReplaceFileStreamed(const std::string& path, const std::function<bool(ByteSink&)>& produce) {
    const std::optional<std::string> target = SaveTarget(path);
    if (!target) return false;
    const Existing existing = Inspect(*target);
    if (!existing.replaceable) return false;
    std::string temporary;
    const int fd = CreateTemporary(*target, temporary);
    if (fd < 0) return false;
    FdSink sink(fd);
    bool written = produce(sink);
    if (written && existing.permissions) written = ::fchmod(fd, *existing.permissions) == 0;
    if (written) written = g_sync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target->c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(*target);
    return true;
}

void SetSyncForTest(int (*sync)(int fd)) {
    g_sync = sync ? sync : ::fsync;
}

std::optional<FileBytes> ReadWholeFile(const std::string& path) {
    const int fd = compat::system::OpenRegularFile(path.c_str());
    if (fd < 0) return std::nullopt;
    struct stat info;
    size_t capacity = 65536;
    if (::fstat(fd, &info) == 0) capacity = static_cast<size_t>(info.st_size) + 1;
    FileBytes file;
    file.data_.reset(new char[capacity]);
    // A file that grew since it was measured is read on to its end.
    for (;;) {
        if (file.size_ == capacity) {
            const size_t larger = capacity * 2;
            std::unique_ptr<char[]> grown(new char[larger]);
            std::memcpy(grown.get(), file.data_.get(), file.size_);
            file.data_ = std::move(grown);
            capacity = larger;
        }
        const ssize_t got = ::read(fd, file.data_.get() + file.size_, capacity - file.size_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        file.size_ += static_cast<size_t>(got);
    }
    ::close(fd);
    return file;
}

FileSource::FileSource(const std::string& path) : fd_(compat::system::OpenRegularFile(path.c_str())) {}

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

size_t FileSource::Read(char* into, size_t size) {
    if (fd_ < 0 || failed_) return 0;
    for (;;) {
        const ssize_t got = ::read(fd_, into, size);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) {
            failed_ = true;
            return 0;
        }
    }
}

}  // namespace fighterdata
