// Saving and opening a large work file, against one plain buffered write and
// read of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fighterdata/NadriDoc.h"
#include "fighterdata/WorkFile.h"

namespace {

constexpr int ACTIONS = MAX_ACTIONS;
constexpr int FRAMES_PER_ACTION = 50;
constexpr int COMMANDS_PER_CHARACTER = MAX_COMMANDS;
constexpr int STEPS_PER_COMMAND = 10;

// Fills the document up to the limits for characters, actions and commands, so the timings are for
// a file near the large end.
std::unique_ptr<CNadriDoc> LargeDocument() {
    auto doc = std::make_unique<CNadriDoc>();
    doc->OnNewDocument();
    // Starts at 1 because a new document already has its first character; the command loop below
    // counts from 0 and covers that one too.
    for (int c = 1; c < MAX_CHARACTERS; ++c) doc->AddCharacter("キャラ" + std::to_string(c));
    doc->m_strFolder = "fighter\\bench";
    for (int a = 0; a < ACTIONS; ++a) {
        doc->AddAction("アクション" + std::to_string(a));
        // The kinds take turns, so the file holds a mix of frames and not one kind repeated.
        for (int f = 0; f < FRAMES_PER_ACTION; ++f) doc->AddFrame(a, -1, f % FRAME_KIND_COUNT);
    }
    for (int c = 0; c < MAX_CHARACTERS; ++c) {
        for (int k = 0; k < COMMANDS_PER_CHARACTER; ++k) {
            doc->AddCommand(c, -1, "コマンド" + std::to_string(k));
            for (int s = 0; s < STEPS_PER_COMMAND; ++s) doc->AddStep(c, k, -1);
        }
    }
    return doc;
}

// The names are fixed, so every benchmark that makes its own Paths reaches the same two files.
struct Paths {
    std::string work = (std::filesystem::temp_directory_path() / "kyv_workfile_bench.nrd").string();
    std::string plain = (std::filesystem::temp_directory_path() / "kyv_plain_bench.bin").string();
};

// Built at the first call and shared from then on. Callers get it const, so no benchmark can
// change what the others save.
const CNadriDoc& Document() {
    static std::unique_ptr<CNadriDoc> doc = LargeDocument();
    return *doc;
}

// The first call also writes the work file, and BM_OpenWorkFile relies on that. Later calls only
// return the remembered size and do not write again.
size_t WorkFileSize() {
    static const size_t size = [] {
        Paths paths;
        fighterdata::SaveWorkFile(Document(), paths.work);
        return static_cast<size_t>(std::filesystem::file_size(paths.work));
    }();
    return size;
}

void BM_SaveWorkFile(benchmark::State& state) {
    const CNadriDoc& doc = Document();
    Paths paths;
    for (auto _ : state) {
        if (fighterdata::SaveWorkFile(doc, paths.work) != fighterdata::WorkFileStatus::OK)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * WorkFileSize()));
}

void BM_OpenWorkFile(benchmark::State& state) {
    Paths paths;
    // Called for the file it leaves behind, not for the size: with a filter that skips
    // BM_SaveWorkFile there would otherwise be nothing to open.
    WorkFileSize();
    auto doc = std::make_unique<CNadriDoc>();
    for (auto _ : state) {
        if (fighterdata::OpenWorkFile(*doc, paths.work) != fighterdata::WorkFileStatus::OK)
            state.SkipWithError("open failed");
    }
    // The same document is opened into again and again, so the right count at the end also shows
    // that an open replaces the old actions and does not add to them.
    if (doc->m_nActionCount != ACTIONS) state.SkipWithError("the file did not come back");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * WorkFileSize()));
}

// Opening and closing are timed along with the write, as saving a work file has to do them too.
// The bytes are prepared before the loop.
void BM_PlainWrite(benchmark::State& state) {
    Paths paths;
    const std::string bytes(WorkFileSize(), '\x5a');
    for (auto _ : state) {
        std::FILE* file = std::fopen(paths.plain.c_str(), "wb");
        // A short write counts as a failure, just like a file that cannot be opened.
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            state.SkipWithError("write failed");
        if (file) std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Lets the read benchmarks run without BM_PlainWrite before them. A failure here is not reported;
// it shows up as a failed read.
void WritePlainFile(const std::string& path) {
    const std::string bytes(WorkFileSize(), '\x5a');
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The buffer must hold size bytes. False means that the file did not open or had fewer bytes than
// that.
bool ReadPlainFile(const std::string& path, char* into, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const bool read = std::fread(into, 1, size, file) == size;
    std::fclose(file);
    return read;
}

// Into one buffer kept for the whole run: the plainest read there is.
void BM_PlainRead(benchmark::State& state) {
    Paths paths;
    WritePlainFile(paths.plain);
    const size_t size = WorkFileSize();
    std::unique_ptr<char[]> buffer(new char[size]);
    for (auto _ : state) {
        if (!ReadPlainFile(paths.plain, buffer.get(), size)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// Into a new buffer each time, as a program that opens a file allocates one.
void BM_PlainReadNewBuffer(benchmark::State& state) {
    Paths paths;
    WritePlainFile(paths.plain);
    const size_t size = WorkFileSize();
    for (auto _ : state) {
        // Allocating and freeing are inside the timed loop here, which is the whole difference
        // from BM_PlainRead. new char[size] does not clear the memory, so no extra fill is timed.
        std::unique_ptr<char[]> buffer(new char[size]);
        if (!ReadPlainFile(paths.plain, buffer.get(), size)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// Wall-clock time is used because waiting for the disk does not count as processor time. Each work
// file benchmark is followed by its plain counterpart, so the figures to compare stand together.
BENCHMARK(BM_SaveWorkFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenWorkFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadNewBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
