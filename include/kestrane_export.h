/* Visibility of the library's entry points, for both public headers.
 *
 * KESTRANE_API marks the C functions: exported from the library when it is built
 * (KESTRANE_BUILD), imported by a Windows host (dllimport), default visibility elsewhere.
 * KESTRANE_TEMPLATE_API marks the declarations of the block-system template entries and
 * KESTRANE_TEMPLATE_EXPORT their explicit instantiations in the library: on Linux the
 * declaration carries the visibility, on Windows the instantiation carries dllexport and a host
 * reaches the entries through the import library. */
#ifndef KESTRANE_EXPORT_H
#define KESTRANE_EXPORT_H

#if defined(_WIN32)
#  if defined(KESTRANE_BUILD)
#    define KESTRANE_API __declspec(dllexport)
#    define KESTRANE_TEMPLATE_EXPORT __declspec(dllexport)
#  else
#    define KESTRANE_API __declspec(dllimport)
#    define KESTRANE_TEMPLATE_EXPORT
#  endif
#  define KESTRANE_TEMPLATE_API
#else
#  define KESTRANE_API __attribute__((visibility("default")))
#  define KESTRANE_TEMPLATE_API __attribute__((visibility("default")))
#  define KESTRANE_TEMPLATE_EXPORT
#endif

#endif
