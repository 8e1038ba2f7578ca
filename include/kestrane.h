/* Linear Volterra integral and integro-differential equation solvers: the C interface.
 *
 * Call kestrane_rt_init once, from one thread, before any solve or kestrane_gc_collect.
 * The capability queries may be called at any time. Every array belongs to the caller; the
 * library keeps no pointer after a call returns. On any status other than status_ok a
 * collocation solve leaves the solution array, the coefficient array and the step count
 * exactly as the caller passed them. */
#ifndef KESTRANE_H
#define KESTRANE_H

#if defined(_WIN32)
#  if defined(KESTRANE_BUILD)
#    define KESTRANE_API __declspec(dllexport)
#  else
#    define KESTRANE_API
#  endif
#else
#  define KESTRANE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes of the collocation solves. */
enum kestrane_status {
    status_ok = 0,
    status_unsupported_setting = 1,
    status_solve_failed = 2,
    status_too_large = 3
};

/* Status codes of the block-system solves. */
enum function_solve_status {
    function_solve_ok = 0,
    function_solve_invalid_arguments = 1, /* detected before any output is written */
    function_solve_singular = 2           /* earlier intervals stay written */
};

/* Initialisation, collection and capability queries. */
KESTRANE_API int kestrane_rt_init(void);
KESTRANE_API void kestrane_gc_collect(void);
KESTRANE_API int kestrane_have_lapack(void);
KESTRANE_API int kestrane_max_coll_params(void);
KESTRANE_API int function_solve_max_p(void);
KESTRANE_API int kestrane_num_supported_settings(void);
/* Fills 56 records of 6 ints: d, k_1..k_m, then -1 in every remaining place. */
KESTRANE_API void kestrane_get_supported_settings(int* out);

#ifdef __cplusplus
}
#endif

#endif
