// Whole solves through the shared library give the very bits recorded from the library: one
// hash per case of tests/solve_table.hpp, in table order. The table was recorded before the work
// memory and the vector paths came in, and changed since only where a row's own output arithmetic
// or constants were built (first kind, continuous space, rows 36, 47-50 and 55; second kind,
// system form, row 55, whose fine-grid basis is now the ascending product of every other row;
// integro-differential, system form, rows 19, 21, 23 and 25). The transform's twiddles come from
// the C library's cos and sin, whose last bits may differ on Windows, so the table holds for the
// Linux build only.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "kestrane.h"
#include "solve_table.hpp"

namespace {

// Entry i is the hash expected for solve_table::cases()[i], matched purely by position. Adding,
// removing or reordering a case in the table therefore means changing this array in step. The size
// check in the test catches a change in count, but a reorder that keeps the count shows up only as
// hash mismatches. The array's length comes from its initialiser, so std::size(recorded) always
// equals the number of listed hashes.
constexpr std::uint64_t recorded[] = {
    0x2f8ca9f649a242a6ull, 0xfbf6fd236127be43ull, 0x51dcd2e1c36a4c98ull, 0xd978bb253283d7c0ull, 0xb766b72f46d88863ull,
    0x8d76805f220082d0ull, 0x261123dd4839efffull, 0x23cd1dccc0bb0348ull, 0xa82ca91d2c40a28aull, 0x1abde35e04be0824ull,
    0xdb562dd7de113499ull, 0xd38df6f239b00d58ull, 0xe1a05ef81ea143edull, 0x3b6f781d45990e53ull, 0x1c480e7a9ee02024ull,
    0x7ac6f12041d2a9d0ull, 0xe83cc7dea425400bull, 0xac5d9c7cf53bcb37ull, 0x6efaf28c913d4880ull, 0xfcdbe4c642a1de86ull,
    0x50644c201eb825e7ull, 0x7faac6311edaf2f8ull, 0x1910dbf48df2b44full, 0x9e469ca9a46736bcull, 0x6af5f64f08f166d9ull,
    0xc1e8dcc12c2eaf40ull, 0x45801734baf94977ull, 0x0557c09f106e717bull, 0x25ddce0dde4c1d1eull, 0xd363da5c3df6b568ull,
    0x81e6b58bcdb9dbedull, 0xf41f57b09828c767ull, 0x87fbb03b916fa944ull, 0xa5e848481c034836ull, 0x375ba6423d030cd6ull,
    0xafc2e334685ad76eull, 0x62fc7f769e5f478aull, 0x9bed06480c5738b8ull, 0xbcc49378c76e20caull, 0x9dab4886000a2f75ull,
    0xc74d260a1389b7bcull, 0xe454a1aee05f8bdaull, 0x64e085d0a372f8d6ull, 0xcf6d3a44616d96d4ull, 0x98a82b56f32c2d53ull,
    0x910e233941839596ull, 0xb826a523e0999078ull, 0x37fa715196adbca3ull, 0x91dbfc1067cc032full, 0xd92daa50e3db866cull,
    0x5a9d6adf8866bdaeull, 0x1361c3195caf8b6dull, 0xfb09434997c40ab5ull, 0xaa3cd3c05954fb69ull, 0x681a2db3751ef0d4ull,
    0xfc5e369afdba0b0eull, 0x1887f72287d2008aull, 0x55076821d6a2b339ull, 0x143b7708eccdd8f3ull, 0x525a366b32611a9eull,
    0xca5bde3accac9268ull, 0x2b7904551534fd53ull, 0xeca5364490711c28ull, 0xf7b4b23599214657ull, 0x1ee7c9154781d122ull,
    0x3d9952b1dce16916ull, 0x2e1547dc7de5c04eull, 0xc0037d860c33394aull, 0xc31778284088eea2ull, 0xeaa677f5b9e86eecull,
    0xc8ba333299f5490aull, 0xd6f1c30f97d473abull, 0x78d8d36087048d7dull, 0x5f20711d2d67b88eull, 0xdb565deb07a5cb21ull,
    0x615d456bd160b6beull, 0xf29ff3536ad8ee5aull, 0x577b10e528d024f1ull, 0xe3fa35d6f7f4ec52ull, 0x0802a0a21a1edac5ull,
    0xd9920e52426076bbull, 0xcc32c4d86e1e238eull, 0x7a377e3ccad89d29ull, 0xfaeb61feb6449ff0ull, 0x136ae4fbc9fe15cdull,
    0xee7c553d0492f6d3ull, 0x657a02a43fd3d73eull, 0x6c77b7be02fc0d1dull, 0x7e7c703874326a6bull, 0x2b3919eab0834344ull,
    0xc781430e7f392059ull, 0x4a9d9b69543ea80aull, 0xb8033beccc97cc40ull, 0x7d2ab2580413b9d1ull, 0x5b91a05e8a9731cfull,
    0x7f748fd80e82ede1ull, 0x373e318676289e2dull, 0x8a29d6f1a66ec48full, 0x15e027c765017a5dull, 0x0ad591262f2204bfull,
    0xefff0a22f17b09e8ull, 0x8bf521664fb30007ull, 0xdb4fcd446666fc1cull, 0x7934ff83624ec677ull, 0x824115f8ccc148b9ull,
    0xc92cdda4f678002bull, 0x907e309e0438b12full, 0x9bbe21e6634eb65cull, 0x7d29ba66781ea57eull, 0x9f08f9f7c91d5c08ull,
    0xb1c1bf3757851e87ull, 0x8a25d3ba33d581d3ull, 0xcc8f4f0b1d583da3ull, 0xb70190084023d6daull, 0xeff206dcba01aa23ull,
    0x2ca3b25538a75d23ull, 0x344a6b6ecb5bd133ull, 0x8c08ee6cbba618e4ull, 0xdcbd83980163a3a3ull, 0xdcbd83980163a3a3ull,
    0x35ce704d6a3a3000ull, 0xbc464b02187e1023ull, 0x07d9a45c203309a3ull, 0x42638dc2b905a980ull, 0x1de0bca402686001ull,
    0xe639e424c543e479ull, 0x8558644467be7623ull, 0x8558644467be7623ull, 0x8558644467be7623ull, 0x51eb736f6248e30eull,
    0x5d44b7953ff7527cull, 0x953af37006f3541bull, 0xd5872f1549243ca3ull, 0xd5872f1549243ca3ull, 0xd5872f1549243ca3ull,
    0xd9bb98089dd2e323ull, 0xf6fc18e60d282923ull, 0x9c727f7c5a8e8f23ull, 0x28bb94210108bc80ull, 0x2a103ee84e92c0c3ull,
    0xe35d824381ceee3dull, 0xc266fa4e93f31530ull, 0xe7f2274d6e1dd5a3ull, 0xe7f2274d6e1dd5a3ull, 0xe7f2274d6e1dd5a3ull,
    0xe7f2274d6e1dd5a3ull, 0xac7dc5c587a05180ull, 0x43927e2cf930fbbaull, 0xddeeb62d2ac6595cull, 0x9a3baa1691b3a74cull,
    0xaa752ea22cf9f872ull, 0xb0441c5e47bd8f1aull, 0x8318a173388b4223ull, 0x8318a173388b4223ull, 0x8318a173388b4223ull,
    0x8318a173388b4223ull, 0x8318a173388b4223ull, 0x8318a173388b4223ull, 0x79a58a3f159761afull, 0xf62d1991b3e1bf4full,
    0x8d1b52b6a4ab3c1aull, 0x913c05db673d983bull, 0xf5a283d2b7d308a3ull, 0xf5a283d2b7d308a3ull, 0xf5a283d2b7d308a3ull,
    0xf5a283d2b7d308a3ull, 0x0970f48622ebae4aull, 0x81ccef77b4b8f523ull, 0xcc8f4f0b1d583da3ull, 0x301f40d9a5be0351ull,
    0xeff206dcba01aa23ull, 0x2ca3b25538a75d23ull, 0x919e26cacf1203b1ull, 0x442bb60d6499808bull, 0xdcbd83980163a3a3ull,
    0xdcbd83980163a3a3ull, 0x920a027398cc79f9ull, 0xbc464b02187e1023ull, 0x07d9a45c203309a3ull, 0x42638dc2b905a980ull,
    0xd3f17dae26210cd5ull, 0xb85dd721a144288full, 0x8558644467be7623ull, 0x8558644467be7623ull, 0x8558644467be7623ull,
    0xfb63b54ffbfe00f5ull, 0xb2f5281bf3685797ull, 0xb8ea400987f97499ull, 0xd5872f1549243ca3ull, 0xd5872f1549243ca3ull,
    0xd5872f1549243ca3ull, 0x2207665c036c2e00ull, 0xf6fc18e60d282923ull, 0x9c727f7c5a8e8f23ull, 0x28bb94210108bc80ull,
    0xe81f15fd443f39c9ull, 0xd30934d769a70530ull, 0xbf7a6cf55ed77493ull, 0xe7f2274d6e1dd5a3ull, 0xe7f2274d6e1dd5a3ull,
    0xe7f2274d6e1dd5a3ull, 0xe7f2274d6e1dd5a3ull, 0xac7dc5c587a05180ull, 0x742e7bd2233c7417ull, 0x40d2a6fa7e15535cull,
    0x86029492ed8f84b7ull, 0x3c6f71a5f7f8060full, 0x113097c6c5f353cdull, 0x8318a173388b4223ull, 0x8318a173388b4223ull,
    0x8318a173388b4223ull, 0x8318a173388b4223ull, 0x8318a173388b4223ull, 0x8318a173388b4223ull, 0x65a0fccc658e0642ull,
    0xe7712f9628bf9828ull, 0xd507fbba3b4b35e8ull, 0x032e5f88d9553d52ull, 0xf5a283d2b7d308a3ull, 0xf5a283d2b7d308a3ull,
    0xf5a283d2b7d308a3ull, 0xf5a283d2b7d308a3ull, 0xe757dc48a5707d84ull, 0x81ccef77b4b8f523ull, 0xec67d374fdbc2d12ull,
    0x382b5134a60d4c8eull, 0x059ea255d61c4d05ull, 0x9863a3acb466a88cull, 0x0a607f0e61820a90ull, 0xa8e361e1a71a88ccull,
    0xe46f4229892ac708ull, 0xc9063cf4a8d8ba6bull, 0xa9471932bb3e4886ull, 0xa48eeca911f7f3b2ull, 0xe027796c01186628ull,
    0xa14d9a0516fb2188ull, 0x7f6b0c76c7b34062ull, 0x785e2a99eaa2fa56ull, 0x7f42e0c1812c6661ull, 0x2b2c74961e789be1ull,
    0x12628926e2f385c3ull, 0x860ca32da9023ffdull, 0xcef9a37e9b3cfc37ull, 0x6126ea18751ee490ull, 0xcf50e42eb7578911ull,
    0x6347c05685312c5bull, 0x7dca4c921e79e65aull, 0x69ede98f3f209755ull, 0xfe586df2ee15cfb6ull, 0x0bc2aebc514f7640ull,
    0x88c9c1bce968cb4full, 0xdedcd68e20f1c290ull, 0xf345e89ab4821d24ull, 0xbf48b1ac2025ce57ull, 0x787d27c3baa4127aull,
    0x67f9d031d5d693e7ull, 0x4f632625f67641d4ull, 0xd1203f058d599712ull, 0x5ea79f97716fd114ull, 0xeee18a200debc91full,
    0x7c2b059288aa621full, 0x62062f6d7ae27105ull, 0xa5bef1bc182c248bull, 0xeddd507535640f80ull, 0x5d2ab9e1b618a48eull,
    0x7548ca46a6f93abbull, 0x22c678e72976acf4ull, 0x90bb1ccd5e962ad7ull, 0x18f19182b3f02d89ull, 0xf54e29a5b2494d7dull,
    0x95b3f7cbd3e8626full, 0x17eaa97d20a75904ull, 0x3514920cef6f1cd6ull, 0xfe2313ada74d23b0ull, 0x74bc3201c87dd789ull,
    0xe7e0ed8d3076ff50ull, 0x58a44e7cc736887full, 0x028d670b04845c26ull, 0x5e3dc6375d40efb9ull, 0x41af089d779d28b0ull,
    0xb9c07ae3a50c4b20ull, 0x0f864295c7b1f313ull, 0x4391ec4ff21c8426ull, 0x24fd126ce9b6af39ull, 0xd84042ac8b6e1e15ull,
    0x40909fca9d712abfull, 0x3db28ca2919e6ab1ull, 0xff4ce96e48774f20ull, 0x74a89371803fda8full, 0x5985a7ae4a4b3c34ull,
    0xa77a6800a7201db1ull, 0x31c63fe931c2d6fcull, 0xc2fe823cbc206da7ull, 0x0022da405c69b414ull, 0x006727823b6a9cf7ull,
    0xb36057660b2a098cull, 0x8e0b05826e90f7aeull, 0x803f3da4beaaeb3cull, 0x609c23172726a35dull, 0x2b7a653fc949309full,
    0x895e3858f7e2fdd6ull, 0x4d872d5b83ebf787ull, 0x0430e0a6600e5442ull, 0xf1dab678d608c5f1ull, 0x8dd854015b40fc80ull,
    0x3abe386b50a83687ull, 0x56e98e990094a610ull, 0xba9d7d4029cb766bull, 0x330700906933b4bdull, 0x2a6132e94997ef54ull,
    0xe184bd97aebe406aull, 0x9a41076b10b8bf2aull, 0x576f42e97bf0add6ull, 0xdb4751822ce10049ull, 0xe896dcb3a39d539dull,
    0x59601577b65ca6dcull, 0xa12fadbf3f335131ull, 0x374388a10b32f70aull, 0x6a2468bea45323adull, 0x45d9e2b059b6fa75ull,
    0xa515709f9b6ed85eull, 0x4c4a92a0d2bbed15ull, 0xe106e1d95db4a6d9ull, 0x88dca29d12f09936ull, 0xf5af41e9e4baed1eull,
    0x6aa846e4b705990eull, 0x1653a3229a72deacull, 0x53e9fe7a2b35b52eull, 0x81ed4c4c86994b1dull, 0xf76407b3a3a54b12ull,
    0xfdcd27ab59d583a9ull, 0x75cf4933f944b645ull, 0x2c4d67a00b8d7140ull, 0xe0f5f374db2f3ab8ull, 0xf83dbaa65995f408ull,
    0xbb51ca2cb88e5662ull, 0x7ac0209ac36f03daull, 0x7094aeecb35282f8ull, 0xa590b0e5ba554a48ull, 0xfc8a25a94c071c23ull,
    0x521f29d47441a7dbull, 0xc86a03b977b59d27ull, 0x6cf89db96a128dafull, 0xb654e3e3e16d5623ull,
};

// Each case is run and hashed in two rounds against the same expected value. EXPECT_EQ keeps going
// after a mismatch, so one run reports every differing case. Each failure message names the case
// through solve_table::describe and gives the round. A case that passes in round 0 but fails in
// round 1 differs only in running on the work memory left by earlier solves, since the inputs are
// the same.
TEST(SolveBits, EveryExportGivesTheRecordedBits) {
#if defined(_WIN32)
    // On Windows the #else branch is compiled out, so no library call is made at all. GTEST_SKIP
    // records the test as skipped rather than passed, so a Windows run does not look as though the
    // bits were checked.
    GTEST_SKIP() << "the recorded bits come from the Linux C library's cos and sin";
#else
    // Every solve below runs only after kestrane_rt_init has returned 1. ASSERT_EQ ends the test
    // at once on any other value, so no case is hashed after a failed initialisation. The scalar
    // integro-differential suite makes the same check once per suite before its calls.
    ASSERT_EQ(kestrane_rt_init(), 1);
    // The case list is built once, and both rounds read these same objects, so any difference
    // between rounds cannot come from the inputs.
    const auto cases = solve_table::cases();
    // The loop indexes recorded[i] for every case, so a table longer than the array would read
    // past its end. This check stops the test first, before any hash is compared, whenever the
    // table gains or loses a case without the array being updated.
    ASSERT_EQ(cases.size(), std::size(recorded));
    // Twice: the second round runs in the work memory the first one left behind.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(solve_table::hash(solve_table::run(cases[i])), recorded[i])
                << solve_table::describe(cases[i]) << ", round " << round;
#endif
}

}  // namespace
