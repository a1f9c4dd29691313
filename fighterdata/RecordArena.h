// Memory for the records of one document, taken in a few large blocks and
// given back all at once: a document of tens of thousands of records is made
// and freed in a handful of allocations. A record taken here is never freed on
// its own; it goes when the arena is released or destroyed.
#pragma once

#include <cstddef>
#include <vector>

namespace fighterdata {

class RecordArena {
  public:
    // The size of a block; a request above it gets a block of its own.
    static constexpr size_t BLOCK = size_t{8} << 20;

    RecordArena() = default;
    ~RecordArena();
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;
    void Swap(RecordArena& other) noexcept;

    // `bytes` of storage aligned for any record, valid until Release.
    void* Take(size_t bytes);
    // How much Take can give without a new block.
    size_t Room() const;
    // Everything taken so far goes.
    void Release();

  private:
    struct Block {
        std::byte* bytes;
        size_t size;
    };
    std::vector<Block> blocks_;
    size_t used_ = 0;  // of the last block
};

// Memory for large objects (arena blocks, documents), in whole huge pages
// where the system offers them; LargeAllocation throws std::bad_alloc.
void* LargeAllocation(size_t size);
void LargeFree(void* memory);

}  // namespace fighterdata
