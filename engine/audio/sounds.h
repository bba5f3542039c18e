// engine/audio/sounds.h
// The table of every sound the game can ask for: a name for handlers and logs, a
// length for the headless clock, and the recipe the backend synthesises it from.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo {

struct SoundInfo {
    std::string name;        // the game's own name, e.g. "MMENU"
    double length_seconds;   // how long one pass plays; a looped voice wraps after it
    int recipe;              // which synthesis recipe the backend uses
    double tempo = 120;      // beats per minute for the drum and bass recipes
};

class SoundRegistry {
public:
    // Returns the new sound's id (ids count from 0 in the order of adding). A name
    // that is already known keeps its first entry and returns that id, so a doubled
    // line in the sounds table cannot make two sounds answer to one name.
    int add(SoundInfo info);

    int find(std::string_view name) const;   // -1 when no sound has that name
    const SoundInfo* get(int id) const;      // nullptr for an id that was never added
    std::size_t size() const { return sounds_.size(); }

private:
    std::vector<SoundInfo> sounds_;
    std::map<std::string, int, std::less<>> by_name_;
};

}  // namespace ritmo
