// The program's own platform and window class in one process with a bare SDL window beside it, on
// the same X server, so that both push the same pixels the same way side by side.
#include "bench/showing_benchmarks.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/embedded_frames.h"
#include "app/frame_decoder.h"
#include "app/sdl_platform.h"
#include "bench/in_turn.h"
#include "window/animation_window.h"
#include "window/window_description.h"

namespace quenvale::bench {

namespace {

constexpr int kClientWidth = TwipsToPixels(kTorvanBrisel.clientArea.width);
constexpr int kClientHeight = TwipsToPixels(kTorvanBrisel.clientArea.height);
// The program's window sits at the screen's left edge; the bare one goes right of it, so that
// neither hides part of the other and the X server draws all of both.
constexpr int kBareWindowLeft = 1024;

// Thrown from the first delay of the frame loop, the only way out of the window's Activate.
struct LeftFrameLoop {};

// Hands every call on to the real platform; the first event run after the frame loop has shown a
// frame leaves the loop, so that passes can then be run one at a time. What it adds to a pass, a
// counter and a test, is lost beside sending a frame or even an empty event run.
class LoopLeavingServices final : public WindowServices {
 public:
  explicit LoopLeavingServices(app::SdlPlatform& platform) : platform_(platform) {}

  PictureRef PictureOf(ImageHolder holder) override { return platform_.PictureOf(holder); }
  bool ShowInPicture1(const PictureRef& picture) override {
    ++shows_;
    return platform_.ShowInPicture1(picture);
  }
  void DoEvents() override {
    platform_.DoEvents();
    // The start shows the first frame, the first pass the second one.
    if (leaving_ && shows_ >= 2) {
      leaving_ = false;
      throw LeftFrameLoop{};
    }
  }
  bool Cls() override { return platform_.Cls(); }

 protected:
  [[noreturn]] void EndProgram() override { platform_.End(); }

 private:
  app::SdlPlatform& platform_;
  long shows_ = 0;
  bool leaving_ = true;
};

}  // namespace

struct ShowingBenchmarks::ProgramWindow {
  ProgramWindow() : services(platform), window(services) {
    platform.Attach(window);
    try {
      platform.RaiseActivate();
    } catch (const LeftFrameLoop&) {
    }
    // A negative delay count: no counting step, only the pass itself and its event run.
    window.k = Tagged::Long(-1);
  }

  app::SdlPlatform platform;
  LoopLeavingServices services;
  TorvanBrisel window;
};

struct ShowingBenchmarks::BareWindow {
  BareWindow() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL_InitSubSystem");
    window =
        SDL_CreateWindow("bare frame push", kBareWindowLeft, 0, kClientWidth, kClientHeight, 0);
    if (window == nullptr) Fail("SDL_CreateWindow");
    surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) Fail("SDL_GetWindowSurface");
    if (surface->format->BytesPerPixel != app::kDecodedBytesPerPixel) {
      throw std::runtime_error("the bare window's surface is not 32 bits per pixel");
    }
    // The same pixels the program holds, so that both read the same amount of memory per frame.
    for (int i = 0; i < kImageHolderCount; ++i) {
      app::DecodedFrame decoded =
          app::DecodeFrame(app::EmbeddedFrame(static_cast<ImageHolder>(i + 1)));
      if (!decoded.picture) throw std::runtime_error("cannot decode a frame: " + decoded.error);
      if (decoded.picture->width() < surface->w || decoded.picture->height() < surface->h) {
        throw std::runtime_error("a frame is smaller than the window");
      }
      frames[i] = std::move(decoded.picture);
    }
  }
  ~BareWindow() {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  BareWindow(const BareWindow&) = delete;
  BareWindow& operator=(const BareWindow&) = delete;

  [[noreturn]] static void Fail(const char* call) {
    throw std::runtime_error(std::string(call) + ": " + SDL_GetError());
  }

  // One whole window of the next frame's pixels into the surface, then to the screen.
  void PushNextFrame() {
    const app::FramePicture& frame = *frames[next];
    next = (next + 1) % kImageHolderCount;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* row = static_cast<std::byte*>(surface->pixels);
    const std::size_t rowBytes = std::size_t(surface->w) * app::kDecodedBytesPerPixel;
    for (int y = 0; y < surface->h; ++y, row += surface->pitch) {
      std::memcpy(row, frame.Row(y), rowBytes);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (SDL_UpdateWindowSurface(window) != 0) Fail("SDL_UpdateWindowSurface");
  }

  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  std::array<std::shared_ptr<app::FramePicture>, kImageHolderCount> frames;
  int next = 0;
};

ShowingBenchmarks::ShowingBenchmarks()
    : program_(std::make_unique<ProgramWindow>()), bare_(std::make_unique<BareWindow>()) {
  // What opening the windows queued (exposure above all) is handled now rather than in a pass.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

ShowingBenchmarks::~ShowingBenchmarks() = default;

void ShowingBenchmarks::Register() {
  TorvanBrisel& window = program_->window;
  BareWindow& bare = *bare_;
  // Enough of each per turn that reading the clock is lost in it.
  constexpr int kFramesPerTurn = 16;
  constexpr int kSamePicturePassesPerTurn = 256;

  const auto newPictures = [&window] {
    window.n = Tagged::Integer(1);  // running forward: every pass shows the next frame
    for (int i = 0; i < kFramesPerTurn; ++i) window.FrameLoopPass();
  };
  const auto samePicture = [&window] {
    window.n = Tagged::Integer(0);  // stopped: every pass shows the frame already there
    for (int i = 0; i < kSamePicturePassesPerTurn; ++i) window.FrameLoopPass();
  };
  const auto barePushes = [&bare] {
    for (int i = 0; i < kFramesPerTurn; ++i) bare.PushNextFrame();
  };

  benchmark::RegisterBenchmark(kNewPictureBesideBarePush, [=](benchmark::State& state) {
    RunInTurn(state, TimedWork{newPictures, kFramesPerTurn}, TimedWork{barePushes, kFramesPerTurn});
  })->UseRealTime();
  benchmark::RegisterBenchmark(kSamePictureBesideNewPicture, [=](benchmark::State& state) {
    RunInTurn(state, TimedWork{samePicture, kSamePicturePassesPerTurn},
              TimedWork{newPictures, kFramesPerTurn});
  })->UseRealTime();
}

}  // namespace quenvale::bench
