#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace kq::viewer {

// Allocator for the record arrays. A million records take tens of megabytes, and touching them page
// by page (4 KiB each) costs more time than reading the file; on Linux big blocks are therefore
// asked to come in 2 MiB pages. Elsewhere it is the standard allocator.
template <typename T> struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <typename U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
#ifdef __linux__
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kHugePage) {
            const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
            void* block = nullptr;
            if (posix_memalign(&block, kHugePage, rounded) != 0)
                throw std::bad_alloc();
            madvise(block, rounded, MADV_HUGEPAGE); // a hint: without it the block still works
            return static_cast<T*>(block);
        }
#endif
        return std::allocator<T>().allocate(count);
    }

    void deallocate(T* block, std::size_t count) noexcept {
#ifdef __linux__
        if (count * sizeof(T) >= kHugePage) {
            std::free(block);
            return;
        }
#endif
        std::allocator<T>().deallocate(block, count);
    }

    template <typename U> bool operator==(const LargeBlockAllocator<U>&) const noexcept {
        return true;
    }
    template <typename U> bool operator!=(const LargeBlockAllocator<U>&) const noexcept {
        return false;
    }

private:
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
};

} // namespace kq::viewer
