// Memory for decoded pictures, taken in one piece so that the kernel can back it with huge pages:
// filling many megabytes a 4 KiB page at a time costs more than decoding the frames does.
#pragma once

#include <cstddef>
#include <memory>

namespace quenvale::app {

// `bytes` of uninitialised memory, freed when the last holder lets go.
std::shared_ptr<std::byte[]> AllocatePixelStore(std::size_t bytes);

}  // namespace quenvale::app
