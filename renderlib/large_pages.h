// An allocator for the renderers' large arrays, made afresh for every
// drawing and read all over while tracing: on Linux it asks for them in the
// processor's large pages, which are cleared and mapped in a few steps
// instead of thousands and take fewer entries of its address cache.  Small
// arrays, and other systems, get the ordinary allocation.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace renderlib {

template <typename T>
struct TLargePages {
  using value_type = T;
  TLargePages() = default;
  template <typename U>
  TLargePages(const TLargePages<U>&) {}

  static constexpr std::size_t kPage = std::size_t(2) << 20;  // the large pages of x86-64 and most others
  static constexpr std::size_t kLeast = kPage / 2;            // smaller arrays lose more than they gain

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kLeast && n <= std::size_t(-1) / sizeof(T) - kPage) {
      const std::size_t whole = (bytes + kPage - 1) / kPage * kPage;
      if (void* p = std::aligned_alloc(kPage, whole)) {
        madvise(p, whole, MADV_HUGEPAGE);  // a hint: without it the pages are ordinary
        return static_cast<T*>(p);
      }
      throw std::bad_alloc();
    }
#endif
    return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T) > 16 ? alignof(T) : 16)));
  }
  void deallocate(T* p, std::size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (n * sizeof(T) >= kLeast) {
      std::free(p);
      return;
    }
#endif
    ::operator delete(p, std::align_val_t(alignof(T) > 16 ? alignof(T) : 16));
  }
  template <typename U>
  bool operator==(const TLargePages<U>&) const {
    return true;
  }
};

}  // namespace renderlib
