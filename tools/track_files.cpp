/*
 * Builds a 16-bit PCM WAV file in memory, and lists a score's sections as text. wav_file writes a
 * 44-byte header, then the samples in the order given, with put laying out each number.
 */
#include "tools/track_files.h"

#include <algorithm>
#include <cmath>

namespace ritmo {

namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));   // little-endian
}

}  // namespace

std::vector<std::uint8_t> wav_file(const std::vector<float>& samples, int channels, int sample_rate) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    put(out, 36 + data_bytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(out, 16, 4);
    put(out, 1, 2);   // PCM
    put(out, static_cast<std::uint32_t>(channels), 2);
    put(out, static_cast<std::uint32_t>(sample_rate), 4);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    put(out, static_cast<std::uint32_t>(sample_rate * channels * 2), 4);
    put(out, static_cast<std::uint32_t>(channels * 2), 2);
    put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(out, data_bytes, 4);
    for (float v : samples) {
        // Clamping first keeps the value within 16 bits: 1.5 becomes 32767 and -1 becomes -32767.
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767));
        put(out, static_cast<std::uint16_t>(s), 2);
    }
    return out;
}

std::string section_list(const music::Score& score) {
    std::string out;
    for (const music::Section& s : score.sections)
        out += (out.empty() ? "" : ", ") + s.name + " " + std::to_string(s.bars);
    return out;
}

}  // namespace ritmo
