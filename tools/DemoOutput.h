// Where the demo folder's files go: game paths ("data\bmp\logo.bmp") become files below one root.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

class DemoOutput {
  public:
    explicit DemoOutput(std::filesystem::path root) : root_(std::move(root)) {}

    // The file a game path names below the root, its folders made; empty when they cannot be.
    std::filesystem::path Prepare(std::string_view gamePath);
    // Writes the bytes to the game path's file; false (with a message in Error()) when it fails.
    bool Put(std::string_view gamePath, const std::string& bytes);
    // Records a file written by someone else (the fighter writers).
    void Written(std::string_view gamePath) { written_.emplace_back(gamePath); }
    void Fail(std::string message);

    // Every game path written, in the order written.
    const std::vector<std::string>& Files() const { return written_; }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

  private:
    std::filesystem::path root_;
    std::vector<std::string> written_;
    std::string error_;
};

}  // namespace demo
