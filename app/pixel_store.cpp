// Huge-page-backed pixel memory through mmap and madvise, with plain new where that is not offered.
#include "app/pixel_store.h"

#include <sys/mman.h>

#include <cstdint>

namespace quenvale::app {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

std::shared_ptr<std::byte[]> AllocatePixelStore(std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  // Over-allocate by one huge page so the store can start on a huge-page boundary.
  const std::size_t mapped = bytes + kHugePage;
  void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base != MAP_FAILED) {
    const auto address = reinterpret_cast<std::uintptr_t>(base);
    auto* aligned = reinterpret_cast<std::byte*>((address + kHugePage - 1) & ~(kHugePage - 1));
    // Only advice: without huge pages the store works the same, just fills more slowly.
    madvise(aligned, bytes, MADV_HUGEPAGE);
    // Libraries that SDL starts may fork a helper while the frames decode; a child never needs
    // the pixels, and sharing them copy-on-write would stall every worker's writes until it execs.
    madvise(base, mapped, MADV_DONTFORK);
    return std::shared_ptr<std::byte[]>(aligned,
                                        [base, mapped](std::byte*) { munmap(base, mapped); });
  }
#endif
  return std::make_unique_for_overwrite<std::byte[]>(bytes);
}

}  // namespace quenvale::app
