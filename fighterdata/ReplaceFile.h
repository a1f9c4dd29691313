// Whole-file writes that never leave a half-written file behind, and whole-file reads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fighterdata/ByteIO.h"

namespace fighterdata {

// Writes the bytes to a temporary file beside `path` and renames it over
// `path`; on any failure the temporary is removed and a file already at `path`
// stays as it was. Returns whether the file now holds the bytes.
//
// A file replaced keeps its permission bits. Where `path` is a symbolic link
// (or a chain of them), the file it leads to is replaced and the link stays.
// Only a regular file that the user may write is replaced: a read-only file,
// or a pipe, a device or a folder in its place, fails the save untouched.
// The new file is synced before the rename and its folder after it, so a crash
// leaves the old file or the new one, never a part. Both programs use it for
// every file they save.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// The same, with the bytes produced into a sink a chunk at a time; `produce`
// returning false fails the write.
bool ReplaceFileStreamed(const std::string& path, const std::function<bool(ByteSink&)>& produce);

// Tests replace the sync call (fsync) to see when it is made or to make it fail;
// nullptr restores fsync.
void SetSyncForTest(int (*sync)(int fd));

// The whole content of a file, in a buffer that is not cleared before the
// file is read into it.
class FileBytes {
  public:
    std::string_view view() const { return std::string_view(data_.get(), size_); }

  private:
    friend std::optional<FileBytes> ReadWholeFile(const std::string& path);
    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
};

// nullopt when the file cannot be opened or read.
std::optional<FileBytes> ReadWholeFile(const std::string& path);

// A file read from its start, for a streaming ByteReader.
class FileSource : public ByteSource {
  public:
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Whether a read failed (rather than reaching the end of the file).
    bool Failed() const { return failed_; }
    size_t Read(char* into, size_t size) override;

  private:
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace fighterdata
