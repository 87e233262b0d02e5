// The one narrow boundary between the animation window and the platform: what the window asks of
// the platform (WindowServices) and what the platform delivers to the window (WindowEvents).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace quenvale {

// A decoded frame picture. The platform makes them when it builds the window; everyone else holds
// shared references, so showing a frame never copies or decodes it.
class Picture {
 public:
  virtual ~Picture() = default;
};
using PictureRef = std::shared_ptr<const Picture>;

// The 24 hidden image holders, each reached by its own name. Holder i carries frame i of the cycle.
enum class ImageHolder : std::uint8_t {
  Image1 = 1, Image2, Image3, Image4, Image5, Image6, Image7, Image8,
  Image9, Image10, Image11, Image12, Image13, Image14, Image15, Image16,
  Image17, Image18, Image19, Image20, Image21, Image22, Image23, Image24,
};
inline constexpr int kImageHolderCount = 24;
constexpr int HolderNumber(ImageHolder holder) { return static_cast<int>(holder); }

// What the window calls. Everything runs on the one user-interface thread.
class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // The picture that an image holder carries, as a new shared reference.
  virtual PictureRef PictureOf(ImageHolder holder) = 0;
  // Picture1 shows `picture` from now on. Returns false when the platform could not take it.
  virtual bool ShowInPicture1(const PictureRef& picture) = 0;
  // The event run: delivers every pending event to its handler, nested in this call, and returns
  // at once when none is pending.
  virtual void DoEvents() = 0;
  // Erases what was drawn at run time on the window's own surface; the controls keep what they
  // show. Returns false when the platform reports failure.
  virtual bool Cls() = 0;
  // Ends the whole program at once. A platform whose EndProgram came back would let the window run
  // on after quitting, so that is stopped here.
  [[noreturn]] void End() {
    EndProgram();
    std::abort();
  }

 protected:
  [[noreturn]] virtual void EndProgram() = 0;
};

// What the platform delivers: the window's Activate, and Picture1's events, only within DoEvents
// except for Activate. Key codes are Windows-1252 character codes; X and Y are in Picture1's own
// coordinate scale.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;

  virtual void Activate() = 0;
  virtual void Picture1_Click() = 0;
  virtual void Picture1_DblClick() = 0;
  virtual void Picture1_KeyPress(const std::int16_t& KeyAscii) = 0;
  virtual void Picture1_MouseMove(std::int16_t Button, std::int16_t Shift, const float& X,
                                  const float& Y) = 0;
};

}  // namespace quenvale
