#pragma once
// The fighter's data folder as the basic page types it: a Windows-style or
// Linux path holding the "Bmp" and "Wav" folders of numbered pictures and sounds.

#include <filesystem>
#include <optional>
#include <string>

namespace nadri {

// Counts the files (not directories) of folder\subfolder whose names start
// with prefix and end with extension; folder names and file names compare
// without regard to case. A folder that does not exist counts 0.
int CountDataFiles(const std::string& folderText, const std::string& subfolder, const std::string& prefix,
                   const std::string& extension);

// The file folder\subfolder\fileName, each name matched without regard to
// case as the counts match them; nothing when there is no such file.
std::optional<std::filesystem::path> FindDataFile(const std::string& folderText, const std::string& subfolder,
                                                  const std::string& fileName);

// The path of fileName in the data folder, for a file about to be written: the
// folder as it lies on disk (names matched without regard to case), or as typed
// when there is none. Relative to the current folder as the text is.
std::string DataFolderFilePath(const std::string& folderText, const std::string& fileName);

// The folder text as a path of this system: backslashes become slashes.
std::string ToSystemPath(const std::string& windowsStylePath);

}  // namespace nadri
