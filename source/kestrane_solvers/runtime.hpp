// The library's runtime layer: a small memory manager that knows every thread running library
// code, the lock that serialises registration and collection, and the fiber-local slot whose
// destructor unregisters a thread when it ends (FlsAlloc on Windows, a pthread key on Linux).
// Each registered thread owns a store of work memory that its solves reuse; a full collection
// releases the stores of threads not solving, and a thread's store goes when the thread ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace kestrane_solvers {

struct thread_record;

// The memory manager's operations, by role.
namespace memory_manager {
bool start();  // idempotent after success; registers the calling thread
bool is_started();
bool is_registered();                    // the calling thread's own record, no lock
thread_record* register_thread();        // the calling thread; returns its record
void unregister(thread_record* record);  // unknown records are left alone
void pause();                            // while paused, no collection runs
void resume();
void full_collection();  // waits out pauses; releases every idle thread's store
std::size_t registered_count();
std::uint64_t collection_count();
std::size_t kept_work_memory();  // bytes the idle threads' stores hold
}  // namespace memory_manager

// Created once by kestrane_rt_init, never destroyed; the library's only lock.
extern std::mutex* library_lock;
// The fiber-local slot (a pthread key on Linux), -1 while absent.
extern std::int32_t thread_fls_index;

void attach_calling_thread();

// Brackets one solve on the calling thread: its work memory comes from the thread's store, kept
// for the next solve. A thread that is not registered, or cannot be released at its exit
// because there is no fiber-local slot, solves with memory of the call's own.
class work_scope {
public:
    work_scope();
    ~work_scope();
    work_scope(const work_scope&) = delete;
    work_scope& operator=(const work_scope&) = delete;

private:
    void* store_ = nullptr;
};

}  // namespace kestrane_solvers

extern "C" void fls_detach_callback(void* value);
