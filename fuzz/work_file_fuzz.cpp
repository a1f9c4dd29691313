// The work file's reader: a file that opens saves, and what it saves opens to
// the same document; the file opened from disk (a streamed read) gives the same
// result as the same bytes read in memory.
#include <memory>

#include "fighterdata/NadriDoc.h"
#include "fighterdata/WorkFile.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace fighterdata;

// The documents are large; they are made once and read into again and again.
struct Documents {
    Documents() {
        opened->OnNewDocument();
        openedBytes = *WorkFileBytes(*opened);
    }
    std::unique_ptr<CNadriDoc> parsed = std::make_unique<CNadriDoc>();
    // The document files are opened into, and its work file as it stands.
    std::unique_ptr<CNadriDoc> opened = std::make_unique<CNadriDoc>();
    std::string openedBytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Documents documents;
    const std::string_view bytes = fuzz::AsText(data, size);
    const WorkFileStatus status = ParseWorkFile(bytes, *documents.parsed);
    FUZZ_CHECK(status == WorkFileStatus::OK || status == WorkFileStatus::NOT_NADRI_FILE ||
               status == WorkFileStatus::READ_ERROR);

    if (status == WorkFileStatus::OK) {
        const std::optional<std::string> saved = WorkFileBytes(*documents.parsed);
        FUZZ_CHECK(saved);
        FUZZ_CHECK(ParseWorkFile(*saved, *documents.opened) == WorkFileStatus::OK);
        FUZZ_CHECK(WorkFileBytes(*documents.opened) == saved);
        documents.openedBytes = *saved;
    }

    // Opened from disk (a streamed read) the file gives the same result; one that
    // does not open leaves the open document as it was.
    const std::filesystem::path path = fuzz::ScratchFolder() / "fighter.nrd";
    fuzz::WriteFile(path, bytes);
    FUZZ_CHECK(OpenWorkFile(*documents.opened, path.string()) == status);
    FUZZ_CHECK(WorkFileBytes(*documents.opened) == documents.openedBytes);
    return 0;
}
