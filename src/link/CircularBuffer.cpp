// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/CircularBuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace jaderna {

TAfCircularBuffer::TAfCircularBuffer(std::size_t size)
{
    // A zero size is refused because Write, Peek and Remove all take their indices modulo Size().
    if (size == 0)
        throw std::invalid_argument("TAfCircularBuffer: size must be at least 1");
    fData.resize(size);
}

std::size_t TAfCircularBuffer::Count() const
{
    if (fEmpty)
        return 0;
    // Example with size 8: read index 6 and write index 2 give 8 - 6 + 2 = 4 bytes held; equal
    // indices with fEmpty false give 8, a full buffer.
    if (fWriteIdx > fReadIdx)
        return fWriteIdx - fReadIdx;
    return Size() - fReadIdx + fWriteIdx;   // wrapped, or full when equal
}

bool TAfCircularBuffer::Write(const void* data, std::size_t n)
{
    if (n == 0 || n > FreeSpace())
        return false;
    const auto* src = static_cast<const unsigned char*>(data);
    // First piece up to the end of the array, the rest from its start.
    const std::size_t first = std::min(n, Size() - fWriteIdx);
    std::memcpy(fData.data() + fWriteIdx, src, first);
    std::memcpy(fData.data(), src + first, n - first);
    fWriteIdx = (fWriteIdx + n) % Size();
    fEmpty = false;
    return true;
}

std::size_t TAfCircularBuffer::Peek(void* dst, std::size_t n) const
{
    n = std::min(n, Count());
    if (n == 0)
        return 0;
    auto* out = static_cast<unsigned char*>(dst);
    const std::size_t first = std::min(n, Size() - fReadIdx);
    std::memcpy(out, fData.data() + fReadIdx, first);
    std::memcpy(out + first, fData.data(), n - first);
    return n;
}

std::size_t TAfCircularBuffer::Remove(std::size_t n)
{
    n = std::min(n, Count());
    if (n == 0)
        return 0;
    fReadIdx = (fReadIdx + n) % Size();
    // The indices can meet here only when every held byte was dropped, since n is capped at
    // Count().
    fEmpty = fReadIdx == fWriteIdx;
    return n;
}

std::size_t TAfCircularBuffer::Read(void* dst, std::size_t n)
{
    return Remove(Peek(dst, n));
}

void TAfCircularBuffer::Clear()
{
    fReadIdx = 0;
    fWriteIdx = 0;
    fEmpty = true;
}

} // namespace jaderna
