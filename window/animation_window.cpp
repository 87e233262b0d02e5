// The animation window: start, frame loop, delay, and the key and mouse handlers.
#include "window/animation_window.h"

#include <cmath>

namespace quenvale {

namespace {

// The window's constants are 16-bit integers, except the start delay (a Long) and the speed factor.
Tagged Int16(std::int16_t value) {
  return Tagged::Integer(value);
}

constexpr std::int16_t kEscape = 27;
constexpr float kSpeedFactor = 30.0f;

// The frames after the first, in cycle order. Each holder is named, so their order in the window's
// layout has no say in the order of the frames.
constexpr ImageHolder kLaterHolders[kImageHolderCount - 1] = {
    ImageHolder::Image2,  ImageHolder::Image3,  ImageHolder::Image4,  ImageHolder::Image5,
    ImageHolder::Image6,  ImageHolder::Image7,  ImageHolder::Image8,  ImageHolder::Image9,
    ImageHolder::Image10, ImageHolder::Image11, ImageHolder::Image12, ImageHolder::Image13,
    ImageHolder::Image14, ImageHolder::Image15, ImageHolder::Image16, ImageHolder::Image17,
    ImageHolder::Image18, ImageHolder::Image19, ImageHolder::Image20, ImageHolder::Image21,
    ImageHolder::Image22, ImageHolder::Image23, ImageHolder::Image24,
};

void Show(WindowServices& services, const PictureRef& picture) {
  if (!services.ShowInPicture1(picture)) {
    throw RunTimeError(RunTimeErrorCode::MethodFailed, "Picture1 could not take the picture");
  }
}

// X × 30 × Y, formed exactly in double precision (24 + 5 + 24 significant bits fit in 53) and
// rounded once to single precision, so that e.g. 0.01 × 30 × 10 gives exactly 3 rather than the
// Single just below it, which would cost a counting step.
float SpeedDelay(float x, float y) {
  const double product = static_cast<double>(x) * kSpeedFactor * static_cast<double>(y);
  if (std::isnan(product) && !std::isnan(x) && !std::isnan(y)) {
    throw RunTimeError(RunTimeErrorCode::Overflow, "Invalid floating-point operation");
  }
  const float rounded = static_cast<float>(product);
  if (std::isinf(rounded) && !std::isinf(product)) {
    throw RunTimeError(RunTimeErrorCode::Overflow, "Overflow");
  }
  return rounded;
}

}  // namespace

void TorvanBrisel::Activate() {
  if (activated_) return;
  activated_ = true;

  pics[0] = services_.PictureOf(ImageHolder::Image1);
  Show(services_, pics[0]);
  // Let the window stay responsive while the rest of the list fills.
  for (int i = 1; i < kImageHolderCount; ++i) {
    pics[i] = services_.PictureOf(kLaterHolders[i - 1]);
    services_.DoEvents();
  }

  n = Int16(1);
  k = Tagged::Long(1000000);

  for (;;) FrameLoopPass();
}

void TorvanBrisel::FrameLoopPass() {
  // Command step: at most one of these applies, since each leaves n at 1 or 0.
  if (Equal(n, Int16(-1))) {  // run backward
    l = Mod(Add(l, Int16(23)), Int16(24));
    mm = Int16(0);
    m = Int16(1);
    n = Int16(1);
  }
  if (Equal(n, Int16(3))) {  // run forward
    l = Mod(Add(l, Int16(1)), Int16(24));
    m = Int16(0);
    mm = Int16(1);
    n = Int16(1);
  }
  if (Equal(n, Int16(-2))) {  // step back; no move right after a run command, only the stop
    l = Mod(Add(Add(Add(l, Int16(23)), m), mm), Int16(24));
    mm = Int16(0);
    m = Int16(0);
    n = Int16(0);
  }
  if (Equal(n, Int16(2))) {  // step forward; likewise
    l = Mod(Subtract(Subtract(Add(l, Int16(1)), m), mm), Int16(24));
    mm = Int16(0);
    m = Int16(0);
    n = Int16(0);
  }

  // Running step.
  if (IsTrue(And(NotEqualTagged(n, Int16(0)), EqualTagged(m, Int16(0))))) {
    l = Mod(Add(l, n), Int16(24));
  }
  if (Equal(m, Int16(1))) {
    l = Mod(Add(l, Int16(23)), Int16(24));
  }

  const std::int32_t index = ToLong(l);
  if (static_cast<std::uint32_t>(index) >= pics.size()) {
    throw RunTimeError(RunTimeErrorCode::SubscriptOutOfRange, "Subscript out of range");
  }
  Show(services_, pics[index]);

  FrameDelay();
}

void TorvanBrisel::FrameDelay() {
  // The pause is this busy count; there is no clock. It ends with the only event run of a pass.
  CountedLoop(Int16(0), k, Int16(1), [] {});
  services_.DoEvents();
}

void TorvanBrisel::QuitSequence() {
  if (!services_.Cls()) {
    throw RunTimeError(RunTimeErrorCode::MethodFailed, "The window could not be cleared");
  }
  services_.End();
}

void TorvanBrisel::Picture1_DblClick() {
  QuitSequence();
}

void TorvanBrisel::Picture1_KeyPress(const std::int16_t& KeyAscii) {
  if (KeyAscii == kEscape) QuitSequence();

  // All four tests run for every key; the key texts differ, so at most one writes n.
  if (Equal(CharacterText(KeyAscii), Tagged::Text('-'))) {
    n = Int16(-1);
  }
  if (IsTrue(Or(EqualTagged(CharacterText(KeyAscii), Tagged::Text('+')),
                EqualTagged(CharacterText(KeyAscii), Tagged::Text(','))))) {
    n = Int16(3);
  }
  if (Equal(CharacterText(KeyAscii), Tagged::Text('/'))) {
    n = Int16(-2);
  }
  if (IsTrue(Or(Or(EqualTagged(CharacterText(KeyAscii), Tagged::Text('*')),
                   EqualTagged(CharacterText(KeyAscii), Tagged::Text(' '))),
                EqualTagged(CharacterText(KeyAscii), Tagged::Text('.'))))) {
    n = Int16(2);
  }
}

void TorvanBrisel::Picture1_Click() {
  if (Equal(nm, Int16(0))) {
    n1 = n;
    mm1 = mm;
    m1 = m;
  }
  nm = Mod(Add(nm, Int16(1)), Int16(2));
  if (Equal(nm, Int16(0))) {
    n = n1;
    mm = mm1;
    m = m1;
  }
}

void TorvanBrisel::Picture1_MouseMove(std::int16_t /*Button*/, std::int16_t /*Shift*/,
                                      const float& X, const float& Y) {
  if (Equal(nm, Int16(0))) {
    k = Tagged::Single(SpeedDelay(X, Y));
  }
  if (NotEqual(nm, Int16(0))) {
    k = Int16(10000);
    // Down or sideways steps forward, up steps back.
    if (GreaterOrEqual(Tagged::Single(Y), yyy)) {
      n = Int16(2);
    } else {
      n = Int16(-2);
    }
    yyy = Tagged::Single(Y);
  }
}

}  // namespace quenvale
