// engine/audio/sounds.cpp
#include "engine/audio/sounds.h"

#include <cmath>

namespace ritmo {

int SoundRegistry::add(SoundInfo info) {
    if (auto known = by_name_.find(info.name); known != by_name_.end()) return known->second;
    // A length that cannot be counted down would leave a voice playing for ever, or
    // never let it start; such a sound plays for no time at all instead.
    if (!std::isfinite(info.length_seconds) || info.length_seconds < 0) info.length_seconds = 0;
    if (!std::isfinite(info.tempo) || info.tempo <= 0) info.tempo = 120;
    const int id = static_cast<int>(sounds_.size());
    by_name_.emplace(info.name, id);
    sounds_.push_back(std::move(info));
    return id;
}

int SoundRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? -1 : it->second;
}

const SoundInfo* SoundRegistry::get(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= sounds_.size()) return nullptr;
    return &sounds_[static_cast<std::size_t>(id)];
}

}  // namespace ritmo
