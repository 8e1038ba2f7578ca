#include "kestrane_solvers/runtime.hpp"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <new>
#include <unordered_set>

#include "kestrane.h"
#include "utility/work_memory.hpp"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <pthread.h>
#endif

namespace kestrane_solvers {

struct thread_record {
    int placeholder = 0;
};

using utility::work_memory::store;

std::mutex* library_lock = nullptr;
std::int32_t thread_fls_index = -1;

namespace {

// The thread registry: the library's only global mutable state besides the two globals above.
struct registry_state {
    std::atomic<bool> started{false};
    std::mutex registry_mutex;
    std::unordered_set<thread_record*> threads;
    std::mutex pause_mutex;
    std::condition_variable unpaused;
    int pauses = 0;
    std::atomic<std::uint64_t> collections{0};
    // Every thread's work-memory store, under registry_mutex. A store belongs to its thread
    // through a slot of its own (store_slot), whose destructor frees it when the thread ends;
    // -1 while absent, and then solves keep no memory between calls.
    std::unordered_set<store*> stores;
    std::int32_t store_slot = -1;
};

registry_state& state() {
    // Never destroyed: threads may unregister while the process is shutting down.
    static registry_state* s = new registry_state;
    return *s;
}

thread_local thread_record* current_record = nullptr;

}  // namespace

namespace memory_manager {

bool start() {
    registry_state& s = state();
    if (s.started.load(std::memory_order_acquire)) return true;
    if (!current_record) current_record = register_thread();
    s.started.store(true, std::memory_order_release);
    return true;
}

bool is_started() { return state().started.load(std::memory_order_acquire); }

bool is_registered() { return current_record != nullptr; }

thread_record* register_thread() {
    registry_state& s = state();
    auto* record = new thread_record;
    {
        std::lock_guard<std::mutex> guard(s.registry_mutex);
        try {
            s.threads.insert(record);
        } catch (...) {
            delete record;
            throw;
        }
    }
    current_record = record;
    return record;
}

void unregister(thread_record* record) {
    registry_state& s = state();
    std::lock_guard<std::mutex> guard(s.registry_mutex);
    if (s.threads.erase(record) != 0) delete record;
}

void pause() {
    registry_state& s = state();
    std::lock_guard<std::mutex> guard(s.pause_mutex);
    ++s.pauses;
}

void resume() {
    registry_state& s = state();
    {
        std::lock_guard<std::mutex> guard(s.pause_mutex);
        --s.pauses;
    }
    s.unpaused.notify_all();
}

namespace {
// Releases the work memory every thread keeps between its solves; a thread in the middle of a
// solve keeps its store, which is in use. The caller holds pause_mutex with no pause active.
void collect(registry_state& s) {
    {
        std::lock_guard<std::mutex> registry(s.registry_mutex);
        for (store* kept : s.stores) kept->try_release_all();
    }
    s.collections.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void full_collection() {
    registry_state& s = state();
    std::unique_lock<std::mutex> guard(s.pause_mutex);
    s.unpaused.wait(guard, [&] { return s.pauses == 0; });
    collect(s);
}

bool try_full_collection() {
    registry_state& s = state();
    std::lock_guard<std::mutex> guard(s.pause_mutex);
    if (s.pauses != 0) return false;
    collect(s);
    return true;
}

void wait_unpaused() {
    registry_state& s = state();
    std::unique_lock<std::mutex> guard(s.pause_mutex);
    s.unpaused.wait(guard, [&] { return s.pauses == 0; });
}

std::size_t kept_work_memory() {
    registry_state& s = state();
    std::lock_guard<std::mutex> guard(s.registry_mutex);
    std::size_t total = 0;
    for (store* kept : s.stores) {
        std::size_t bytes = 0;
        if (kept->kept_bytes_if_idle(bytes)) total += bytes;
    }
    return total;
}

std::size_t registered_count() {
    registry_state& s = state();
    std::lock_guard<std::mutex> guard(s.registry_mutex);
    return s.threads.size();
}

std::uint64_t collection_count() { return state().collections.load(std::memory_order_relaxed); }

}  // namespace memory_manager

namespace {

std::int32_t allocate_slot(void (*destructor)(void*)) {
#if defined(_WIN32)
    const DWORD slot = FlsAlloc(reinterpret_cast<PFLS_CALLBACK_FUNCTION>(destructor));
    if (slot == FLS_OUT_OF_INDEXES) return -1;
    // Pin the DLL: a thread that ends after the host unloaded it must not call into unmapped code.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(destructor), &self);
    return static_cast<std::int32_t>(slot);
#else
    pthread_key_t key;
    if (pthread_key_create(&key, destructor) != 0) return -1;
    return static_cast<std::int32_t>(key);
#endif
}

void set_slot_value(std::int32_t slot, void* value) {
#if defined(_WIN32)
    FlsSetValue(static_cast<DWORD>(slot), value);
#else
    pthread_setspecific(static_cast<pthread_key_t>(slot), value);
#endif
}

void* slot_value(std::int32_t slot) {
#if defined(_WIN32)
    return FlsGetValue(static_cast<DWORD>(slot));
#else
    return pthread_getspecific(static_cast<pthread_key_t>(slot));
#endif
}

// Resumes collections on every way out of the registration, errors included.
struct pause_guard {
    pause_guard() { memory_manager::pause(); }
    ~pause_guard() { memory_manager::resume(); }
    pause_guard(const pause_guard&) = delete;
    pause_guard& operator=(const pause_guard&) = delete;
};

}  // namespace

void attach_calling_thread() {
    if (memory_manager::is_registered()) return;
    // Before kestrane_rt_init there is nothing to register with; a solve still runs.
    if (!library_lock) return;
    pause_guard paused;
    thread_record* record;
    {
        std::lock_guard<std::mutex> guard(*library_lock);
        record = memory_manager::register_thread();
    }
    if (thread_fls_index != -1) set_slot_value(thread_fls_index, record);
}

work_scope::work_scope() {
    // Only registered threads keep memory: a solve before kestrane_rt_init uses its own.
    if (!memory_manager::is_registered()) return;
    registry_state& s = state();
    if (s.store_slot == -1) return;
    auto* kept = static_cast<store*>(slot_value(s.store_slot));
    if (!kept) {
        auto fresh = std::make_unique<store>();
        {
            std::lock_guard<std::mutex> registry(s.registry_mutex);
            s.stores.insert(fresh.get());
        }
        kept = fresh.release();
        set_slot_value(s.store_slot, kept);
    }
    kept->begin_solve();
    store_ = kept;
}

work_scope::~work_scope() {
    if (store_) static_cast<store*>(store_)->end_solve();
}

}  // namespace kestrane_solvers

// Destructor of the store slot: the thread (or fiber) ends, and its work memory with it.
extern "C" void release_thread_store(void* value) {
    if (!value) return;
    auto* kept = static_cast<kestrane_solvers::store*>(value);
    auto& s = kestrane_solvers::state();
    {
        std::lock_guard<std::mutex> registry(s.registry_mutex);
        s.stores.erase(kept);
    }
    delete kept;
}

extern "C" void fls_detach_callback(void* value) {
    if (value) kestrane_solvers::memory_manager::unregister(static_cast<kestrane_solvers::thread_record*>(value));
}

extern "C" {

KESTRANE_API int kestrane_rt_init(void) {
    using namespace kestrane_solvers;
    try {
        if (!memory_manager::start()) return 0;
        if (!library_lock) library_lock = new std::mutex;
    } catch (...) {
        return 0;
    }
    if (thread_fls_index == -1) thread_fls_index = allocate_slot(&fls_detach_callback);
    // The library's own slot for the threads' work memory (not part of the registration).
    registry_state& s = state();
    if (s.store_slot == -1) s.store_slot = allocate_slot(&release_thread_store);
    return 1;
}

KESTRANE_API void kestrane_gc_collect(void) {
    using namespace kestrane_solvers;
    try {
        attach_calling_thread();
        if (!library_lock) return;
        // The collection runs under library_lock and never while a registration has collections
        // paused. A registering thread pauses first and then waits for library_lock, so the
        // lock is not held while waiting for its pause to end: that would deadlock.
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(*library_lock);
                if (memory_manager::try_full_collection()) return;
            }
            memory_manager::wait_unpaused();
        }
    } catch (...) {
        // A thread the registry cannot take is simply not collected for; nothing to report.
    }
}

}  // extern "C"
