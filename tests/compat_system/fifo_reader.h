// Readers given a FIFO in place of a file. A reader that opens it the ordinary
// way waits in open() for a writer forever; these helpers release such a reader
// after a few seconds, so the regression fails its test instead of hanging it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

namespace testing_fifo {

// A FIFO at `path`, removed again at the end of the scope.
class Fifo {
  public:
    explicit Fifo(std::filesystem::path path) : path_(std::move(path)) {
        std::filesystem::remove(path_);
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    }
    ~Fifo() { std::filesystem::remove(path_); }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool Made() const { return made_; }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    bool made_ = false;
};

// What `read` returned, or nullopt when it was still blocked after a few seconds
// (it is then released by writers that open and close the FIFO at once).
template <typename Read>
auto ReadWithoutWriter(const std::filesystem::path& fifo, Read read) -> std::optional<decltype(read())> {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return done.get();
    // A writer can open only while a reader has the FIFO open or waits to; each
    // one that opens and closes gives the reader an end of file.
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    done.get();
    return std::nullopt;
}

}  // namespace testing_fifo
