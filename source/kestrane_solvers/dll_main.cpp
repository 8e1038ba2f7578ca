// Windows load-time entry point: the library does no per-thread work at load, so the
// thread attach and detach notifications are switched off; initialisation is kestrane_rt_init.
#if defined(_WIN32)
#  include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    return TRUE;
}
#endif
