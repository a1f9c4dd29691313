// The work file ("*.nrd"): the editor's complete document as an archive stream
// of little-endian integers, raw records and length-prefixed CP932 strings,
// opened by a fixed header text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CNadriDoc;

namespace fighterdata {

enum class WorkFileStatus {
    OK,
    NOT_NADRI_FILE,     // the first string is not the header: nothing was read
    CANNOT_OPEN,       // the file could not be opened or read
    READ_ERROR,        // cut short, or holding counts or strings the document cannot take
    CANNOT_WRITE,      // the file could not be created or written; a file already there is unchanged
    UNENCODABLE_TEXT,  // a name or the folder holds a character CP932 cannot represent
};

// The header text that opens every work file.
inline constexpr std::string_view WORK_FILE_HEADER = "__________ＮＡＤＲＩ ＶＥＲＳＩＯＮ １．００__________";

// Writes the document to `path` through a temporary file.
WorkFileStatus SaveWorkFile(const CNadriDoc& document, const std::string& path);

// Reads `path` into a fresh document and, only when the whole file was read,
// puts its contents in place of the document's; otherwise the document is left
// exactly as it was. The document's file path is not changed.
WorkFileStatus OpenWorkFile(CNadriDoc& document, const std::string& path);

// The same in memory, for the two above and for tests.
std::optional<std::string> WorkFileBytes(const CNadriDoc& document);
WorkFileStatus ParseWorkFile(std::string_view bytes, CNadriDoc& fresh);

}  // namespace fighterdata
