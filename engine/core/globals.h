// engine/core/globals.h
// The building blocks of the game's shared state. The game declares its globals once, in
// a .def table, and globals_gen.h turns the table into a struct with defaults, reset,
// copy (for save states), a JSON dump and the save-file mapping.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace ritmo {

class JsonWriter;
class IniFile;

// The element an index names, or false when it names none. A fraction is cut off toward
// zero, as the game's indices are; a double outside the array (NaN and the infinities
// included) is caught before it is turned into an integer, which would be undefined.
template <std::size_t N, class I>
bool element_index(I index, std::size_t& out) {
    if constexpr (std::is_floating_point_v<I>) {
        if (!(index > -1 && index < static_cast<I>(N))) return false;
        out = static_cast<std::size_t>(static_cast<long>(index));
        return true;
    } else {
        const long i = static_cast<long>(index);
        if (i < 0 || static_cast<std::size_t>(i) >= N) return false;
        out = static_cast<std::size_t>(i);
        return true;
    }
}

// A fixed array of numbers. An index outside the array reads 0 and writes nowhere, the way
// an unset element of a game array behaves, instead of touching other state.
template <std::size_t N>
struct NumArray {
    std::array<double, N> v{};
    double scratch_ = 0;

    // Any arithmetic index: game code indexes with whole numbers held in doubles too.
    template <class I>
        requires std::is_arithmetic_v<I>
    double& operator[](I index) {
        std::size_t i;
        if (element_index<N>(index, i)) return v[i];
        scratch_ = 0;
        return scratch_;
    }
    template <class I>
        requires std::is_arithmetic_v<I>
    double operator[](I index) const {
        std::size_t i;
        return element_index<N>(index, i) ? v[i] : 0.0;
    }
    static constexpr std::size_t size() { return N; }
    void fill(double d) { v.fill(d); }
};

template <std::size_t N>
struct TextArray {
    std::array<std::string, N> v{};
    std::string scratch_;

    template <class I>
        requires std::is_arithmetic_v<I>
    std::string& operator[](I index) {
        std::size_t i;
        if (element_index<N>(index, i)) return v[i];
        scratch_.clear();
        return scratch_;
    }
    template <class I>
        requires std::is_arithmetic_v<I>
    const std::string& operator[](I index) const {
        static const std::string empty;
        std::size_t i;
        return element_index<N>(index, i) ? v[i] : empty;
    }
    static constexpr std::size_t size() { return N; }
    void fill(const std::string& d) { v.fill(d); }
};

// What the world holds: the game's globals struct behind a small interface.
class GlobalsBase {
public:
    virtual ~GlobalsBase() = default;
    virtual std::unique_ptr<GlobalsBase> clone() const = 0;
    virtual void reset() = 0;
    // Takes every value of another instance of the same struct, in place, so that
    // references to this one stay good across a save-state restore.
    virtual void assign_from(const GlobalsBase& other) = 0;
    // The same for a save-state restore: what the player has earned stays as it is now.
    // The generated struct keeps every saved global and every one marked to survive.
    virtual void restore_from(const GlobalsBase& saved) { assign_from(saved); }
    virtual void dump_json(JsonWriter& out) const = 0;
    // Reads and writes every saved key, each with its default.
    virtual void load_saved(const IniFile& ini) = 0;
    virtual void write_saved(IniFile& ini) const = 0;
    virtual std::size_t saved_key_count() const = 0;
};

}  // namespace ritmo
