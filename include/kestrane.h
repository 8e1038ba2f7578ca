/* Linear Volterra integral and integro-differential equation solvers: the C interface.
 *
 * Call kestrane_rt_init once, from one thread, before any solve or kestrane_gc_collect.
 * The capability queries may be called at any time. Every array belongs to the caller; the
 * library keeps no pointer after a call returns. On any status other than status_ok a
 * collocation solve leaves the solution array, the coefficient array and the step count
 * exactly as the caller passed them. */
#ifndef KESTRANE_H
#define KESTRANE_H

#include "kestrane_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes of the collocation solves. */
enum kestrane_status { status_ok = 0, status_unsupported_setting = 1, status_solve_failed = 2, status_too_large = 3 };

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

/* First kind, integral over [0, t] of K(t - s) y(s) ds = g(t) for y with b components, by
 * collocation on the setting (d; k_1..k_m). Samples are taken at t_i = i*fine_step, i < a:
 * g and y_out hold a*b doubles (sample i, component r at i*b + r), K holds a*b*b (one row-major
 * b x b matrix per sample). A step covers d*d samples; N = (a - 1) / (d*d) steps. continuous
 * non-zero selects piecewise polynomials of degree m, continuous across steps, with y(0) = y0
 * (b doubles, read only then); zero selects degree m - 1 without continuity. y_out receives the
 * solution at every sample (the mean of the two adjacent steps at an interior step boundary,
 * 0 after the last full step). With write_coefficients non-zero and coefficients not null, the
 * coefficient of tau^q (t = (n + tau)*d*d*fine_step) of component r on step n goes to
 * coefficients[n*(m+1)*b + q*b + r], for q = 0..m in the continuous space and q = 0..m-1
 * otherwise (slot q = m then left alone); a null coefficients writes none.
 * Status: status_ok with *step_count = N (a <= d*d: N = 0 and y_out all zeros; a < 1: nothing
 * written but the step count 0); status_unsupported_setting for b < 1, d = 0, a setting outside
 * the table, or (3; 1), (4; 1), (4; 1, 2); status_too_large when a*b*b, (m+1)*b*N or
 * ((m+1)*b)^2 exceeds 2147483647 or memory runs out; status_solve_failed for a singular step
 * system (the step matrix is the same at every step, so a call fails at its first step or not at
 * all). On any status but status_ok, y_out, coefficients and *step_count are untouched.
 * Non-finite values in fine_step, K, g or y0 are not errors: they flow into the results, and a
 * NaN pivot does not count as singular while an infinite one does.
 * A setting with k_1 = 0 (a collocation point at the step start) gives status_solve_failed for
 * every call with a step in the continuous space (its basis repeats the node 0), and in the
 * discontinuous space whenever d*d*fine_step and the kernel samples are finite and the step
 * matrix does not overflow (the equations at the step start are then zero rows, and stay zero
 * under elimination). When d*d*fine_step, or element (0, 0) of kernel sample 0, is
 * infinite or NaN, the first pivot of that step system is NaN and the call returns status_ok with
 * NaN in every solution sample up to N*d*d and in every coefficient it writes; other non-finite
 * samples at lag 0 give either status, as the singularity rule meets the pivots they produce. */
KESTRANE_API int kestrane_solve_vie1_vec(const double* g, const double* K, int a, int b, const double* y0,
                                         double fine_step, int d, const int* k, int m, int write_coefficients,
                                         int continuous, double* y_out, double* coefficients, int* step_count);
/* The same with b = 1 and y0 by value: g, K and y_out hold a doubles, coefficients (m+1)*N. */
KESTRANE_API int kestrane_solve_vie1(const double* g, const double* K, int a, double y0, double fine_step, int d,
                                     const int* k, int m, int write_coefficients, int continuous, double* y_out,
                                     double* coefficients, int* step_count);

/* Second kind, y(t) = g(t) + integral over [0, t] of K(t - s) y(s) ds for y with b components, by
 * collocation on the setting (d; k_1..k_m) in the discontinuous space of degree m - 1. g and y_out
 * hold a*b doubles (sample i, component r at i*b + r), K holds a*b*b (one row-major b x b matrix
 * per sample), samples at spacing fine_step; a step covers d*d samples, N = (a - 1) / (d*d)
 * steps. y_out receives the solution at every sample (the mean of the two adjacent steps at an
 * interior step boundary, 0 after the last full step). With write_coefficients non-zero and
 * coefficients not null, the coefficient of tau^q (t = (n + tau)*d*d*fine_step) of component r
 * on step n goes to coefficients[n*(m+1)*b + q*b + r], q = 0..m-1 (slot q = m left alone); a
 * null coefficients writes none. Status: status_ok with *step_count = N (a <= d*d: N = 0 and
 * y_out all zeros; a < 1: nothing written but the step count 0); status_unsupported_setting for
 * b < 1, d = 0 or a setting outside the table; status_too_large when a*b*b, (m+1)*b*N or
 * ((m+1)*b)^2 exceeds 2147483647 or memory runs out; status_solve_failed for a singular step
 * system. On any status but status_ok, y_out, coefficients and *step_count are untouched. */
KESTRANE_API int kestrane_solve_vie2_vec(const double* g, const double* K, int a, int b, double fine_step, int d,
                                         const int* k, int m, int write_coefficients, double* y_out,
                                         double* coefficients, int* step_count);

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

/* Block systems with mesh values: K has n*(p+1) block columns, block column k*(p+1) + l for
 * the unknowns of point l of interval k and k*(p+1) + p for its starting mesh value u_k
 * (element (a, b) of block (R, C) at ((R*n*(p+1) + C)*dim + a)*dim + b). u receives the n+1
 * mesh values, u[i*dim + a], u_0 being the given initial value. Status as above; on
 * function_solve_singular at interval i, u holds u_0 .. u_i and the rest of y and u is
 * untouched. */
/* First kind with mesh values: K [y; u] = f, u_(i+1) = rho*u_i + sum_j w[j]*y_(i,j). K holds
 * N*n*(p+1)*dim doubles (N = n*p*dim), f and y N, w p, u0 dim (scalar: by value). */
KESTRANE_API int function_solve_vie1_cont(const double* K, const double* f, int n, int p, const double* w, double rho,
                                          double u0, double* y, double* u);
KESTRANE_API int function_solve_vie1_cont_vec(const double* K, const double* f, int n, int p, int dim, const double* w,
                                              double rho, const double* u0, double* y, double* u);
/* Integro-differential: y are the derivative values at the collocation points, u_(i+1) =
 * u_i + h[i]*sum_j w[j]*y_(i,j), and equation (R, r), R = i*p + j, is
 *   y_ij[r] = f[R*dim + r] + sum_c a_R[r][c]*(u_i + h[i]*sum_l A[j*p + l]*y_il)[c]
 *           + sum over k <= i of (K(R, r; k, p, .)*u_k + h[k]*sum_l K(R, r; k, l, .)*y_kl).
 * K holds N*n*(p+1)*dim doubles (N = n*p*dim), f and y N, a N*dim (a row-major dim x dim
 * matrix a_R per collocation point; scalar: N), A p*p, w p, h n, u0 dim (scalar: by value).
 * The scalar and system forms group two products differently, so at dim = 1 they may differ
 * in the last bits. */
KESTRANE_API int function_solve_vide(const double* K, const double* f, const double* a, const double* A,
                                     const double* w, const double* h, double u0, int n, int p, double* y, double* u);
KESTRANE_API int function_solve_vide_vec(const double* K, const double* f, const double* a, const double* A,
                                         const double* w, const double* h, const double* u0, int n, int p, int dim,
                                         double* y, double* u);

/* Scalar second kind, y(t) = g(t) + integral over [0, t] of K(t - s) y(s) ds, by collocation on
 * the setting (d; k_1..k_m) in the discontinuous space of degree m - 1. g, K and y_out hold a
 * samples at spacing fine_step; a step covers d*d samples, N = (a - 1) / (d*d) steps (0 when
 * a <= d*d, y_out then all zeros). With write_coefficients non-zero and coefficients not null,
 * slots n*(m+1) .. n*(m+1)+m-1 receive step n's monomial coefficients in the local variable
 * tau in [0, 1] and slot n*(m+1)+m is left alone; a null coefficients writes none. Status:
 * status_ok with *step_count = N; status_unsupported_setting for d = 0 or a setting outside
 * the table; status_too_large when (m+1)*N or (m+1)^2 exceeds 2147483647 or memory runs out;
 * status_solve_failed for a singular step system. On any status but status_ok, y_out,
 * coefficients and *step_count are untouched. a < 1 gives status_ok with no steps. */
KESTRANE_API int kestrane_solve_vie2(const double* g, const double* K, int a, double fine_step, int d, const int* k,
                                     int m, int write_coefficients, double* y_out, double* coefficients,
                                     int* step_count);

/* Scalar integro-differential, y'(t) = f(t) + A(t) y(t) + integral over [0, t] of K(t - s) y(s) ds
 * with y(0) = y0, by collocation of the derivative on the setting (d; k_1..k_m); the solution is
 * continuous, of degree m on every step. f, K, A and y_out hold a samples at spacing fine_step;
 * a step covers d*d samples, N = (a - 1) / (d*d) steps (0 when a <= d*d, y_out then all zeros).
 * With write_coefficients non-zero and coefficients not null, slots n*(m+1) .. n*(m+1)+m receive
 * step n's monomial coefficients in the local variable tau in [0, 1]; a null coefficients writes
 * none. Status: status_ok with *step_count = N; status_unsupported_setting for d = 0 or a setting
 * outside the table; status_too_large when (m+1)*N or (m+1)^2 exceeds 2147483647 or memory runs
 * out; status_solve_failed for a singular step system. On any status but status_ok, y_out,
 * coefficients and *step_count are untouched. a < 1 gives status_ok with no steps. */
KESTRANE_API int kestrane_solve_vide(const double* f, const double* K, const double* A, int a, double y0,
                                     double fine_step, int d, const int* k, int m, int write_coefficients,
                                     double* y_out, double* coefficients, int* step_count);

/* Integro-differential, y'(t) = f(t) + A(t) y(t) + integral over [0, t] of K(t - s) y(s) ds with
 * y(0) = y0, for y with b components, by collocation of the derivative on the setting
 * (d; k_1..k_m); the solution is continuous, of degree m on every step. f and y_out hold a*b
 * doubles (sample i, component r at i*b + r), K and A a*b*b (one row-major b x b matrix per
 * sample), y0 b; samples at spacing fine_step, a step covers d*d samples, N = (a - 1) / (d*d)
 * steps. y_out receives the solution at every sample (the mean of the two adjacent steps at an
 * interior step boundary, 0 after the last full step). With write_coefficients non-zero and
 * coefficients not null, the coefficient of tau^q (t = (n + tau)*d*d*fine_step) of component r
 * on step n goes to coefficients[n*(m+1)*b + q*b + r], q = 0..m; a null coefficients writes
 * none. Status: status_ok with *step_count = N (a <= d*d: N = 0 and y_out all zeros; a < 1:
 * nothing written but the step count 0); status_unsupported_setting for b < 1, d = 0 or a
 * setting outside the table; status_too_large when a*b*b, (m+1)*b*N or ((m+1)*b)^2 exceeds
 * 2147483647 or memory runs out; status_solve_failed for a singular step system (at any step,
 * since A changes from step to step). On any status but status_ok, y_out, coefficients and
 * *step_count are untouched. */
KESTRANE_API int kestrane_solve_vide_vec(const double* f, const double* K, const double* A, int a, int b,
                                         const double* y0, double fine_step, int d, const int* k, int m,
                                         int write_coefficients, double* y_out, double* coefficients, int* step_count);

#ifdef __cplusplus
}
#endif

#endif
