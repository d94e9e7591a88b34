// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/CircularBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

using jaderna::TAfCircularBuffer;

namespace {

// Fills n bytes with consecutive values starting at `first`. The values wrap past 255 because the
// element type is unsigned char, so Bytes(4, 1) gives 1, 2, 3, 4.
std::vector<unsigned char> Bytes(std::size_t n, unsigned char first)
{
    std::vector<unsigned char> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Sizes the output to Count, then trims it to what Read actually returned, so a short read shows
// up as a shorter vector rather than as trailing zeros.
std::vector<unsigned char> ReadAll(TAfCircularBuffer& b)
{
    std::vector<unsigned char> out(b.Count());
    out.resize(b.Read(out.data(), out.size()));
    return out;
}

} // namespace

TEST(CircularBuffer, ZeroSizeIsRejected)
{
    EXPECT_THROW(TAfCircularBuffer(0), std::invalid_argument);
}

TEST(CircularBuffer, WholeCapacityFitsIntoEmptyBufferAndFullDiffersFromEmpty)
{
    TAfCircularBuffer b(4096);
    EXPECT_TRUE(b.Empty());
    EXPECT_FALSE(b.Full());
    EXPECT_EQ(b.FreeSpace(), 4096u);

    // 4096 values starting at 3 wrap through 255 back to 0, so the block holds every byte value.
    const auto block = Bytes(4096, 3);
    ASSERT_TRUE(b.Write(block.data(), block.size()));
    // Both indices are back at 0: only the empty flag tells this from empty.
    EXPECT_TRUE(b.Full());
    EXPECT_FALSE(b.Empty());
    EXPECT_EQ(b.Count(), 4096u);
    EXPECT_EQ(b.FreeSpace(), 0u);
    const unsigned char one = 1;
    // A full buffer refuses even a single byte.
    EXPECT_FALSE(b.Write(&one, 1));

    EXPECT_EQ(ReadAll(b), block);
    EXPECT_TRUE(b.Empty());
    EXPECT_FALSE(b.Full());
}

TEST(CircularBuffer, OversizedAndEmptyBlocksAreRefusedWhole)
{
    TAfCircularBuffer b(4096);
    const auto big = Bytes(4097, 0);
    EXPECT_FALSE(b.Write(big.data(), big.size()));
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Count(), 0u);
    // A zero-length write reports false and leaves the buffer untouched.
    EXPECT_FALSE(b.Write(big.data(), 0));
    EXPECT_TRUE(b.Empty());

    // A block one byte too large for what is left is refused just the same.
    ASSERT_TRUE(b.Write(big.data(), 4000));
    // With 4000 bytes held, 96 are free, so 97 bytes are refused and the count stays at 4000.
    EXPECT_FALSE(b.Write(big.data(), 97));
    EXPECT_EQ(b.Count(), 4000u);
    EXPECT_TRUE(b.Write(big.data(), 96));
    EXPECT_TRUE(b.Full());
}

TEST(CircularBuffer, BlockWrapsAroundTheEndInTwoPieces)
{
    TAfCircularBuffer b(8);
    const auto first = Bytes(6, 10);
    ASSERT_TRUE(b.Write(first.data(), first.size()));
    unsigned char sink[4];
    // Bytes 14 and 15 are still held after this read.
    ASSERT_EQ(b.Read(sink, 4), 4u);            // read index 4, write index 6
    // The five bytes land at indices 6 and 7, then 0 to 2, so the write index ends at 3 and the
    // count becomes 2 + 5 = 7.
    const auto wrapped = Bytes(5, 100);        // 2 bytes at the end, 3 at the start
    ASSERT_TRUE(b.Write(wrapped.data(), wrapped.size()));
    EXPECT_EQ(b.Count(), 7u);

    const unsigned char last = 200;            // write index meets read index: full
    ASSERT_TRUE(b.Write(&last, 1));
    EXPECT_TRUE(b.Full());
    EXPECT_EQ(b.Count(), 8u);

    const std::vector<unsigned char> expected{14, 15, 100, 101, 102, 103, 104, 200};
    EXPECT_EQ(ReadAll(b), expected);
    EXPECT_TRUE(b.Empty());
}

TEST(CircularBuffer, PeekKeepsRemoveDropsClearEmpties)
{
    TAfCircularBuffer b(5);
    const auto data = Bytes(4, 1);
    ASSERT_TRUE(b.Write(data.data(), data.size()));

    unsigned char out[8] = {};
    EXPECT_EQ(b.Peek(out, 8), 4u);             // at most what is held
    EXPECT_EQ(b.Count(), 4u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[3], 4);

    EXPECT_EQ(b.Remove(3), 3u);
    EXPECT_EQ(b.Peek(out, 1), 1u);
    EXPECT_EQ(out[0], 4);
    // Remove drops no more than is held: 10 are asked for, only 1 is left.
    EXPECT_EQ(b.Remove(10), 1u);
    EXPECT_TRUE(b.Empty());
    // On an empty buffer, Remove and Peek both return 0.
    EXPECT_EQ(b.Remove(1), 0u);
    EXPECT_EQ(b.Peek(out, 1), 0u);

    ASSERT_TRUE(b.Write(data.data(), 3));
    b.Clear();
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.FreeSpace(), 5u);
}

// Long random mix of operations checked against a plain queue: catches index
// arithmetic slips at every position of the wrap.
TEST(CircularBuffer, BehavesLikeABoundedQueue)
{
    constexpr std::size_t kSize = 13;
    TAfCircularBuffer b(kSize);
    std::deque<unsigned char> model;
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> op(0, 3);
    // Lengths run from 0 to kSize + 2, so both empty and oversized writes get exercised.
    std::uniform_int_distribution<std::size_t> len(0, kSize + 2);
    unsigned char next = 0;

    for (int step = 0; step < 20000; ++step) {
        const std::size_t n = len(rng);
        switch (op(rng)) {
        // Two of the four operation codes write, so writes come twice as often as reads or peeks
        // and keep the buffer filling up.
        case 0:
        case 1: {
            std::vector<unsigned char> block(n);
            for (auto& c : block)
                c = next++;
            // The same rule the buffer keeps: an empty block, or one larger than the free space,
            // is refused whole.
            const bool fits = n > 0 && n <= kSize - model.size();
            ASSERT_EQ(b.Write(block.data(), n), fits) << "step " << step;
            if (fits)
                model.insert(model.end(), block.begin(), block.end());
            else
                next = static_cast<unsigned char>(next - n);
            break;
        }
        case 2: {
            std::vector<unsigned char> out(n);
            const std::size_t got = b.Read(out.data(), n);
            // Read yields the lesser of the amount asked for and the amount held.
            ASSERT_EQ(got, std::min(n, model.size())) << "step " << step;
            for (std::size_t i = 0; i < got; ++i) {
                ASSERT_EQ(out[i], model.front()) << "step " << step;
                model.pop_front();
            }
            break;
        }
        default: {
            std::vector<unsigned char> out(n);
            const std::size_t got = b.Peek(out.data(), n);
            ASSERT_EQ(got, std::min(n, model.size()));
            for (std::size_t i = 0; i < got; ++i)
                ASSERT_EQ(out[i], model[i]) << "step " << step;
            break;
        }
        }
        // After every step, all four observers must agree with the model, including Full at
        // exactly kSize bytes.
        ASSERT_EQ(b.Count(), model.size());
        ASSERT_EQ(b.Empty(), model.empty());
        ASSERT_EQ(b.Full(), model.size() == kSize);
        ASSERT_EQ(b.FreeSpace(), kSize - model.size());
    }
}
