// Xlib calls of the tests.
#include "tests/e2e/x_connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <bit>
#include <memory>

#include "tests/e2e/x_errors.h"

namespace quenvale::e2e {

namespace {

// The position of a channel within a pixel, from its mask in the visual.
struct Channel {
  // How far the channel's lowest bit lies from bit 0, counted as the mask's trailing zero bits; a
  // mask of 0xF800 gives 11.
  int shift;
  // The channel's largest raw value, the mask shifted down to bit 0; 0xF800 gives 0x1F, which is
  // 31.
  unsigned long max;
  explicit Channel(unsigned long mask)
      : shift(std::countr_zero(mask)), max(mask >> std::countr_zero(mask)) {}
  std::uint8_t Of(unsigned long pixel, unsigned long mask) const {
    // Scales the raw value to 0 to 255 with integer division, so 16 of 31 becomes 16 * 255 / 31 =
    // 131.
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
  }
};

// Lets std::unique_ptr give back an XImage from XGetImage through XDestroyImage.
struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// Converts an XImage into packed RGB, three bytes per pixel, whatever the visual's channel masks
// are.
RgbImage ToRgb(const XImage& image) {
  RgbImage result(image.width, image.height);
  // The layout of a 24-bit TrueColor screen on this machine, read without XGetPixel per pixel.
  const bool plainLayout = image.bits_per_pixel == 32 && image.byte_order == LSBFirst &&
                           image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 &&
                           image.blue_mask == 0xFF;
  // In this layout each pixel's four bytes hold blue, green, red and an unused byte, so the loop
  // copies bytes 2, 1 and 0 and skips the fourth.
  if (plainLayout) {
    for (int y = 0; y < image.height; ++y) {
      std::uint8_t* out = result.at(0, y);
      // Each row starts at bytes_per_line, which can exceed width * 4 when the server pads its
      // rows.
      const auto* in = reinterpret_cast<const std::uint8_t*>(image.data) +
                       static_cast<std::size_t>(y) * image.bytes_per_line;
      for (int x = 0; x < image.width; ++x, out += 3, in += 4) {
        out[0] = in[2], out[1] = in[1], out[2] = in[0];
      }
    }
    return result;
  }
  // Any other layout is read pixel by pixel, with each channel located from its mask.
  const Channel red(image.red_mask), green(image.green_mask), blue(image.blue_mask);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // XGetPixel takes a non-const image but only reads it.
      const unsigned long pixel = XGetPixel(const_cast<XImage*>(&image), x, y);
      std::uint8_t* out = result.at(x, y);
      out[0] = red.Of(pixel, image.red_mask);
      out[1] = green.Of(pixel, image.green_mask);
      out[2] = blue.Of(pixel, image.blue_mask);
    }
  }
  return result;
}

}  // namespace

std::optional<XConnection> XConnection::Open(const std::string& display) {
  // The counting handler goes in before the connection opens, so that an error on it never ends
  // the test process.
  CountXErrors();
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return std::nullopt;
  return XConnection(connection);
}

// Grab images go before XCloseDisplay, while the display they were made on is still open; the
// destructor keeps the same order.
XConnection& XConnection::operator=(XConnection&& other) noexcept {
  if (this != &other) {
    grabImages_.clear();
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = other.display_;
    grabImages_ = std::move(other.grabImages_);
    sharedMemoryRefused_ = other.sharedMemoryRefused_;
    // With its display taken away, the moved-from object's destructor closes nothing.
    other.display_ = nullptr;
  }
  return *this;
}

XConnection::~XConnection() {
  grabImages_.clear();
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::vector<Window> XConnection::NamedTopLevelWindows() {
  std::vector<Window> named;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // XQueryTree returns 0 on failure, and the list is then empty.
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
    return named;
  }
  for (unsigned i = 0; i < count; ++i) {
    const std::optional<WindowGeometry> geometry = GeometryOf(children[i]);
    // A child that has gone since the query has no geometry and is skipped along with unmapped and
    // unnamed ones.
    if (geometry && geometry->viewable && !NameOf(children[i]).empty()) {
      named.push_back(children[i]);
    }
  }
  if (children != nullptr) XFree(children);
  return named;
}

std::string XConnection::NameOf(Window window) {
  char* name = nullptr;
  // A window without WM_NAME gives an empty string, the same as an empty name.
  if (XFetchName(display_, window, &name) == 0 || name == nullptr) return {};
  std::string result(name);
  XFree(name);
  return result;
}

std::optional<WindowGeometry> XConnection::GeometryOf(Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return std::nullopt;
  WindowGeometry geometry;
  Window child = 0;
  // The origin of the window itself on the root, so the position stays that of the client area
  // even inside a window manager's frame.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &geometry.x,
                        &geometry.y, &child);
  geometry.width = attributes.width;
  geometry.height = attributes.height;
  geometry.viewable = attributes.map_state == IsViewable;
  return geometry;
}

Window XConnection::FocusWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

bool XConnection::AcceptsDeleteRequests(Window window) {
  const Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  Atom* protocols = nullptr;
  int count = 0;
  if (XGetWMProtocols(display_, window, &protocols, &count) == 0) return false;
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || protocols[i] == deleteWindow;
  XFree(protocols);
  return found;
}

std::optional<std::vector<long>> XConnection::MotifHintsOf(Window window) {
  // Asked for only if it exists: when no client has interned the atom, no window can carry the
  // property, and the lookup creates no atom.
  const Atom hints = XInternAtom(display_, "_MOTIF_WM_HINTS", True);
  if (hints == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // Reads at most 32 items from the start and leaves the property in place.
  const int status = XGetWindowProperty(display_, window, hints, 0, 32, False, AnyPropertyType,
                                        &type, &format, &count, &remaining, &data);
  std::optional<std::vector<long>> numbers;
  // Xlib hands 32-bit items over as longs, whatever the size of a long.
  if (status == Success && type != None && format == 32) {
    const auto* items = reinterpret_cast<const long*>(data);
    // count is the number of items returned, not of bytes.
    numbers.emplace(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return numbers;
}

std::optional<XSizeHints> XConnection::NormalHintsOf(Window window) {
  XSizeHints hints{};
  long given = 0;
  if (XGetWMNormalHints(display_, window, &hints, &given) == 0) return std::nullopt;
  return hints;
}

std::optional<RgbImage> XConnection::Grab(Window window, const PixelRect& rect) {
  if (sharedMemoryRefused_) return GrabThroughConnection(window, rect);
  // A size not grabbed before inserts an empty pointer here, which the next line fills and later
  // grabs of that size reuse.
  std::unique_ptr<SharedMemoryImage>& image = grabImages_[{rect.width, rect.height}];
  if (!image) image = SharedMemoryImage::Create(display_, rect.width, rect.height);
  // One refusal switches the connection to XGetImage for the rest of its life.
  if (!image) {
    sharedMemoryRefused_ = true;
    return GrabThroughConnection(window, rect);
  }
  // A failed fill gives an empty result instead of retrying through the connection.
  if (!image->Fill(window, rect.x, rect.y)) return std::nullopt;
  return ToRgb(image->image());
}

std::optional<RgbImage> XConnection::GrabThroughConnection(Window window, const PixelRect& rect) {
  // XGetImage returns null when the window has gone or the rect does not lie within it.
  const std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(display_, window, rect.x, rect.y, static_cast<unsigned>(rect.width),
                static_cast<unsigned>(rect.height), AllPlanes, ZPixmap));
  if (!image) return std::nullopt;
  return ToRgb(*image);
}

// Builds the WM_PROTOCOLS ClientMessage with WM_DELETE_WINDOW and a timestamp in its first two
// data items.
void XConnection::SendDeleteRequest(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask, the event goes only to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  // Flushed at once, since nothing here waits for a reply that would flush the request.
  XFlush(display_);
}

}  // namespace quenvale::e2e
