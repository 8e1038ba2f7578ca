#include "utility/work_memory.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <sys/mman.h>
#endif

namespace utility::work_memory {
namespace {

constexpr std::size_t line = 64;
// Blocks from this size on are mapped pages of their own, so they go back to the system whole.
constexpr std::size_t mapped_from = std::size_t{256} << 10;
constexpr std::size_t page = 4096;
constexpr std::size_t huge_page = std::size_t{2} << 20;
// Solves whose peak bounds what a store keeps.
constexpr int remembered_solves = 8;

std::size_t round_up(std::size_t n, std::size_t to) { return (n + (to - 1)) / to * to; }

thread_local store* current_store = nullptr;
thread_local bool poison = false;

// Fresh memory of exactly `bytes` (a multiple of 64, or of the page size from mapped_from on);
// null when the system has none.
void* allocate_raw(std::size_t bytes) noexcept {
    if (bytes < mapped_from) return ::operator new(bytes, std::align_val_t{line}, std::nothrow);
#if defined(_WIN32)
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    // Start on a huge-page boundary, so that the whole huge pages inside the block can be backed
    // by transparent huge pages; the tail keeps small pages, so a block never becomes resident
    // beyond what is touched by more than a small page.
    const std::size_t span = bytes >= huge_page ? bytes + huge_page - page : bytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    if (bytes < huge_page) return mapped;
    const auto base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (base + huge_page - 1) / huge_page * huge_page;
    if (start > base) munmap(mapped, start - base);
    const std::uintptr_t end = start + bytes;
    if (base + span > end) munmap(reinterpret_cast<void*>(end), base + span - end);
    madvise(reinterpret_cast<void*>(start), bytes / huge_page * huge_page, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
#endif
}

void free_raw(void* data, std::size_t bytes) noexcept {
    if (bytes < mapped_from) {
        ::operator delete(data, std::align_val_t{line});
        return;
    }
#if defined(_WIN32)
    VirtualFree(data, 0, MEM_RELEASE);
#else
    munmap(data, bytes);
#endif
}

// The size a request is served with: whole cache lines, whole pages for mapped blocks.
std::size_t granted_size(std::size_t bytes) {
    if (bytes > SIZE_MAX - huge_page) throw std::bad_alloc();
    const std::size_t lines = round_up(bytes == 0 ? 1 : bytes, line);
    return lines < mapped_from ? lines : round_up(lines, page);
}

// Blocks from this size on start at one of eight offsets within a page, taken in turn. Arrays
// of power-of-two lengths would otherwise all start at the same place in every cache set, and a
// transform pass that reads several of them at power-of-two distances would evict its own
// lines; staggered starts spread the streams over different sets.
constexpr std::size_t staggered_from = std::size_t{32} << 10;
constexpr std::size_t stagger_step = 9 * line;  // 8 offsets below one page, 9 lines apart
thread_local unsigned next_stagger = 0;

bool staggered(std::size_t bytes) { return bytes >= staggered_from; }

// Fresh memory of `bytes` usable bytes; staggered blocks reserve one page more, page-aligned,
// and start inside it.
void* allocate_block(std::size_t bytes) noexcept {
    if (!staggered(bytes)) return allocate_raw(bytes);
    void* raw = bytes + page < mapped_from ? ::operator new(bytes + page, std::align_val_t{page}, std::nothrow)
                                           : allocate_raw(bytes + page);
    if (raw == nullptr) return nullptr;
    const std::size_t offset = (next_stagger++ % 8) * stagger_step;
    return static_cast<char*>(raw) + offset;
}

void free_block(void* data, std::size_t bytes) noexcept {
    if (!staggered(bytes)) {
        free_raw(data, bytes);
        return;
    }
    void* raw = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(data) / page * page);
    if (bytes + page < mapped_from)
        ::operator delete(raw, std::align_val_t{page});
    else
        free_raw(raw, bytes + page);
}

void fill_poison(void* data, std::size_t bytes) noexcept {
    if (poison) std::memset(data, 0xff, bytes);  // all-ones doubles are NaN
}

}  // namespace

struct store::state {
    struct entry {
        void* data;
        std::size_t bytes;
        bool in_use;
        std::uint64_t last_solve;  // the solve that last returned it
    };
    std::mutex running;  // held by the owner from the start to the end of a solve
    int depth = 0;
    std::vector<entry> blocks;
    std::size_t kept = 0;
    std::size_t in_use = 0;
    std::size_t peak = 0;  // largest in_use of the running solve
    std::size_t recent_peaks[remembered_solves] = {};
    std::uint64_t solves = 0;

    void free_entry(std::size_t i) noexcept {
        free_block(blocks[i].data, blocks[i].bytes);
        kept -= blocks[i].bytes;
        blocks[i] = blocks.back();
        blocks.pop_back();
    }
    // Frees unused blocks, least recently used first, until at most `bound` bytes are kept.
    void trim(std::size_t bound) noexcept {
        while (kept > bound) {
            std::size_t victim = blocks.size();
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                if (blocks[i].in_use) continue;
                if (victim == blocks.size() || blocks[i].last_solve < blocks[victim].last_solve ||
                    (blocks[i].last_solve == blocks[victim].last_solve && blocks[i].bytes > blocks[victim].bytes))
                    victim = i;
            }
            if (victim == blocks.size()) return;
            free_entry(victim);
        }
    }
};

store::store() : s_(new state) {}

store::~store() {
    for (const auto& e : s_->blocks) free_block(e.data, e.bytes);
    delete s_;
}

void store::begin_solve() {
    if (s_->depth == 0) {
        s_->running.lock();
        current_store = this;
    }
    ++s_->depth;
}

void store::end_solve() noexcept {
    if (--s_->depth != 0) return;
    state& s = *s_;
    s.recent_peaks[s.solves % remembered_solves] = s.peak;
    ++s.solves;
    s.trim(*std::max_element(std::begin(s.recent_peaks), std::end(s.recent_peaks)));
    s.peak = s.in_use;
    current_store = nullptr;
    s.running.unlock();
}

bool store::try_release_all() noexcept {
    if (!s_->running.try_lock()) return false;
    s_->trim(0);
    s_->running.unlock();
    return true;
}

std::size_t store::kept_bytes() const noexcept { return s_->kept; }
bool store::kept_bytes_if_idle(std::size_t& bytes) noexcept {
    if (!s_->running.try_lock()) return false;
    bytes = s_->kept;
    s_->running.unlock();
    return true;
}

std::size_t store::in_use_bytes() const noexcept { return s_->in_use; }

store* current() noexcept { return current_store; }

void set_poison_for_tests(bool on) noexcept { poison = on; }

block acquire(std::size_t bytes) {
    const std::size_t size = granted_size(bytes);
    store* owner = current_store;
    if (owner == nullptr) {
        void* data = allocate_block(size);
        if (data == nullptr) throw std::bad_alloc();
        fill_poison(data, size);
        return {data, size, nullptr};
    }
    store::state& s = *owner->s_;
    // The smallest unused block that is large enough.
    std::size_t best = s.blocks.size();
    for (std::size_t i = 0; i < s.blocks.size(); ++i) {
        const auto& e = s.blocks[i];
        if (!e.in_use && e.bytes >= size && (best == s.blocks.size() || e.bytes < s.blocks[best].bytes)) best = i;
    }
    if (best == s.blocks.size()) {
        s.blocks.reserve(s.blocks.size() + 1);
        void* data = allocate_block(size);
        if (data == nullptr) {
            // Give back what this solve does not use and try once more.
            s.trim(s.in_use);
            data = allocate_block(size);
            if (data == nullptr) throw std::bad_alloc();
        }
        s.blocks.push_back({data, size, false, s.solves});
        s.kept += size;
        best = s.blocks.size() - 1;
    }
    auto& e = s.blocks[best];
    e.in_use = true;
    s.in_use += e.bytes;
    s.peak = std::max(s.peak, s.in_use);
    fill_poison(e.data, e.bytes);
    return {e.data, e.bytes, owner};
}

void release(block& b) noexcept {
    if (b.data == nullptr) return;
    if (b.owner == nullptr) {
        free_block(b.data, b.bytes);
    } else {
        store::state& s = *b.owner->s_;
        for (auto& e : s.blocks) {
            if (e.data != b.data) continue;
            e.in_use = false;
            e.last_solve = s.solves;
            s.in_use -= e.bytes;
            break;
        }
    }
    b = {};
}

}  // namespace utility::work_memory
