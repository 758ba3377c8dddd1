/*
 * Hands out numbered slots and keeps a generation for each, so a handle can tell whether its
 * object still lives. Allocate and Release change the state under one mutex, and each raises the
 * slot's generation by one. Generation reads without the lock, relying on chunks that stay in
 * place once made.
 */
#include "engine/core/ObjectRegistry.h"

#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// The low 12 bits pick the entry, the rest the chunk: slot 5000 is entry 904 of chunk 1.
constexpr std::uint32_t kChunkBits = 12;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kMaxChunks = 1u << 14;  // 67 million slots

struct Chunk {
    // Starts at 0, an even value, so slots not yet used read as dead.
    std::array<std::atomic<std::uint32_t>, kChunkSize> generations{};
};

struct Registry {
    std::mutex mutex;
    std::array<std::atomic<Chunk*>, kMaxChunks> chunks{};
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextIndex = 1;  // slot 0 means "no object"
    std::atomic<std::uint32_t> live{0};
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();  // outlives static destructors
    return *registry;
}

std::atomic<std::uint32_t>& GenerationOf(Registry& r, std::uint32_t index) {
    Chunk* chunk = r.chunks[index >> kChunkBits].load(std::memory_order_acquire);
    return chunk->generations[index & (kChunkSize - 1)];
}

}  // namespace

ObjectRegistry::Slot ObjectRegistry::Allocate() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = r.nextIndex++;
        std::uint32_t chunkIndex = index >> kChunkBits;
        if (chunkIndex >= kMaxChunks) {
            throw std::runtime_error("Too many live engine objects");
        }
        if (!r.chunks[chunkIndex].load(std::memory_order_relaxed)) {
            // Release order pairs with the acquire loads, so a reader that sees the pointer also
            // sees the zeroed entries.
            r.chunks[chunkIndex].store(new Chunk(), std::memory_order_release);
        }
    }
    auto& generation = GenerationOf(r, index);
    // Odd generations are live, even ones dead.
    std::uint32_t next = generation.load(std::memory_order_relaxed) + 1;
    // A slot goes 0, 1 when taken, 2 when released, 3 when reused, so a handle holding 1 does not
    // match the new object.
    generation.store(next, std::memory_order_release);
    r.live.fetch_add(1, std::memory_order_relaxed);
    return Slot{index, next};
}

void ObjectRegistry::Release(std::uint32_t index) {
    if (index == 0) {
        return;
    }
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto& generation = GenerationOf(r, index);
    std::uint32_t current = generation.load(std::memory_order_relaxed);
    // Keeps a second release from putting the index on the free list twice, which would give two
    // objects one slot.
    if ((current & 1u) == 0) {
        return;  // already released
    }
    generation.store(current + 1, std::memory_order_release);
    r.freeSlots.push_back(index);
    r.live.fetch_sub(1, std::memory_order_relaxed);
}

std::uint32_t ObjectRegistry::Generation(std::uint32_t index) {
    Registry& r = TheRegistry();
    Chunk* chunk = r.chunks[index >> kChunkBits].load(std::memory_order_acquire);
    // No chunk means the slot was not handed out yet; 0 is even and so reads as dead.
    if (!chunk) {
        return 0;
    }
    return chunk->generations[index & (kChunkSize - 1)].load(std::memory_order_acquire);
}

std::uint32_t ObjectRegistry::liveCount() {
    return TheRegistry().live.load();
}

}  // namespace engine
