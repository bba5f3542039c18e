// engine/core/kinds.h
// The registry of object kinds: fixed object number, name, parent, and the factory that
// makes an instance of the kind's class (a code-less kind uses its nearest ancestor's).
// After finish(), "is K or a descendant of K" is a range test on a pre-order numbering.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/instance.h"

namespace ritmo {

using KindFactory = std::unique_ptr<Instance> (*)();

template <class T>
std::unique_ptr<Instance> make_kind_instance() {
    return std::make_unique<T>();
}

inline constexpr int no_kind = -1;
// A query over every kind.
inline constexpr int all_kinds = -3;

struct KindInfo {
    int number = no_kind;
    std::string name;
    int parent = no_kind;
    KindFactory factory = nullptr;   // nullptr: inherit the parent's factory
    int order = 0;                   // pre-order position
    int last = 0;                    // last pre-order position among its descendants
};

class KindTable {
public:
    // Returns false (and reports on stderr) for a duplicate number or name.
    bool add(int number, std::string name, int parent, KindFactory factory = nullptr);
    // Computes the numbering and fills code-less kinds' factories; a parent that is not
    // in the table is reported and treated as none.
    void finish();

    const KindInfo* by_number(int number) const;
    const KindInfo* by_name(std::string_view name) const;
    int number_of(std::string_view name) const;   // no_kind when unknown
    std::string_view name_of(int number) const;   // "" when unknown

    // True when `kind` is `ancestor` or one of its descendants. all_kinds matches any kind.
    bool is_a(int kind, int ancestor) const {
        if (ancestor == all_kinds) return kind >= 0;
        if (kind < 0 || ancestor < 0 || static_cast<std::size_t>(kind) >= slot_.size() ||
            static_cast<std::size_t>(ancestor) >= slot_.size())
            return false;
        const int k = slot_[kind], a = slot_[ancestor];
        if (k < 0 || a < 0) return false;
        const int ko = kinds_[k].order;
        return ko >= kinds_[a].order && ko <= kinds_[a].last;
    }

    // A new instance of the kind's class with its kind number set, or nullptr when unknown.
    std::unique_ptr<Instance> make(int number) const;
    const std::vector<KindInfo>& all() const { return kinds_; }

private:
    std::vector<KindInfo> kinds_;
    std::vector<int> slot_;   // object number -> index in kinds_, -1 when free
    std::unordered_map<std::string, int> by_name_;
    bool finished_ = false;
};

}  // namespace ritmo
