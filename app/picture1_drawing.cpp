// Picture1 drawn with SDL's surface operations and plain row copies.
#include "app/picture1_drawing.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/frame_decoder.h"

namespace quenvale::app {

namespace {

constexpr PixelArea kPlacement = PictureAreaPlacement(kPicture1, kTorvanBrisel);
constexpr int kBorder = kPicture1.borderPixels;
constexpr SDL_Rect kInnerArea{kPlacement.x + kBorder, kPlacement.y + kBorder,
                              kPlacement.width - 2 * kBorder, kPlacement.height - 2 * kBorder};

// A sunken 3-D edge: dark on the top and left, light on the right and bottom.
constexpr Colour kShadow{128, 128, 128};
constexpr Colour kDarkShadow{64, 64, 64};
constexpr Colour kHighlight{255, 255, 255};
constexpr Colour kLight{212, 208, 200};

// The decoders write bytes B, G, R, X, which is this packed format on either byte order.
constexpr Uint32 kDecodedFormat =
    SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_BGRX8888;

void Fill(SDL_Surface* surface, const SDL_Rect& rect, Colour colour) {
  SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, colour.red, colour.green, colour.blue));
}

// Whether pixels laid out as the decoders write them can go to `surface` byte for byte.
bool TakesDecodedPixels(const SDL_Surface* surface) {
  Uint32 rmask, gmask, bmask, amask;
  int bits;
  SDL_PixelFormatEnumToMasks(kDecodedFormat, &bits, &rmask, &gmask, &bmask, &amask);
  const SDL_PixelFormat* format = surface->format;
  return format->BytesPerPixel == 4 && format->Rmask == rmask && format->Gmask == gmask &&
         format->Bmask == bmask;
}

}  // namespace

bool DrawPicture1(SDL_Surface* surface, const FramePicture* shown) {
  // Shadow above and to the left, light below and to the right, two lines deep. The lower lines
  // lie below the window, but the whole control is drawn as laid out.
  const int right = kPlacement.x + kPlacement.width - 1;
  const int bottom = kPlacement.y + kPlacement.height - 1;
  const int left = kPlacement.x, top = kPlacement.y;
  Fill(surface, {left, top, right - left, 1}, kShadow);
  Fill(surface, {left, top, 1, bottom - top}, kShadow);
  Fill(surface, {left + 1, top + 1, right - left - 2, 1}, kDarkShadow);
  Fill(surface, {left + 1, top + 1, 1, bottom - top - 2}, kDarkShadow);
  Fill(surface, {left, bottom, kPlacement.width, 1}, kHighlight);
  Fill(surface, {right, top, 1, kPlacement.height}, kHighlight);
  Fill(surface, {left + 1, bottom - 1, right - left - 1, 1}, kLight);
  Fill(surface, {right - 1, top + 1, 1, bottom - top - 1}, kLight);
  return DrawPicture1Inner(surface, shown).has_value();
}

std::optional<PixelArea> DrawPicture1Inner(SDL_Surface* surface, const FramePicture* shown) {
  // Only the part of the inner area that lies inside the window; the rest is never seen.
  SDL_Rect visible;
  const SDL_Rect client{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&kInnerArea, &client, &visible)) return PixelArea{0, 0, 0, 0};

  int width = 0, height = 0;
  if (shown != nullptr) {
    width = std::min(shown->width(), visible.w);
    height = std::min(shown->height(), visible.h);
  }
  // Unscaled at the top-left, so a smaller picture leaves the face around it.
  if (width < visible.w || height < visible.h) Fill(surface, visible, kPicture1Face);

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return std::nullopt;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
  auto* target = static_cast<std::byte*>(surface->pixels) + visible.y * surface->pitch +
                 visible.x * bytesPerPixel;
  for (int y = 0; y < height; ++y, target += surface->pitch) {
    std::memcpy(target, shown->Row(y), rowBytes);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return PixelArea{visible.x, visible.y, visible.w, visible.h};
}

std::shared_ptr<const FramePicture> FittedTo(const SDL_Surface* surface,
                                             std::shared_ptr<FramePicture> decoded,
                                             std::string& error) {
  if (TakesDecodedPixels(surface)) return decoded;
  auto converted = std::make_shared<FramePicture>(decoded->width(), decoded->height(),
                                                  surface->format->BytesPerPixel);
  if (SDL_ConvertPixels(decoded->width(), decoded->height(), kDecodedFormat, decoded->pixels(),
                        decoded->pitch(), surface->format->format, converted->pixels(),
                        converted->pitch()) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  return converted;
}

void MapInAtOnce(SDL_Surface* surface) {
#if defined(MADV_POPULATE_WRITE)
  // Only advice: where the kernel does not know it, the pages come in as they are drawn.
  const auto start = reinterpret_cast<std::uintptr_t>(surface->pixels);
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t end = start + static_cast<std::uintptr_t>(surface->h) * surface->pitch;
  const std::uintptr_t first = start & ~(page - 1);
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)surface;
#endif
}

}  // namespace quenvale::app
