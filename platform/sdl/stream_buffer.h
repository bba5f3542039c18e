// platform/sdl/stream_buffer.h
// The hand-over of a piece made while it plays: a helper thread writes stereo frames,
// the device's callback reads them, neither waits for the other (one writer, one
// reader, no lock). When the reader finds fewer frames than it needs, it plays silence
// for the rest and counts the frames it missed; the writer skips that many before it
// writes on, so a piece that was late starts where it should be by then, never behind.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace ritmo {

class StreamBuffer {
public:
    explicit StreamBuffer(std::size_t capacity_frames);

    // The writer's side.
    std::size_t space() const;                          // frames that fit now
    void write(const float* stereo, std::size_t frames);   // at most space()
    std::size_t take_missed();                           // frames the reader went past unwritten
    void end() { ended_.store(true, std::memory_order_release); }   // nothing more will come

    // The reader's side: adds up to `frames` frames into `stereo`; what is not there yet is
    // counted as missed, unless the piece has ended.
    void read_into(float* stereo, std::size_t frames);
    bool drained() const;   // ended, and every frame written has been read

private:
    std::vector<float> ring_;
    std::size_t capacity_;
    std::atomic<std::size_t> written_{0}, read_{0}, missed_{0};
    std::atomic<bool> ended_{false};
};

}  // namespace ritmo
