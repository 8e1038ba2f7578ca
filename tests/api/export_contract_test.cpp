// The contract the six collocation exports share, from one case list walked for every export:
// refusals and size limits with the status each export gives and every output untouched,
// calls without samples or without a full step, the coefficient flag and array, and running
// out of memory.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "api/export_support.hpp"

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#  include <sys/mman.h>
#  include <sys/resource.h>
#  define KESTRANE_TEST_ADDRESS_LIMIT 1
#endif

using namespace export_test;

namespace {

class ExportContract : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(kestrane_rt_init(), 1); }
};

constexpr int none = -1;         // the export has no such call (a scalar export with b != 1)
constexpr int from_k = INT_MIN;  // m = the length of k

struct refusal {
    const char* what;
    int a, b, d;
    std::vector<int> k;
    int m;
    int first_kind, others;  // expected status of the two first-kind exports, of the other four
};

// Calls refused before any array is read. Where another export solves the same call (the
// settings only the first kind refuses) the refused call gets full arrays, so that a refusal
// missed by mistake fails an assertion; otherwise the inputs are null and the outputs a few
// sentinels.
const std::vector<refusal>& refusals() {
    static const std::vector<refusal> cases = {
        {"d = 0", 9, 1, 0, {0}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"d = 5", 9, 1, 5, {0}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"d = -1", 9, 1, -1, {0}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"d*d beyond 32 bits", 9, 1, 65536, {0}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"b = 0", 9, 0, 1, {1}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"b = -3", 9, -3, 1, {1}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"b = INT_MIN", 9, INT_MIN, 1, {1}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"k out of order", 5, 1, 2, {1, 0}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"k repeated", 5, 1, 2, {0, 0}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"k beyond d", 5, 1, 2, {3}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"k-list no row", 5, 1, 2, {0, 3}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"m = 0", 5, 1, 2, {0}, 0, status_unsupported_setting, status_unsupported_setting},
        {"m = -1", 5, 1, 2, {0}, -1, status_unsupported_setting, status_unsupported_setting},
        {"m = 6", 5, 1, 4, {0, 1, 2, 3, 4, 4}, from_k, status_unsupported_setting, status_unsupported_setting},
        // a*b*b against 2^31 - 1, exactly, so products beyond 64 bits never wrap into a pass.
        {"a*b*b = 2^31 - 1 passes", INT_MAX, 1, 4, {5}, from_k, status_unsupported_setting, status_unsupported_setting},
        {"a*b*b = 2^31", 1 << 29, 2, 4, {5}, from_k, status_too_large, status_too_large},
        {"a*b*b = 2^31 on a supported setting", 1 << 29, 2, 2, {0, 1, 2}, from_k, status_too_large, status_too_large},
        {"a*b*b = 2^31 on a refused setting", 1 << 29, 2, 3, {1}, from_k, status_too_large, status_too_large},
        {"a*b*b beyond 64 bits", 3, INT_MAX, 2, {0}, from_k, status_too_large, status_too_large},
        // (m+1)*b*N: d = 1, m = 1, so N = a - 1.
        {"(m+1)*b*N = 2^31 - 2 passes",
         1 << 30,
         1,
         1,
         {2},
         from_k,
         status_unsupported_setting,
         status_unsupported_setting},
        {"(m+1)*b*N = 2^31", (1 << 30) + 1, 1, 1, {2}, from_k, status_too_large, status_too_large},
        {"(m+1)*b*N = 2^31 on a supported setting",
         (1 << 30) + 1,
         1,
         1,
         {0},
         from_k,
         status_too_large,
         status_too_large},
        {"(m+1)*b*N = 2^31 - 2 with m = 2 passes",
         715827883,
         1,
         1,
         {0, 2},
         from_k,
         status_unsupported_setting,
         status_unsupported_setting},
        {"(m+1)*b*N = 2^31 + 1 with m = 2", 715827884, 1, 1, {0, 1}, from_k, status_too_large, status_too_large},
        // ((m+1)*b)^2: 46338^2 and 46340^2 pass, 46341^2 does not; a negative m + 1 squares too.
        {"((m+1)*b)^2 = 46340^2 passes",
         1,
         23170,
         1,
         {5},
         from_k,
         status_unsupported_setting,
         status_unsupported_setting},
        {"((m+1)*b)^2 = 46342^2", 1, 23171, 1, {0}, from_k, status_too_large, status_too_large},
        {"((m+1)*b)^2 = 46338^2 passes",
         1,
         15446,
         4,
         {5, 6},
         from_k,
         status_unsupported_setting,
         status_unsupported_setting},
        {"((m+1)*b)^2 = 46341^2", 1, 15447, 4, {5, 6}, from_k, status_too_large, status_too_large},
        {"(m+1)^2 = 46340^2 passes", 1, 1, 2, std::vector<int>(46341, 0), 46339, status_unsupported_setting,
         status_unsupported_setting},
        {"(m+1)^2 = 46341^2", 1, 1, 2, std::vector<int>(46341, 0), 46340, status_too_large, status_too_large},
        {"m + 1 beyond 32 bits", 1, 1, 1, {0}, INT_MAX, status_too_large, status_too_large},
        {"(m+1)^2 = 46341^2 for m = -46342", 40, 1, 2, {0}, -46342, status_too_large, status_too_large},
        // Settings the first kind refuses, whose discontinuous collocation diverges.
        {"(3; 1)", 10, 1, 3, {1}, from_k, status_unsupported_setting, status_ok},
        {"(4; 1)", 17, 2, 4, {1}, from_k, status_unsupported_setting, status_ok},
        {"(4; 1, 2)", 17, 1, 4, {1, 2}, from_k, status_unsupported_setting, status_ok},
    };
    return cases;
}

// The call of export s for a case, with no arrays yet.
call contract_call(solver s, const refusal& c) {
    call x;
    x.s = s;
    x.a = c.a;
    x.b = c.b;
    x.d = c.d;
    x.k = c.k;
    x.m = c.m == from_k ? static_cast<int>(c.k.size()) : c.m;
    return x;
}

bool small_enough_to_solve(const refusal& c) {
    return c.a >= 1 && c.b >= 1 && static_cast<std::int64_t>(c.a) * c.b * c.b <= (1 << 20);
}

}  // namespace

// Every refusal and size limit, through every export, with every combination of the two flags:
// the expected status, and the solution, the coefficients and the step count as the caller left
// them. The settings the first kind refuses are solved by the other four exports.
TEST_F(ExportContract, RefusalsAndSizeLimitsLeaveEveryOutputUntouched) {
    for (const refusal& c : refusals())
        for (solver s : all_solvers) {
            if (!is_system(s) && c.b != 1) continue;
            const int expected = first_kind(s) ? c.first_kind : c.others;
            for (int flags = 0; flags < 2; ++flags) {
                SCOPED_TRACE(::testing::Message() << c.what << ", " << name(s) << ", flags " << flags);
                call x = contract_call(s, c);
                x.write_coefficients = flags;
                x.continuous = flags;
                if (expected == status_ok) {
                    ASSERT_TRUE(small_enough_to_solve(c));
                    x.fine_step = 0.01;
                    x.fill_regular();
                    ASSERT_EQ(x.run(), status_ok);
                    EXPECT_EQ(x.steps, x.step_total());
                    EXPECT_TRUE(x.guards_intact());
                    continue;
                }
                if (c.others == status_ok) {
                    // The inputs and outputs a solve of this call would use, outputs all sentinels.
                    x.fine_step = 0.01;
                    x.fill_regular();
                    x.prepare_outputs();
                } else {
                    // Nothing is read before the refusal: null inputs, a few output elements.
                    x.y.assign(2 * guard + 8, sentinel);
                    x.coefficients.assign(2 * guard + 8, sentinel);
                    x.steps = count_sentinel;
                }
                EXPECT_EQ(x.run_in_place(), expected);
                EXPECT_TRUE(x.outputs_untouched());
            }
        }
}

// a < 1 holds no sample: status_ok with step count 0 and nothing else written, also for d = 1,
// where (a - 1) / (d*d) would be negative, and for a setting the first kind refuses.
TEST_F(ExportContract, CallsWithoutSamplesWriteOnlyTheStepCount) {
    const setting settings[] = {{1, {0}}, {1, {1}}, {2, {0, 1, 2}}, {3, {1}}};
    for (const setting& row : settings)
        for (solver s : all_solvers)
            for (int b : {1, 3})
                for (int a : {0, -1, -17, INT_MIN}) {
                    if (!is_system(s) && b != 1) continue;
                    SCOPED_TRACE(::testing::Message()
                                 << name(s) << " " << row.text() << ", b = " << b << ", a = " << a);
                    call x(s, row, a, b);
                    x.y.assign(2 * guard + 8, sentinel);
                    x.coefficients.assign(2 * guard + 8, sentinel);
                    x.steps = count_sentinel;
                    const int expected =
                        first_kind(s) && refused_by_first_kind(row) ? status_unsupported_setting : status_ok;
                    ASSERT_EQ(x.run_in_place(), expected);
                    if (expected == status_ok) {
                        EXPECT_EQ(x.steps, 0);
                        x.steps = count_sentinel;
                    }
                    EXPECT_TRUE(x.outputs_untouched());
                }
}

// 1 <= a <= d*d: no full step. status_ok (a first-kind refusal stays one), step count 0, every
// solution value +0.0, the coefficients untouched, for every row, b = 1, 3 and 9, both spaces of
// the first kind, with and without a coefficient array. The inputs are NaN and exactly a samples
// long: none of them may be read.
TEST_F(ExportContract, CallsWithoutAFullStepZeroTheSolution) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const setting& row : supported_settings())
        for (solver s : all_solvers)
            for (int b : {1, 3, 9}) {
                if (!is_system(s) && b != 1) continue;
                for (int a : {1, row.d * row.d})
                    for (int continuous : {0, 1})
                        for (bool with_coefficients : {true, false}) {
                            SCOPED_TRACE(::testing::Message() << name(s) << " " << row.text() << ", b = " << b
                                                              << ", a = " << a << ", continuous " << continuous);
                            call x(s, row, a, b);
                            x.continuous = continuous;
                            x.with_coefficients = with_coefficients;
                            x.fill_regular();
                            for (auto* v : {&x.g, &x.K, &x.A, &x.y0}) v->assign(v->size(), nan);
                            const int status = x.run();
                            if (first_kind(s) && refused_by_first_kind(row)) {
                                ASSERT_EQ(status, status_unsupported_setting);
                                ASSERT_TRUE(x.outputs_untouched());
                                continue;
                            }
                            ASSERT_EQ(status, status_ok);
                            ASSERT_EQ(x.steps, 0);
                            for (std::size_t i = 0; i < x.samples(); ++i)
                                for (int r = 0; r < b; ++r) ASSERT_TRUE(same_bits(x.sample(i, r), 0.0));
                            ASSERT_TRUE(x.guards_intact());
                            for (double v : x.coefficients) ASSERT_EQ(v, sentinel);
                        }
            }
}

// The flags take any non-zero value as true. Without the coefficient flag, or with a null
// coefficient array, no coefficient is written and the solution and step count are those of
// the call with coefficients.
TEST_F(ExportContract, CoefficientFlagAndArray) {
    const setting settings[] = {{3, {1, 3}}, {4, {0, 2, 4}}, {2, {1, 2}}};
    for (const setting& row : settings)
        for (solver s : all_solvers)
            for (int b : {1, 2, 9}) {
                if (!is_system(s) && b != 1) continue;
                for (int continuous : {0, 1}) {
                    if (continuous && !first_kind(s)) continue;
                    SCOPED_TRACE(::testing::Message()
                                 << name(s) << " " << row.text() << ", b = " << b << ", continuous " << continuous);
                    const int dd = row.d * row.d;
                    call base(s, row, 4 * dd + 1 + dd / 2, b);
                    base.fine_step = 0.02;
                    base.continuous = continuous;
                    base.fill_regular();
                    const int expected = expected_status(s, row);
                    call with = base;
                    ASSERT_EQ(with.run(), expected);
                    if (expected != status_ok) continue;
                    ASSERT_EQ(with.steps, 4);

                    call any_true = base;
                    any_true.write_coefficients = -7;
                    any_true.continuous = continuous ? 7 : 0;
                    ASSERT_EQ(any_true.run(), status_ok);
                    EXPECT_TRUE(same_bits(any_true.y, with.y));
                    EXPECT_TRUE(same_bits(any_true.coefficients, with.coefficients));

                    call flag_clear = base;
                    flag_clear.write_coefficients = 0;
                    call no_array = base;
                    no_array.with_coefficients = false;
                    for (call* x : {&flag_clear, &no_array}) {
                        ASSERT_EQ(x->run(), status_ok);
                        EXPECT_EQ(x->steps, 4);
                        EXPECT_TRUE(same_bits(x->y, with.y));
                        for (double v : x->coefficients) EXPECT_EQ(v, sentinel);
                    }
                }
            }
}

// Out of memory: status_too_large with every output untouched, through every export. The
// inputs are a read-only mapping of zeros as long as the call announces (2^31 - 1 samples); the
// address space is then capped so that the solve's work arrays cannot be had.
TEST_F(ExportContract, OutOfMemoryIsTooLarge) {
#ifdef KESTRANE_TEST_ADDRESS_LIMIT
    const std::size_t input_bytes = static_cast<std::size_t>(INT_MAX) * sizeof(double);
    void* zeros = mmap(nullptr, input_bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (zeros == MAP_FAILED) GTEST_SKIP() << "the address space is already too small for the inputs";
    const double* input = static_cast<const double*>(zeros);

    long vm_kb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmSize:", 7) == 0) vm_kb = std::strtol(line + 7, nullptr, 10);
        std::fclose(status);
    }
    ASSERT_GT(vm_kb, 0);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    rlimit capped = old;
    capped.rlim_cur = static_cast<rlim_t>(vm_kb + 512 * 1024) * 1024;

    // (4; 1, 2, 3, 4) on 2^31 - 1 samples: 134217727 steps, 4.3 GB of unknowns alone.
    const int k[] = {1, 2, 3, 4};
    const double y0[] = {1.0};
    for (solver s : all_solvers) {
        SCOPED_TRACE(name(s));
        std::vector<double> y(32, sentinel), c(32, sentinel);
        int steps = count_sentinel, status = -1;
        ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
        const int a = INT_MAX;
        switch (s) {
            case solver::vie1:
                status = kestrane_solve_vie1(input, input, a, 1.0, 1e-9, 4, k, 4, 1, 1, y.data(), c.data(), &steps);
                break;
            case solver::vie1_vec:
                status =
                    kestrane_solve_vie1_vec(input, input, a, 1, y0, 1e-9, 4, k, 4, 1, 0, y.data(), c.data(), &steps);
                break;
            case solver::vie2:
                status = kestrane_solve_vie2(input, input, a, 1e-9, 4, k, 4, 1, y.data(), c.data(), &steps);
                break;
            case solver::vie2_vec:
                status = kestrane_solve_vie2_vec(input, input, a, 1, 1e-9, 4, k, 4, 1, y.data(), c.data(), &steps);
                break;
            case solver::vide:
                status = kestrane_solve_vide(input, input, input, a, 1.0, 1e-9, 4, k, 4, 1, y.data(), c.data(), &steps);
                break;
            case solver::vide_vec:
                status = kestrane_solve_vide_vec(input, input, input, a, 1, y0, 1e-9, 4, k, 4, 1, y.data(), c.data(),
                                                 &steps);
                break;
        }
        setrlimit(RLIMIT_AS, &old);
        EXPECT_EQ(status, status_too_large);
        EXPECT_EQ(steps, count_sentinel);
        EXPECT_EQ(y, std::vector<double>(32, sentinel));
        EXPECT_EQ(c, std::vector<double>(32, sentinel));
    }
    munmap(zeros, input_bytes);
#else
    GTEST_SKIP() << "capping the address space needs Linux without a sanitizer";
#endif
}
