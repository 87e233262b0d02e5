// The window over SDL2's plain window surface: no GL renderer, so start-up stays quick and small.
#include "app/sdl_platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/frame_set_decoder.h"
#include "app/input_mapping.h"
#include "app/library_settings.h"
#include "app/stop_signals.h"
#include "app/video_driver.h"
#include "app/window_decorations.h"
#include "app/x11_display.h"
#include "window/window_description.h"

namespace quenvale::app {

namespace {

constexpr PixelArea kWindowPlacement = WindowPlacement(kTorvanBrisel);
constexpr PixelArea kPicture1Placement = PictureAreaPlacement(kPicture1, kTorvanBrisel);
constexpr int kPictureWidth = kPicture1Placement.width;
constexpr int kPictureHeight = kPicture1Placement.height;
constexpr int kBorder = kPicture1.borderPixels;
constexpr SDL_Rect kInnerArea{kPicture1Placement.x + kBorder, kPicture1Placement.y + kBorder,
                              kPictureWidth - 2 * kBorder, kPictureHeight - 2 * kBorder};

// The colours of a sunken 3-D edge (dark on the top and left, light on the right and bottom) and
// of a control's grey face.
struct Rgb {
  Uint8 r, g, b;
};
constexpr Rgb kShadow{128, 128, 128};
constexpr Rgb kDarkShadow{64, 64, 64};
constexpr Rgb kHighlight{255, 255, 255};
constexpr Rgb kLight{212, 208, 200};
constexpr Rgb kFace{212, 208, 200};

// The decoders write bytes B, G, R, X, which is this packed format on either byte order.
constexpr Uint32 kDecodedFormat =
    SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_BGRX8888;

// The worker count for decoding: the frames are small, so a few threads already hide the work
// behind opening the window.
unsigned DecoderThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

void Fill(SDL_Surface* surface, const SDL_Rect& rect, Rgb colour) {
  SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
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

// The same picture in `surface`'s pixel format; done once per frame, at start-up.
std::shared_ptr<const FramePicture> ConvertedFor(const FramePicture& decoded,
                                                 const SDL_Surface* surface) {
  auto converted = std::make_shared<FramePicture>(decoded.width(), decoded.height(),
                                                  surface->format->BytesPerPixel);
  if (SDL_ConvertPixels(decoded.width(), decoded.height(), kDecodedFormat, decoded.pixels(),
                        decoded.pitch(), surface->format->format, converted->pixels(),
                        converted->pitch()) != 0) {
    throw StartupError(std::string("cannot convert the pictures for the window: ") +
                       SDL_GetError());
  }
  return converted;
}

// The window surface is memory that nothing has touched yet: taking its pages one fault at a time
// while the first frame is drawn costs ten times what asking for them all at once does.
void MapInAtOnce(SDL_Surface* surface) {
#if defined(MADV_POPULATE_WRITE)
  // Only advice: where the kernel does not know it, the pages come in as they are drawn.
  const auto start = reinterpret_cast<std::uintptr_t>(surface->pixels);
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t end = start + static_cast<std::uintptr_t>(surface->h) * surface->pitch;
  const std::uintptr_t first = start & ~(page - 1);
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)surface;
#endif
}

std::optional<CharacterKey> CharacterKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return CharacterKey::Escape;
    case SDLK_RETURN:
      return CharacterKey::Return;
    case SDLK_KP_ENTER:
      return CharacterKey::KeypadEnter;
    case SDLK_BACKSPACE:
      return CharacterKey::Backspace;
    case SDLK_TAB:
      return CharacterKey::Tab;
    default:
      return std::nullopt;
  }
}

// Sends what the process writes to stderr nowhere while it lives.
class StderrSetAside {
 public:
  StderrSetAside() : saved_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);
  }
  ~StderrSetAside() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StderrSetAside(const StderrSetAside&) = delete;
  StderrSetAside& operator=(const StderrSetAside&) = delete;

 private:
  int saved_;
};

std::int16_t CurrentShiftState() {
  const SDL_Keymod mod = SDL_GetModState();
  return ShiftStateOf((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0);
}

// Draws Picture1's inner area without sending it to the screen; gives the part of the window it
// covers.
std::optional<SDL_Rect> DrawPicture1Inner(SDL_Surface* surface, const FramePicture* picture) {
  // Only the part of the inner area that lies inside the window; the rest is never seen.
  SDL_Rect visible;
  const SDL_Rect client{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&kInnerArea, &client, &visible)) return visible;

  int width = 0, height = 0;
  if (picture != nullptr) {
    width = std::min(picture->width(), visible.w);
    height = std::min(picture->height(), visible.h);
  }
  // Unscaled at the top-left, so a smaller picture leaves background around it.
  if (width < visible.w || height < visible.h) Fill(surface, visible, kFace);

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return std::nullopt;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
  auto* target = static_cast<std::byte*>(surface->pixels) + visible.y * surface->pitch +
                 visible.x * bytesPerPixel;
  for (int y = 0; y < height; ++y, target += surface->pitch) {
    std::memcpy(target, picture->Row(y), rowBytes);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return visible;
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
    const StderrSetAside quiet;
    started = SDL_Init(SDL_INIT_VIDEO);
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
  SetBackground(session_.window, kFace.r, kFace.g, kFace.b);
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
  clicks_.Start(session_.window);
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
  if (TakesDecodedPixels(surface)) return decoded;
  return ConvertedFor(*decoded, surface);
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
    default:
      break;
  }
  if (events_ == nullptr) return;

  switch (event.type) {
    case SDL_TEXTINPUT:
      for (const std::int16_t code : Windows1252CodesOf(event.text.text)) {
        events_->Picture1_KeyPress(code);
      }
      return;
    case SDL_KEYDOWN:
      if (const std::optional<CharacterKey> key = CharacterKeyOf(event.key.keysym.sym)) {
        const std::int16_t code = CharacterCodeOf(*key);
        events_->Picture1_KeyPress(code);
      }
      return;
    case SDL_MOUSEMOTION: {
      const Uint32 buttons = event.motion.state;
      const std::optional<PicturePoint> point =
          PictureCoordinatesOf(event.motion.x, event.motion.y);
      if (!point) return;  // over Picture1's border, or off the window with a button held
      events_->Picture1_MouseMove(
          ButtonStateOf((buttons & SDL_BUTTON_LMASK) != 0, (buttons & SDL_BUTTON_RMASK) != 0,
                        (buttons & SDL_BUTTON_MMASK) != 0),
          CurrentShiftState(), point->x, point->y);
      return;
    }
    // Which presses and releases make a click or a double-click is the platform's matter.
    case SDL_SYSWMEVENT:
      NoteDestruction(event);
      [[fallthrough]];
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      switch (clicks_.Take(event)) {
        case ClickMeaning::Click:
          events_->Picture1_Click();
          break;
        case ClickMeaning::DoubleClick:
          events_->Picture1_DblClick();
          break;
        case ClickMeaning::Nothing:
          break;
      }
      return;
    default:
      return;
  }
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
  const std::optional<SDL_Rect> painted =
      DrawPicture1Inner(surface, static_cast<const FramePicture*>(shown_.get()));
  return painted && SDL_UpdateWindowSurfaceRects(session_.window, &*painted, 1) == 0;
}

bool SdlPlatform::PaintPicture1() {
  SDL_Surface* surface = SDL_GetWindowSurface(session_.window);
  if (surface == nullptr) return false;

  // A sunken edge: shadow above and to the left, light below and to the right, two lines deep.
  // The lower lines lie below the window, but the whole control is drawn as laid out.
  const int right = kPictureWidth - 1;
  const int bottom = kPictureHeight - 1;
  Fill(surface, {0, 0, right, 1}, kShadow);
  Fill(surface, {0, 0, 1, bottom}, kShadow);
  Fill(surface, {1, 1, right - 2, 1}, kDarkShadow);
  Fill(surface, {1, 1, 1, bottom - 2}, kDarkShadow);
  Fill(surface, {0, bottom, kPictureWidth, 1}, kHighlight);
  Fill(surface, {right, 0, 1, kPictureHeight}, kHighlight);
  Fill(surface, {1, bottom - 1, right - 1, 1}, kLight);
  Fill(surface, {right - 1, 1, 1, bottom - 1}, kLight);

  return DrawPicture1Inner(surface, static_cast<const FramePicture*>(shown_.get())) &&
         SDL_UpdateWindowSurface(session_.window) == 0;
}

}  // namespace quenvale::app
