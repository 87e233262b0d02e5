// The yardstick for start-up and memory: the leanest program that opens a window of quenvale's size
// through SDL's window surface, decodes one built-in frame with TurboJPEG and shows it, then waits.
#include <SDL.h>
#include <turbojpeg.h>

#include <cstdio>
#include <memory>

// Where Image1's JPEG data begins and ends, laid down by the generated assembler file.
extern "C" const unsigned char* const bare_window_frame[2];

namespace {

// The client area of quenvale's window.
constexpr int kWidth = 1018;
constexpr int kHeight = 736;

int Fail(const char* what, const char* why) {
  std::fprintf(stderr, "bare_window: %s: %s\n", what, why);
  return 1;
}

}  // namespace

int main() {
  // The same lean path as quenvale: no GL stack behind the window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init", SDL_GetError());
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, 0);
  if (window == nullptr) return Fail("SDL_CreateWindow", SDL_GetError());
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return Fail("SDL_GetWindowSurface", SDL_GetError());

  const unsigned char* const jpeg = bare_window_frame[0];
  const unsigned long size = bare_window_frame[1] - jpeg;
  tjhandle decoder = tjInitDecompress();
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(decoder, jpeg, size, &width, &height, &subsampling, &colorspace) != 0) {
    return Fail("tjDecompressHeader3", tjGetErrorStr2(decoder));
  }
  const int pitch = width * 4;
  const auto pixels = std::make_unique_for_overwrite<unsigned char[]>(std::size_t(pitch) * height);
  if (tjDecompress2(decoder, jpeg, size, pixels.get(), width, pitch, height, TJPF_BGRX, 0) != 0) {
    return Fail("tjDecompress2", tjGetErrorStr2(decoder));
  }
  tjDestroy(decoder);

  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, pitch,
                                                          SDL_PIXELFORMAT_XRGB8888);
  if (frame == nullptr) return Fail("SDL_CreateRGBSurfaceWithFormatFrom", SDL_GetError());
  if (SDL_BlitSurface(frame, nullptr, surface, nullptr) != 0) {
    return Fail("SDL_BlitSurface", SDL_GetError());
  }
  if (SDL_UpdateWindowSurface(window) != 0) return Fail("SDL_UpdateWindowSurface", SDL_GetError());

  // Stays on screen, as the animation does, until the benchmark ends it.
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
  }
  SDL_FreeSurface(frame);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
