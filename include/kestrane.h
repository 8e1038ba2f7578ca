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

/* Block-system solves: a caller-assembled block-lower-triangular system on n intervals of p
 * points (1..5), dim components per point (1..8), solved interval by interval. Unknowns are
 * point-major, y[(i*p + j)*dim + a]; K holds N*N doubles (N = n*p*dim) as dim x dim blocks,
 * element (a, b) of block (R, C) at ((R*n*p + C)*dim + a)*dim + b, blocks above the block
 * diagonal never read. Status: function_solve_ok; function_solve_invalid_arguments when n < 1
 * or p or dim is out of range, with no array read or written; function_solve_singular when
 * the diagonal block of an interval is singular, with y written for the earlier intervals
 * only. */
/* Second kind, (I - K) y = f. */
KESTRANE_API int function_solve_vie2(const double* K, const double* f, int n, int p, double* y);
KESTRANE_API int function_solve_vie2_vec(const double* K, const double* f, int n, int p, int dim, double* y);
/* First kind, K y = f. */
KESTRANE_API int function_solve_vie1(const double* K, const double* f, int n, int p, double* y);
KESTRANE_API int function_solve_vie1_vec(const double* K, const double* f, int n, int p, int dim, double* y);
/* The largest dim of the block-system solves: 8. */
KESTRANE_API int function_solve_max_d(void);

#ifdef __cplusplus
}
#endif

#endif
