// The platform session: SDL started on a driver that shows the window, the window built from its
// description, the frames taken as they are decoded, the event run, and the program's end.
#include "app/sdl_platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/frame_set_decoder.h"
#include "app/library_settings.h"
#include "app/picture1_drawing.h"
#include "app/stderr_redirect.h"
#include "app/stop_signals.h"
#include "app/video_driver.h"
#include "app/x11_display.h"
#include "window/window_description.h"

namespace quenvale::app {

namespace {

constexpr PixelArea kWindowPlacement = WindowPlacement(kTorvanBrisel);

// The worker count for decoding: the frames are small, so a few threads already hide the work
// behind opening the window.
unsigned DecoderThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

}  // namespace

void SdlPlatform::Session::Close() {
  if (window != nullptr) {
    SDL_DestroyWindow(window);
    SettleLostWindowErrors();
  }
  window = nullptr;
  if (videoStarted) SDL_Quit();
  videoStarted = false;
}

SdlPlatform::SdlPlatform(HeadlessDrivers headless) {
  // Before any thread starts: the environment is not safe to change once one might read it.
  SpareUnneededLibraryWork();
  // No code of the window runs while it is built, so the frames decode beside the window system's
  // own start-up rather than after it.
  try {
    decoder_ = std::make_unique<FrameSetDecoder>(DecoderThreads());
  } catch (const std::bad_alloc&) {
    throw StartupError("not enough memory to decode the frames");
  }

  const DriverChoice choice =
      ChooseVideoDriver([](const char* name) -> const char* { return std::getenv(name); });
  if (!choice.noDisplay.empty()) throw StartupError("cannot open the window: " + choice.noDisplay);
  if (choice.driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.driver->c_str());
  // A GL renderer would pull in the whole driver stack to show one picture at a time.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // An animation is no reason to keep the screen awake: the window behaves as any other does.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The program ends on SIGINT and SIGTERM itself, at every stage of its start too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  int started;
  {
    // Xlib writes a refusal of the connection on stderr itself; the one line that says what
    // failed comes from here.
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    {
      const StderrRedirect quiet(sink);
      started = SDL_Init(SDL_INIT_VIDEO);
    }
    if (sink >= 0) close(sink);
  }
  if (started != 0) {
    std::string why = SDL_GetError();
    if (choice.driver == "x11") {
      if (std::string x = WhyNoXConnection(std::getenv("DISPLAY")); !x.empty()) why = std::move(x);
    }
    throw StartupError("cannot open the window: " + why);
  }
  session_.videoStarted = true;
  if (headless == HeadlessDrivers::Refused && ShowsNoWindow(SDL_GetCurrentVideoDriver())) {
    throw StartupError(std::string("cannot open the window: the video driver \"") +
                       SDL_GetCurrentVideoDriver() + "\" shows no window");
  }

  SDL_Surface* surface = OpenWindow();
  if (surface == nullptr) {
    // A screen deeper or shallower than the window can draw on may offer another visual that fits.
    if (const std::optional<std::string> visual = TrueColourVisualFor(session_.window)) {
      SDL_DestroyWindow(std::exchange(session_.window, nullptr));
      SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual->c_str());
      surface = OpenWindow();
    }
  }
  if (surface == nullptr) {
    const int depth = ColourDepthOf(session_.window);
    throw StartupError("cannot draw in the window: " +
                       (depth != 0 ? "the screen's colour depth of " + std::to_string(depth) +
                                         " bits is not "
                                         "supported"
                                   : std::string(SDL_GetError())));
  }
  WatchForLostWindow(session_.window);
  MapInAtOnce(surface);
  // Until the first frame the server itself keeps Picture1 a plain face: drawing it here would
  // hold that frame back by a whole paint.
  SetBackground(session_.window, kPicture1Face.red, kPicture1Face.green, kPicture1Face.blue);
  SDL_ShowWindow(session_.window);
}

SDL_Surface* SdlPlatform::OpenWindow() {
  // Hidden at first, so that the decorations and background are in place before the window
  // manager and the server show it.
  const std::string caption(kTorvanBrisel.caption);
  const Uint32 flags = SDL_WINDOW_HIDDEN | (kTorvanBrisel.resizable ? SDL_WINDOW_RESIZABLE : 0);
  session_.window = SDL_CreateWindow(caption.c_str(), kWindowPlacement.x, kWindowPlacement.y,
                                     kWindowPlacement.width, kWindowPlacement.height, flags);
  if (session_.window == nullptr) {
    throw StartupError(std::string("cannot open the window: ") + SDL_GetError());
  }
  AskForDecorations(session_.window, kTorvanBrisel);
  return SDL_GetWindowSurface(session_.window);
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::Attach(WindowEvents& events) {
  events_ = &events;
  input_.Start(session_.window);
}

void SdlPlatform::RaiseActivate() {
  if (activated_ || events_ == nullptr) return;
  activated_ = true;
  events_->Activate();
}

PictureRef SdlPlatform::PictureOf(ImageHolder holder) {
  const int index = HolderNumber(holder) - 1;
  if (index < 0 || index >= kImageHolderCount) return nullptr;
  if (pictures_[index] == nullptr) pictures_[index] = TakeDecodedFrame(index);
  return pictures_[index];
}

std::shared_ptr<const FramePicture> SdlPlatform::TakeDecodedFrame(int index) {
  std::string error;
  std::shared_ptr<FramePicture> decoded = decoder_->Take(index, error);
  if (decoded == nullptr) {
    throw StartupError("cannot decode the picture of Image" + std::to_string(index + 1) + ": " +
                       error);
  }
  if (++framesTaken_ == kImageHolderCount) decoder_.reset();  // its workers are done
  SDL_Surface* surface = SDL_GetWindowSurface(session_.window);
  if (surface == nullptr) {
    throw StartupError(std::string("cannot draw in the window: ") + SDL_GetError());
  }
  std::shared_ptr<const FramePicture> fitted = FittedTo(surface, std::move(decoded), error);
  if (fitted == nullptr) {
    throw StartupError("cannot convert the pictures for the window: " + error);
  }
  return fitted;
}

bool SdlPlatform::ShowInPicture1(const PictureRef& picture) {
  // Only the pictures of its own image holders are drawn as frames; anything else, null
  // included, is refused.
  if (picture == nullptr || std::ranges::find(pictures_, picture) == pictures_.end()) return false;
  // Showing the picture already there changes nothing on screen, so nothing is sent.
  if (picture == shown_) return true;
  const bool first = shown_ == nullptr;
  shown_ = picture;
  if (!first) return PaintPicture1Inner();
  // The border comes with the first frame; the window takes the front and the keyboard once
  // there is something to look at.
  const bool painted = PaintPicture1();
  SDL_RaiseWindow(session_.window);
  SDL_SetWindowInputFocus(session_.window);
  return painted;
}

void SdlPlatform::DoEvents() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Deliver(event);
  }
  // A stop signal, or the window destroyed under the program, ends it as a close request does.
  if (StopSignalNoted() || WindowLost()) QuitOnRequest();
}

// The program never draws on the window's own surface, and Picture1 covers all of it.
bool SdlPlatform::Cls() {
  return true;
}

void SdlPlatform::EndProgram() {
  session_.Close();
  // _Exit skips the leak check that a sanitizer build makes at a normal exit, so it is made here,
  // with everything that lives until the end still in reach.
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();
#endif
  std::_Exit(EXIT_SUCCESS);
}

void SdlPlatform::Deliver(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      QuitOnRequest();
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) PaintPicture1();
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) QuitOnRequest();
      return;
    case SDL_SYSWMEVENT:
      NoteDestruction(event);
      break;
    default:
      break;
  }
  if (events_ != nullptr) input_.Deliver(event, *events_);
}

// The window has no close button, but a window manager can still ask it to close; a window that
// refused would be stuck on screen, so it quits the way Esc does.
void SdlPlatform::QuitOnRequest() {
  Cls();
  End();
}

bool SdlPlatform::PaintPicture1Inner() {
  SDL_Surface* surface = SDL_GetWindowSurface(session_.window);
  if (surface == nullptr) return false;
  const std::optional<PixelArea> painted =
      DrawPicture1Inner(surface, static_cast<const FramePicture*>(shown_.get()));
  if (!painted) return false;
  const SDL_Rect rect{painted->x, painted->y, painted->width, painted->height};
  return SDL_UpdateWindowSurfaceRects(session_.window, &rect, 1) == 0;
}

bool SdlPlatform::PaintPicture1() {
  SDL_Surface* surface = SDL_GetWindowSurface(session_.window);
  return surface != nullptr &&
         DrawPicture1(surface, static_cast<const FramePicture*>(shown_.get())) &&
         SDL_UpdateWindowSurface(session_.window) == 0;
}

}  // namespace quenvale::app
