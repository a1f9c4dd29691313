#include "fighterdata/RecordArena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

namespace fighterdata {

void* LargeAllocation(size_t size) {
    // Whole huge pages where the system offers them: a large document read into
    // fresh memory then takes a few hundred page faults instead of thousands.
    constexpr size_t HUGE_PAGE = size_t{2} << 20;
    const size_t rounded = (size + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    void* memory = std::aligned_alloc(HUGE_PAGE, rounded);
    if (!memory) throw std::bad_alloc();
    ::madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
}

void LargeFree(void* memory) {
    std::free(memory);
}

namespace {

constexpr size_t ALIGN = alignof(std::max_align_t);

// Whole blocks given back by arenas, kept for the next document: a document
// read in takes the place of another, and memory the process already holds
// needs no fresh pages from the system. At most a few documents' worth is kept.
constexpr size_t KEPT_BLOCKS = 24;
std::mutex g_keptLock;
std::vector<std::byte*>& Kept() {
    static auto* kept = new std::vector<std::byte*>;
    return *kept;
}

std::byte* NewBlock(size_t size) {
    if (size == RecordArena::BLOCK) {
        std::lock_guard lock(g_keptLock);
        if (!Kept().empty()) {
            std::byte* block = Kept().back();
            Kept().pop_back();
            return block;
        }
    }
    return static_cast<std::byte*>(LargeAllocation(size));
}

void GiveBack(std::byte* block, size_t size) {
    if (size == RecordArena::BLOCK) {
        std::lock_guard lock(g_keptLock);
        if (Kept().size() < KEPT_BLOCKS) {
            Kept().push_back(block);
            return;
        }
    }
    LargeFree(block);
}

}  // namespace

RecordArena::~RecordArena() {
    Release();
}

void RecordArena::Swap(RecordArena& other) noexcept {
    std::swap(blocks_, other.blocks_);
    std::swap(used_, other.used_);
}

size_t RecordArena::Room() const {
    return blocks_.empty() ? 0 : blocks_.back().size - used_;
}

void* RecordArena::Take(size_t bytes) {
    bytes = (bytes + ALIGN - 1) / ALIGN * ALIGN;
    if (bytes > Room()) {
        const size_t size = bytes > BLOCK ? bytes : BLOCK;
        blocks_.push_back({NewBlock(size), size});
        used_ = 0;
    }
    void* at = blocks_.back().bytes + used_;
    used_ += bytes;
    return at;
}

void RecordArena::Release() {
    for (const Block& block : blocks_) GiveBack(block.bytes, block.size);
    blocks_.clear();
    used_ = 0;
}

}  // namespace fighterdata
