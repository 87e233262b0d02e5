// The SDL platform on SDL's dummy video driver: the window it builds, what Picture1 shows, and how
// SDL events reach the window's handlers.
#include "app/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/embedded_frames.h"
#include "app/frame_decoder.h"
#include "window/window_description.h"

// Last: on X11 it brings in Xlib, whose macros (None, Bool, ...) would clash with names above.
#include <SDL_syswm.h>

namespace quenvale::app {
namespace {

// Writes down every event the platform delivers, as text, in order.
class RecordingEvents final : public WindowEvents {
 public:
  void Activate() override { calls.push_back("Activate"); }
  void Picture1_Click() override { calls.push_back("Click"); }
  void Picture1_DblClick() override { calls.push_back("DblClick"); }
  void Picture1_KeyPress(const std::int16_t& KeyAscii) override {
    calls.push_back("KeyPress " + std::to_string(KeyAscii));
  }
  void Picture1_MouseMove(std::int16_t Button, std::int16_t Shift, const float& X,
                          const float& Y) override {
    calls.push_back("MouseMove " + std::to_string(Button) + " " + std::to_string(Shift));
    xs.push_back(X);
    ys.push_back(Y);
  }

  std::vector<std::string> calls;
  std::vector<float> xs, ys;
};

// A picture the platform did not make.
class ForeignPicture final : public Picture {};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& c, std::ostream* out) {
  *out << c.r << "," << c.g << "," << c.b;
}

class SdlPlatformTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A window with a real pixel surface but no screen, so the test needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }

  void SetUp() override {
    platform_ = std::make_unique<SdlPlatform>(HeadlessDrivers::Allowed);
    platform_->Attach(events_);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what start-up itself queued
  }

  SDL_Surface* Surface() { return SDL_GetWindowSurface(platform_->window()); }

  Rgb PixelAt(int x, int y) {
    SDL_Surface* surface = Surface();
    Uint32 value;
    std::memcpy(&value,
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                    x * surface->format->BytesPerPixel,
                sizeof value);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
  }

  // The colour a frame has at (x, y) of its own, as shown on this surface.
  Rgb FramePixel(const PictureRef& picture, int x, int y) {
    const auto& frame = dynamic_cast<const FramePicture&>(*picture);
    Uint32 value;
    std::memcpy(&value, frame.Row(y) + x * frame.bytesPerPixel(), sizeof value);
    Uint8 r, g, b;
    SDL_GetRGB(value, Surface()->format, &r, &g, &b);
    return {r, g, b};
  }

  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

  void PushMotion(int x, int y, Uint32 buttons) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    Push(event);
  }

  // SDL stamps a pushed event with the time it is pushed.
  void PushButton(Uint32 type, Uint8 button, int x = 500, int y = 400) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }

#if defined(SDL_VIDEO_DRIVER_X11)
  // The X server's record of a button event, which SDL on X11 queues before the event it makes
  // of it; here, with the time the server gave it.
  void PushServerRecord(int type, unsigned button, Uint32 timeMs, int x = 500, int y = 400) {
    SDL_SysWMmsg message{};
    SDL_VERSION(&message.version);
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event.xbutton.type = type;
    message.msg.x11.event.xbutton.button = button;
    message.msg.x11.event.xbutton.time = timeMs;
    message.msg.x11.event.xbutton.x = x;
    message.msg.x11.event.xbutton.y = y;
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message;
    Push(event);
  }

  // A left press or release as SDL on X11 delivers it: the server's record, then SDL's event.
  void PushServerStampedLeft(Uint32 type, Uint32 timeMs, int x = 500, int y = 400) {
    PushServerRecord(type == SDL_MOUSEBUTTONDOWN ? ButtonPress : ButtonRelease, Button1, timeMs, x,
                     y);
    PushButton(type, SDL_BUTTON_LEFT, x, y);
  }
#endif

  void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    Push(event);
  }

  void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    Push(event);
  }

  void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    Push(event);
  }

  static constexpr Rgb kShadow{128, 128, 128};
  static constexpr Rgb kDarkShadow{64, 64, 64};
  static constexpr Rgb kHighlight{255, 255, 255};
  static constexpr Rgb kFace{212, 208, 200};

  RecordingEvents events_;
  std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(SdlPlatformTest, BuildsTheWindowAsDescribed) {
  SDL_Window* window = platform_->window();
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window)), std::string(kTorvanBrisel.caption));
  int width, height, x, y;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 1018);
  EXPECT_EQ(height, 736);
  SDL_GetWindowPosition(window, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  const Uint32 flags = SDL_GetWindowFlags(window);
  EXPECT_EQ(flags & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_NE(flags & SDL_WINDOW_SHOWN, 0u);
}

// Until the first picture the window system keeps the window a plain face; the first picture is
// drawn with Picture1's whole sunken border around it.
TEST_F(SdlPlatformTest, DrawsTheSunkenBorderWithTheFirstPicture) {
  const SDL_Rect mark{0, 0, 1018, 736};
  SDL_FillRect(Surface(), &mark, SDL_MapRGB(Surface()->format, 1, 2, 3));
  const PictureRef picture = platform_->PictureOf(ImageHolder::Image1);
  ASSERT_TRUE(platform_->ShowInPicture1(picture));
  EXPECT_EQ(PixelAt(0, 0), kShadow);
  EXPECT_EQ(PixelAt(0, 735), kShadow);
  EXPECT_EQ(PixelAt(600, 0), kShadow);
  EXPECT_EQ(PixelAt(1, 1), kDarkShadow);
  EXPECT_EQ(PixelAt(1, 700), kDarkShadow);
  EXPECT_EQ(PixelAt(1017, 0), kHighlight);
  EXPECT_EQ(PixelAt(1017, 735), kHighlight);
  EXPECT_EQ(PixelAt(1016, 1), kFace);  // the inner light line
  EXPECT_EQ(PixelAt(2, 2), FramePixel(picture, 0, 0));
  EXPECT_EQ(PixelAt(1015, 735), FramePixel(picture, 1013, 733));
  EXPECT_EQ(PixelAt(500, 400), FramePixel(picture, 498, 398));
}

TEST_F(SdlPlatformTest, HandsOutTheSamePictureForAHolderEveryTime) {
  const PictureRef first = platform_->PictureOf(ImageHolder::Image1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(platform_->PictureOf(ImageHolder::Image1), first);
  EXPECT_NE(platform_->PictureOf(ImageHolder::Image2), first);
  for (int number = 1; number <= kImageHolderCount; ++number) {
    const auto* frame = dynamic_cast<const FramePicture*>(
        platform_->PictureOf(static_cast<ImageHolder>(number)).get());
    ASSERT_NE(frame, nullptr) << "Image" << number;
    EXPECT_EQ(frame->width(), 1024);
    EXPECT_EQ(frame->height(), 768);
  }
}

TEST_F(SdlPlatformTest, ShowsAPictureUnscaledInsideTheBorderAndClipped) {
  const PictureRef picture = platform_->PictureOf(ImageHolder::Image5);
  ASSERT_TRUE(platform_->ShowInPicture1(picture));
  EXPECT_EQ(PixelAt(2, 2), FramePixel(picture, 0, 0));
  EXPECT_EQ(PixelAt(700, 300), FramePixel(picture, 698, 298));
  EXPECT_EQ(PixelAt(1015, 735), FramePixel(picture, 1013, 733));  // last visible pixel
  EXPECT_EQ(PixelAt(0, 0), kShadow);                              // the border stays
  EXPECT_EQ(PixelAt(1, 300), kDarkShadow);
  EXPECT_EQ(PixelAt(1016, 300), kFace);
  EXPECT_EQ(PixelAt(1017, 300), kHighlight);
}

TEST_F(SdlPlatformTest, RefusesPicturesItDidNotMakeAndKeepsWhatItShows) {
  const PictureRef shown = platform_->PictureOf(ImageHolder::Image9);
  ASSERT_TRUE(platform_->ShowInPicture1(shown));
  EXPECT_FALSE(platform_->ShowInPicture1(nullptr));
  EXPECT_FALSE(platform_->ShowInPicture1(std::make_shared<ForeignPicture>()));
  // A frame picture decoded elsewhere, even of the same frame, is not one of the window's.
  EXPECT_FALSE(platform_->ShowInPicture1(DecodeFrame(EmbeddedFrame(ImageHolder::Image9)).picture));
  EXPECT_EQ(PixelAt(300, 300), FramePixel(shown, 298, 298));
}

TEST_F(SdlPlatformTest, ShowingThePictureAlreadyShownDrawsNothing) {
  const PictureRef picture = platform_->PictureOf(ImageHolder::Image2);
  ASSERT_TRUE(platform_->ShowInPicture1(picture));
  const SDL_Rect mark{100, 100, 4, 4};
  SDL_FillRect(Surface(), &mark, SDL_MapRGB(Surface()->format, 1, 2, 3));
  EXPECT_TRUE(platform_->ShowInPicture1(platform_->PictureOf(ImageHolder::Image2)));
  EXPECT_EQ(PixelAt(101, 101), (Rgb{1, 2, 3}));
  // Another picture is drawn in full.
  const PictureRef other = platform_->PictureOf(ImageHolder::Image3);
  ASSERT_TRUE(platform_->ShowInPicture1(other));
  EXPECT_EQ(PixelAt(101, 101), FramePixel(other, 99, 99));
}

TEST_F(SdlPlatformTest, RepaintsPicture1WhenTheWindowIsExposed) {
  const PictureRef picture = platform_->PictureOf(ImageHolder::Image4);
  ASSERT_TRUE(platform_->ShowInPicture1(picture));
  SDL_FillRect(Surface(), nullptr, SDL_MapRGB(Surface()->format, 1, 2, 3));
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  platform_->DoEvents();
  EXPECT_EQ(PixelAt(0, 0), kShadow);
  EXPECT_EQ(PixelAt(1017, 10), kHighlight);
  EXPECT_EQ(PixelAt(400, 400), FramePixel(picture, 398, 398));
  EXPECT_TRUE(events_.calls.empty());
}

TEST_F(SdlPlatformTest, DeliversInputInOrderAndDropsTheRest) {
  PushText("+\xC3\xA9\xE2\x82\xAC");
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_a);  // its character comes as text
  PushKey(SDLK_KP_ENTER);
  PushMotion(2, 2, 0);
  PushMotion(1, 300, 0);                                       // over the border
  PushMotion(1016, 766, SDL_BUTTON_LMASK);                     // over the border, below the window
  PushMotion(-5, -40, SDL_BUTTON_LMASK);                       // off the window, a button held
  PushMotion(1015, 735, SDL_BUTTON_LMASK | SDL_BUTTON_MMASK);  // the last visible inner pixel
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);

  platform_->DoEvents();

  const std::vector<std::string> expected = {
      "KeyPress 43",   "KeyPress 233",  "KeyPress 128", "KeyPress 27", "KeyPress 13",
      "MouseMove 0 0", "MouseMove 5 0", "Click",        "DblClick",
  };
  EXPECT_EQ(events_.calls, expected);
  ASSERT_EQ(events_.xs.size(), 2u);
  EXPECT_EQ(events_.xs[0], 0.0f);
  EXPECT_EQ(events_.ys[0], 0.0f);
  EXPECT_EQ(events_.xs[1], 0x1.dbc7aep+3f);
  EXPECT_EQ(events_.ys[1], 28.6328125f);
}

TEST_F(SdlPlatformTest, ClicksOnTheReleaseNotOnThePress) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  platform_->DoEvents();
  EXPECT_TRUE(events_.calls.empty()) << "the press itself clicked";
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  platform_->DoEvents();
  EXPECT_EQ(events_.calls, std::vector<std::string>{"Click"});
}

TEST_F(SdlPlatformTest, DoubleClicksOnTheSecondPressAndItsReleaseDoesNotClick) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 503, 396);
  platform_->DoEvents();
  const std::vector<std::string> expected = {"Click", "DblClick"};
  EXPECT_EQ(events_.calls, expected);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 503, 396);
  platform_->DoEvents();
  EXPECT_EQ(events_.calls, expected);
}

TEST_F(SdlPlatformTest, TwoQuickClicksApartInPlaceAreTwoClicks) {
  struct Apart {
    int dx, dy;
  };
  for (const Apart apart : {Apart{6, 0}, Apart{0, -6}, Apart{0, 20}, Apart{-31, 31}}) {
    events_.calls.clear();
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 400);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500, 400);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500 + apart.dx, 400 + apart.dy);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500 + apart.dx, 400 + apart.dy);
    platform_->DoEvents();
    EXPECT_EQ(events_.calls, (std::vector<std::string>{"Click", "Click"}))
        << apart.dx << "," << apart.dy;
    // Far from anything before, so that each round starts afresh.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
    platform_->DoEvents();
  }
}

#if defined(SDL_VIDEO_DRIVER_X11)

// A busy program reads events late and together; the window system's own stamps say when the
// presses happened.
TEST_F(SdlPlatformTest, TimesClicksByTheWindowSystemsStampsNotByWhenTheyAreRead) {
  PushServerStampedLeft(SDL_MOUSEBUTTONDOWN, 10'000);
  PushServerStampedLeft(SDL_MOUSEBUTTONUP, 10'080);
  PushServerStampedLeft(SDL_MOUSEBUTTONDOWN, 11'500);
  PushServerStampedLeft(SDL_MOUSEBUTTONUP, 11'580);
  platform_->DoEvents();
  EXPECT_EQ(events_.calls, (std::vector<std::string>{"Click", "Click"}));

  // Stamped close together, they pair however they are read; here across the clock's wrap.
  events_.calls.clear();
  PushServerStampedLeft(SDL_MOUSEBUTTONDOWN, 0xFFFF'FF00u);
  PushServerStampedLeft(SDL_MOUSEBUTTONUP, 0xFFFF'FF80u);
  platform_->DoEvents();
  SDL_Delay(600);
  PushServerStampedLeft(SDL_MOUSEBUTTONDOWN, 0x0000'0040u);
  platform_->DoEvents();
  EXPECT_EQ(events_.calls, (std::vector<std::string>{"Click", "DblClick"}));
}

TEST_F(SdlPlatformTest, TakesThePlaceOfAPressFromTheWindowSystemsRecord) {
  // SDL puts its own last pointer position in a button event, which can lag behind the press.
  PushServerRecord(ButtonPress, Button1, 10'000, 500, 400);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 480, 400);
  PushServerRecord(ButtonRelease, Button1, 10'050, 500, 400);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 480, 400);
  PushServerStampedLeft(SDL_MOUSEBUTTONDOWN, 10'200, 500, 400);
  platform_->DoEvents();
  EXPECT_EQ(events_.calls, (std::vector<std::string>{"Click", "DblClick"}));
}

// SDL makes no button event of some records (a wheel turn, a click that only focused the
// window); such a record must not lend its time to a button event that came without one.
TEST_F(SdlPlatformTest, UsesARecordOnlyForTheButtonEventItDescribes) {
  struct Stray {
    const char* what;
    int type;
    unsigned button;
  };
  for (const Stray stray :
       {Stray{"a wheel turn", ButtonPress, 4}, Stray{"a release", ButtonRelease, Button1}}) {
    events_.calls.clear();
    PushServerStampedLeft(SDL_MOUSEBUTTONDOWN, 10'000);
    PushServerStampedLeft(SDL_MOUSEBUTTONUP, 10'050);
    PushServerRecord(stray.type, stray.button, 10'100);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    platform_->DoEvents();
    EXPECT_EQ(events_.calls, (std::vector<std::string>{"Click", "Click"})) << stray.what;
  }
}

// Times of the window system's clock and of SDL's cannot be compared, even when they happen
// to lie close together.
TEST_F(SdlPlatformTest, PairsNoPressesTimedByDifferentClocks) {
  const Uint32 now = SDL_GetTicks();
  PushServerStampedLeft(SDL_MOUSEBUTTONDOWN, now);
  PushServerStampedLeft(SDL_MOUSEBUTTONUP, now + 10);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  platform_->DoEvents();
  EXPECT_EQ(events_.calls, (std::vector<std::string>{"Click", "Click"}));
}

#endif

TEST_F(SdlPlatformTest, ReturnsAtOnceWhenNothingIsPending) {
  platform_->DoEvents();
  platform_->DoEvents();
  EXPECT_TRUE(events_.calls.empty());
}

// The window's Activate, running the first event run of its start-up fill as the window does.
class FillingEvents final : public WindowEvents {
 public:
  explicit FillingEvents(WindowServices& platform, RecordingEvents& record)
      : platform_(platform), record_(record) {}
  void Activate() override {
    record_.Activate();
    platform_.DoEvents();
  }
  void Picture1_Click() override { record_.Picture1_Click(); }
  void Picture1_DblClick() override { record_.Picture1_DblClick(); }
  void Picture1_KeyPress(const std::int16_t& KeyAscii) override {
    record_.Picture1_KeyPress(KeyAscii);
  }
  void Picture1_MouseMove(std::int16_t Button, std::int16_t Shift, const float& X,
                          const float& Y) override {
    record_.Picture1_MouseMove(Button, Shift, X, Y);
  }

 private:
  WindowServices& platform_;
  RecordingEvents& record_;
};

// Input that comes while the window is being built is neither lost nor delivered early: it waits
// in the queue for the first event run, the one inside Activate.
TEST_F(SdlPlatformTest, InputFromWhileTheWindowIsBuiltReachesTheFirstEventRun) {
  platform_.reset();
  platform_ = std::make_unique<SdlPlatform>(HeadlessDrivers::Allowed);
  PushText("-");
  PushMotion(100, 100, 0);
  FillingEvents filling(*platform_, events_);
  platform_->Attach(filling);
  EXPECT_TRUE(events_.calls.empty());
  platform_->RaiseActivate();
  const std::vector<std::string> expected = {"Activate", "KeyPress 45", "MouseMove 0 0"};
  EXPECT_EQ(events_.calls, expected);
}

TEST_F(SdlPlatformTest, ActivatesTheWindowOnce) {
  platform_->RaiseActivate();
  platform_->RaiseActivate();
  EXPECT_EQ(events_.calls, std::vector<std::string>{"Activate"});
}

TEST_F(SdlPlatformTest, ClearingTheWindowLeavesPicture1AsItIs) {
  const PictureRef picture = platform_->PictureOf(ImageHolder::Image6);
  ASSERT_TRUE(platform_->ShowInPicture1(picture));
  EXPECT_TRUE(platform_->Cls());
  EXPECT_EQ(PixelAt(500, 500), FramePixel(picture, 498, 498));
}

TEST_F(SdlPlatformTest, EndsTheProgramWithSuccess) {
  EXPECT_EXIT(platform_->End(), ::testing::ExitedWithCode(0), "");
}

// The window has no close button, yet the window manager can still ask it to close.
TEST_F(SdlPlatformTest, QuitsWithSuccessWhenAskedToClose) {
  EXPECT_EXIT(
      {
        PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        platform_->DoEvents();
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        platform_->DoEvents();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quenvale::app
