/*
 * Serves millisecond readings from the steady clock or an installed source; an atomic flag keeps
 * undriven reads off the source's mutex.
 */
#include "compat/system/clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace compat::system {
namespace {

std::mutex g_sourceMutex;
std::function<uint32_t()> g_source;
std::atomic<bool> g_driven{false};

uint32_t RealNowMs() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    auto ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
    // Keeps the low 32 bits: 4294967301 ms reads as 5.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

}  // namespace

uint32_t NowMs() {
    if (g_driven.load(std::memory_order_acquire)) {
        // The source runs under this lock, so it must not call NowMs or SetClockSource.
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        if (g_source) return g_source();
    }
    return RealNowMs();
}

void SetClockSource(std::function<uint32_t()> source) {
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_source = std::move(source);
    g_driven.store(static_cast<bool>(g_source), std::memory_order_release);
}

bool ClockIsDriven() {
    return g_driven.load(std::memory_order_acquire);
}

ManualClock::ManualClock(uint32_t start, uint32_t stepPerRead) : now_(start), step_(stepPerRead) {
    SetClockSource([this] {
        ++reads_;
        // Yields the value before the step: start 100, step 5 reads 100, then 105.
        return now_.fetch_add(step_);
    });
}

ManualClock::~ManualClock() {
    // Waits for a reading in progress, so none touches this object afterwards.
    SetClockSource({});
}

}  // namespace compat::system
