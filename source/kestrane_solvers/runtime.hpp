// The library's runtime layer: a small memory manager that knows every thread running library
// code, the lock that serialises registration and collection, and the fiber-local slot whose
// destructor unregisters a thread when it ends (FlsAlloc on Windows, a pthread key on Linux).
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace kestrane_solvers {

struct thread_record;

// The memory manager's operations, by role.
namespace memory_manager {
bool start();                           // idempotent after success; registers the calling thread
bool is_started();
bool is_registered();                   // the calling thread's own record, no lock
thread_record* register_thread();       // the calling thread; returns its record
void unregister(thread_record* record); // unknown records are left alone
void pause();                           // while paused, no collection runs
void resume();
void full_collection();                 // waits out pauses; nothing is retained between calls
void wait_unpaused();                   // returns once no pause is in force
bool full_collection_unless_paused();   // false, without collecting, while a pause is in force
std::size_t registered_count();
std::uint64_t collection_count();
}  // namespace memory_manager

// Created once by kestrane_rt_init, never destroyed; the library's only lock.
extern std::mutex* library_lock;
// The fiber-local slot (a pthread key on Linux), -1 while absent.
extern std::int32_t thread_fls_index;

void attach_calling_thread();

}  // namespace kestrane_solvers

extern "C" void fls_detach_callback(void* value);
