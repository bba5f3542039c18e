// engine/audio/audio.cpp
#include "engine/audio/audio.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/real.h"

namespace ritmo {

namespace {

// The shortest text that reads back as the same number: "0.5", "1", "0".
std::string number_text(double v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace

Audio::Audio(const SoundRegistry* sounds) : sounds_(sounds) {}

void Audio::record(std::string_view request, std::string_view name, std::string_view tail) {
    if (keep_log_) {
        std::string text(request);
        if (!name.empty()) text.append(" ").append(name);
        log_.push_back(text.append(tail));
    }
    ++sequence_;
}

int Audio::play(int sound, int priority, bool loop) {
    const SoundInfo* info = sounds_ ? sounds_->get(sound) : nullptr;
    if (!info) return -1;

    const int id = next_voice_++;
    voices_.push_back(Voice{id, sound, priority, loop, false, 0.0});
    record("play", info->name, loop ? " loop" : "");

    // The dropped voices are stopped on the device before the new one starts, so a
    // mirror with a fixed number of channels always has one free.
    if (enforce_voice_limit(id))
        emit({AudioEvent::play, id, sound, priority, loop, 0.0});
    return id;
}

bool Audio::enforce_voice_limit(int newest) {
    bool newest_kept = true;
    while (voices_.size() > static_cast<std::size_t>(max_voices_)) {
        // voices_ is in starting order, so the first of the lowest priority is the oldest.
        auto lowest = std::min_element(voices_.begin(), voices_.end(),
                                       [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
        if (lowest->id == newest) {
            // It was never announced to the mirror, so there is nothing to stop there.
            newest_kept = false;
            voices_.erase(lowest);
        } else {
            end_voice_at(static_cast<std::size_t>(lowest - voices_.begin()));
        }
    }
    return newest_kept;
}

void Audio::end_voice_at(std::size_t index) {
    const Voice v = voices_[index];
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
    emit({AudioEvent::stop, v.id, v.sound, v.priority, v.loop, 0.0});
}

void Audio::stop(int sound) {
    const SoundInfo* info = sounds_ ? sounds_->get(sound) : nullptr;
    if (!info) return;
    record("stop", info->name);
    for (std::size_t i = 0; i < voices_.size();) {
        if (voices_[i].sound == sound)
            end_voice_at(i);
        else
            ++i;
    }
}

void Audio::stop_all() {
    record("stop_all");
    voices_.clear();
    emit({AudioEvent::stop_all});
}

void Audio::pause_all() {
    record("pause_all");
    for (Voice& v : voices_) v.paused = true;
    emit({AudioEvent::pause_all});
}

void Audio::resume_all() {
    record("resume_all");
    for (Voice& v : voices_) v.paused = false;
    emit({AudioEvent::resume_all});
}

void Audio::set_master_gain(double g) {
    if (std::isnan(g)) return;
    gain_ = std::clamp(g, 0.0, 1.0);
    record("gain", keep_log_ ? number_text(gain_) : std::string());
    AudioEvent e{AudioEvent::gain};
    e.value = gain_;
    emit(e);
}

bool Audio::is_playing(int sound) const {
    return std::any_of(voices_.begin(), voices_.end(), [sound](const Voice& v) { return v.sound == sound; });
}

void Audio::advance(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (v.paused) {
            ++i;
            continue;
        }
        const SoundInfo* info = sounds_->get(v.sound);
        const double length = info->length_seconds;
        v.position += seconds;
        // Step lengths such as 1/60 do not add up exactly; within the tolerance a
        // voice has reached its end, so a one-second sound lasts 60 steps, not 61.
        if (!real_ge(v.position, length)) {
            ++i;
        } else if (!v.loop) {
            end_voice_at(i);
        } else {
            v.position = length > 0 ? std::fmod(v.position, length) : 0.0;
            if (real_eq(v.position, length)) v.position = 0;
            ++i;
        }
    }
}

void Audio::voice_ended(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it != voices_.end()) voices_.erase(it);
}

void Audio::set_max_voices(int n) {
    max_voices_ = std::max(1, n);
    enforce_voice_limit(-1);
}

const Audio::Voice* Audio::find_voice(int voice) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

std::vector<AudioEvent> Audio::take_events() {
    std::vector<AudioEvent> taken;
    taken.swap(events_);
    return taken;
}

}  // namespace ritmo
