/*
 * Carries stereo frames from one writing thread to one reading thread through a ring without a
 * lock: both positions count frames without wrapping, and only the slot index is taken modulo the
 * capacity.
 */
#include "platform/sdl/stream_buffer.h"

#include <algorithm>

namespace ritmo {

StreamBuffer::StreamBuffer(std::size_t capacity_frames)
    : ring_(std::max<std::size_t>(1, capacity_frames) * 2), capacity_(std::max<std::size_t>(1, capacity_frames)) {}

std::size_t StreamBuffer::space() const {
    return capacity_ - (written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
}

void StreamBuffer::write(const float* stereo, std::size_t frames) {
    std::size_t at = written_.load(std::memory_order_relaxed);
    frames = std::min(frames, space());
    for (std::size_t f = 0; f < frames; ++f, ++at) {
        const std::size_t slot = (at % capacity_) * 2;
        ring_[slot] = stereo[2 * f];
        ring_[slot + 1] = stereo[2 * f + 1];
    }
    // Released after the samples are stored, so a reader that acquires this count also sees the
    // frames it covers.
    written_.store(at, std::memory_order_release);
}

std::size_t StreamBuffer::take_missed() { return missed_.exchange(0, std::memory_order_acq_rel); }

void StreamBuffer::read_into(float* stereo, std::size_t frames) {
    std::size_t at = read_.load(std::memory_order_relaxed);
    const std::size_t ready = written_.load(std::memory_order_acquire) - at;
    const std::size_t n = std::min(frames, ready);
    for (std::size_t f = 0; f < n; ++f, ++at) {
        const std::size_t slot = (at % capacity_) * 2;
        stereo[2 * f] += ring_[slot];
        stereo[2 * f + 1] += ring_[slot + 1];
    }
    read_.store(at, std::memory_order_release);
    // A shortfall before the end is counted for the writer to skip: 1024 asked with 1000 ready
    // adds 24.
    if (n < frames && !ended_.load(std::memory_order_acquire)) missed_.fetch_add(frames - n, std::memory_order_acq_rel);
}

// The end mark alone is not enough, since frames still in the ring have yet to be read.
bool StreamBuffer::drained() const {
    return ended_.load(std::memory_order_acquire) &&
           read_.load(std::memory_order_acquire) == written_.load(std::memory_order_acquire);
}

}  // namespace ritmo
