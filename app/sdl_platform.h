// The platform layer over SDL2's plain window surface (no GL renderer, so start-up stays quick and
// small): builds the window from its description, shows pictures in Picture1, runs the event run,
// delivers the window's events and ends the program. Drawing Picture1 is picture1_drawing.h's
// job, and translating input sdl_input.h's.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>

#include "app/frame_picture.h"
#include "app/sdl_input.h"
#include "window/window_services.h"

struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace quenvale::app {

class FrameSetDecoder;

// The window could not be built; main reports it and stops.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the platform may run on a video driver that shows nothing: only for tests.
enum class HeadlessDrivers { Refused, Allowed };

class SdlPlatform final : public WindowServices {
 public:
  // Starts decoding the frames and opens the window beside it; the window shows a plain face until
  // the first picture is shown, which also gives it the keyboard focus. Throws StartupError when
  // there is no display it can show the window on.
  explicit SdlPlatform(HeadlessDrivers headless = HeadlessDrivers::Refused);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // The window's handlers, to which the event runs deliver from now on. Input that arrives before
  // (while the window is built, say) waits in the queue for the first event run. Clicks are
  // counted from here on, with the double-click settings the desktop publishes.
  void Attach(WindowEvents& events);
  // Raises the window's Activate. Only the first call does anything: the window is activated once.
  void RaiseActivate();
  // The one window, for tests that look at what it shows.
  SDL_Window* window() const { return session_.window; }

  // Waits for that one frame only. Throws StartupError when it cannot be decoded.
  PictureRef PictureOf(ImageHolder holder) override;
  bool ShowInPicture1(const PictureRef& picture) override;
  void DoEvents() override;
  bool Cls() override;

 protected:
  [[noreturn]] void EndProgram() override;

 private:
  // Closes the window and shuts SDL down, whichever way the platform goes, a failed start included.
  struct Session {
    Session() = default;
    ~Session() { Close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    void Close();
    bool videoStarted = false;
    SDL_Window* window = nullptr;
  };

  // Creates the window, hidden, and gives its surface; null when SDL cannot draw on it.
  SDL_Surface* OpenWindow();
  // The frame of holder `index` + 1 from the decoder, in the window surface's pixel format.
  std::shared_ptr<const FramePicture> TakeDecodedFrame(int index);
  void Deliver(const SDL_Event& event);
  [[noreturn]] void QuitOnRequest();
  // Puts the shown picture, or the plain background, into Picture1's inner area and sends it to
  // the screen. False when SDL fails.
  bool PaintPicture1Inner();
  // All of Picture1, border included: for start-up and for when the window system lost it.
  bool PaintPicture1();

  Session session_;
  std::unique_ptr<FrameSetDecoder> decoder_;  // until every frame is taken
  int framesTaken_ = 0;
  std::array<std::shared_ptr<const FramePicture>, kImageHolderCount> pictures_;
  PictureRef shown_;  // null until the first picture
  WindowEvents* events_ = nullptr;
  bool activated_ = false;
  SdlInput input_;
};

}  // namespace quenvale::app
