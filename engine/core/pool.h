// engine/core/pool.h
// Storage for the instances of one kind: blocks of equal places that never move, so the
// instances of a kind lie side by side in creation order and a pointer to one stays good
// for as long as the instance lives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace ritmo {

class InstancePool {
public:
    InstancePool() = default;
    InstancePool(std::size_t size, std::size_t align)
        : align_(align < alignof(std::max_align_t) ? alignof(std::max_align_t) : align),
          stride_((size + align_ - 1) / align_ * align_) {}
    InstancePool(InstancePool&&) = default;
    InstancePool& operator=(InstancePool&&) = default;
    InstancePool(const InstancePool&) = delete;
    InstancePool& operator=(const InstancePool&) = delete;

    // Whether it was made for a kind (a default-made pool holds nothing).
    bool ready() const { return stride_ != 0; }
    // Raw room for one instance; the caller constructs it there.
    void* allocate() {
        if (!free_.empty()) {
            void* p = free_.back();
            free_.pop_back();
            return p;
        }
        if (blocks_.empty() || used_ == blocks_.back().count) grow();
        Block& b = blocks_.back();
        return b.data.get() + stride_ * used_++;
    }
    // Gives back the room of an instance the caller has destroyed.
    void release(void* p) { free_.push_back(p); }
    // Forgets every place at once (the caller has destroyed all the instances).
    void reset() {
        free_.clear();
        if (blocks_.size() > 1) blocks_.erase(blocks_.begin(), blocks_.end() - 1);
        used_ = 0;
    }

private:
    struct Deleter {
        std::size_t align;
        void operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t(align)); }
    };
    struct Block {
        std::unique_ptr<std::byte[], Deleter> data;
        std::size_t count;
    };

    void grow() {
        // Blocks double up to a size where one more costs little next to its contents.
        const std::size_t count = blocks_.empty() ? 16 : std::min<std::size_t>(blocks_.back().count * 2, 1024);
        auto* raw = static_cast<std::byte*>(::operator new[](stride_ * count, std::align_val_t(align_)));
        blocks_.push_back(Block{std::unique_ptr<std::byte[], Deleter>(raw, Deleter{align_}), count});
        used_ = 0;
    }

    std::size_t align_ = alignof(std::max_align_t);
    std::size_t stride_ = 0;
    std::vector<Block> blocks_;
    std::size_t used_ = 0;   // places handed out of the last block
    std::vector<void*> free_;
};

}  // namespace ritmo
