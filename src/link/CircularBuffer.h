// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once
// Fixed-size byte ring buffer: the output queue of the serial port.
//
// A block is either stored whole or refused; there are no partial writes.
// Emptiness is kept in its own flag, so a buffer whose write index has caught
// up with its read index is full, not empty.
//
// The class holds no lock: the serial port guards it with its output lock.

#include <cstddef>
#include <vector>

namespace jaderna {

class TAfCircularBuffer {
public:
    // size: capacity in bytes, at least 1 (std::invalid_argument otherwise).
    explicit TAfCircularBuffer(std::size_t size);

    std::size_t Size() const { return fData.size(); }
    std::size_t Count() const;                       // bytes held
    std::size_t FreeSpace() const { return Size() - Count(); }
    bool Empty() const { return fEmpty; }
    bool Full() const { return !fEmpty && fReadIdx == fWriteIdx; }

    // Stores all n bytes, or nothing: false when n is 0 or larger than
    // FreeSpace().
    bool Write(const void* data, std::size_t n);

    // Copies up to n of the oldest bytes to dst and leaves them in the
    // buffer; returns how many were copied.
    std::size_t Peek(void* dst, std::size_t n) const;
    // Drops up to n of the oldest bytes; returns how many were dropped.
    std::size_t Remove(std::size_t n);
    // Peek followed by Remove.
    std::size_t Read(void* dst, std::size_t n);

    void Clear();

private:
    std::vector<unsigned char> fData;
    std::size_t fReadIdx = 0;    // oldest byte
    std::size_t fWriteIdx = 0;   // where the next byte goes
    bool fEmpty = true;
};

} // namespace jaderna
