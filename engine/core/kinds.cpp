/*
 * Registers object kinds and makes instances of them by number. add() indexes each kind by number
 * and name but leaves its parent unchecked, so kinds may arrive in any order. finish() then
 * settles what depends on the whole set: it cuts bad parent links, hands factories down and
 * numbers the tree in pre-order. It has to run again after a later add(), which marks the table
 * unfinished.
 */
#include "engine/core/kinds.h"

#include <cstdio>
#include <functional>

namespace ritmo {

bool KindTable::add(int number, std::string name, int parent, KindFactory factory) {
    // The checks all come before the first write, so a refused kind leaves the table as it was.
    if (number < 0) {
        std::fprintf(stderr, "kinds: %s has a negative object number\n", name.c_str());
        return false;
    }
    if (static_cast<std::size_t>(number) < slot_.size() && slot_[number] >= 0) {
        std::fprintf(stderr, "kinds: object number %d is used twice (%s)\n", number, name.c_str());
        return false;
    }
    if (by_name_.count(name)) {
        std::fprintf(stderr, "kinds: the name %s is used twice\n", name.c_str());
        return false;
    }
    if (static_cast<std::size_t>(number) >= slot_.size()) slot_.resize(number + 1, -1);
    slot_[number] = static_cast<int>(kinds_.size());
    by_name_[name] = static_cast<int>(kinds_.size());
    kinds_.push_back(KindInfo{number, std::move(name), parent, factory});
    finished_ = false;
    return true;
}

void KindTable::finish() {
    std::vector<std::vector<int>> children(kinds_.size());
    std::vector<int> roots;
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        KindInfo& k = kinds_[i];
        const KindInfo* p = k.parent >= 0 ? by_number(k.parent) : nullptr;
        // A kind naming itself is treated like one with an unknown parent: it becomes a root, so
        // the walk below still reaches it.
        if (k.parent >= 0 && (!p || k.parent == k.number)) {
            std::fprintf(stderr, "kinds: %s names parent %d, which is not a kind\n", k.name.c_str(), k.parent);
            k.parent = no_kind;
            p = nullptr;
        }
        if (p)
            children[slot_[k.parent]].push_back(static_cast<int>(i));
        else
            roots.push_back(static_cast<int>(i));
    }
    int next = 0;
    std::vector<bool> seen(kinds_.size(), false);
    std::function<void(int, KindFactory)> visit = [&](int i, KindFactory inherited) {
        if (seen[i]) return;   // a cycle can't come through here twice
        seen[i] = true;
        KindInfo& k = kinds_[i];
        if (!k.factory) k.factory = inherited ? inherited : &make_kind_instance<PlainInstance>;
        k.order = next++;
        for (int c : children[i]) visit(c, k.factory);
        // With the children done, next - 1 is the highest order in this subtree. For root A with
        // children B and C, and D under B, the orders are A 0, B 1, D 2, C 3, and B's last is 2.
        k.last = next - 1;
    };
    for (int r : roots) visit(r, nullptr);
    // Kinds caught in a parent cycle were never reached from a root.
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        if (!seen[i]) {
            std::fprintf(stderr, "kinds: %s is in a parent cycle; treated as having no parent\n",
                         kinds_[i].name.c_str());
            // Cutting one link opens the loop: if A and B name each other and A was added first, A
            // becomes a root and B is visited as its child.
            kinds_[i].parent = no_kind;
            visit(static_cast<int>(i), nullptr);
        }
    }
    by_order_.assign(kinds_.size(), 0);
    for (std::size_t i = 0; i < kinds_.size(); ++i) by_order_[kinds_[i].order] = static_cast<int>(i);
    if (kinds_.size() >= (std::size_t{1} << roster_kind_bits))
        std::fprintf(stderr, "kinds: %zu kinds are more than the world's lists can tell apart\n", kinds_.size());
    finished_ = true;
}

const KindInfo* KindTable::by_number(int number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= slot_.size() || slot_[number] < 0) return nullptr;
    return &kinds_[slot_[number]];
}

const KindInfo* KindTable::by_name(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : &kinds_[it->second];
}

int KindTable::number_of(std::string_view name) const {
    const KindInfo* k = by_name(name);
    return k ? k->number : no_kind;
}

std::string_view KindTable::name_of(int number) const {
    const KindInfo* k = by_number(number);
    return k ? std::string_view(k->name) : std::string_view();
}

std::unique_ptr<Instance> KindTable::make(int number) const {
    const KindInfo* k = by_number(number);
    // Before finish() a kind added without a factory may still have none.
    if (!k || !k->factory) return nullptr;
    std::unique_ptr<Instance> made = k->factory->make();
    // A code-less kind's object is its ancestor's class; only this number tells them apart.
    if (made) made->kind_ = number;
    return made;
}

}  // namespace ritmo
