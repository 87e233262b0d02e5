// The Xlib calls behind XConnection.
#include "harness/x_connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <memory>

#include "harness/x_errors.h"
#include "harness/x_image_to_rgb.h"

namespace quenvale::harness {

namespace {

// Lets a unique_ptr free an XImage that XGetImage returned, so GrabThroughConnection releases it
// on every return path.
struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

}  // namespace

std::optional<XConnection> XConnection::Open(const std::string& display) {
  // The counting handler goes in before the connection exists, so an error from a request on a
  // window that has just vanished is counted instead of ending this process under Xlib's default
  // handler.
  CountXErrors();
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return std::nullopt;
  return XConnection(connection);
}

XConnection& XConnection::operator=(XConnection&& other) noexcept {
  if (this != &other) {
    // The shared-memory images are dropped while the old display is still open, because their
    // destructors detach their segments through that display; closing it first would leave them
    // detaching on a closed connection.
    grabImages_.clear();
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = other.display_;
    // Once other.display_ is null, the moved-from object's destructor closes nothing, so exactly
    // one object closes each display.
    grabImages_ = std::move(other.grabImages_);
    sharedMemoryRefused_ = other.sharedMemoryRefused_;
    other.display_ = nullptr;
  }
  return *this;
}

XConnection::~XConnection() {
  // Same order as in move assignment: segments are detached before the connection they were
  // attached through goes away.
  grabImages_.clear();
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::vector<Window> XConnection::ViewableTopLevelWindows() {
  std::vector<Window> viewable;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // A failed query gives an empty list rather than an error.
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
    return viewable;
  }
  for (unsigned i = 0; i < count; ++i) {
    // A child can vanish between XQueryTree and this call; XGetWindowAttributes then returns zero
    // and the child is skipped, with the X error going to the counting handler.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      viewable.push_back(children[i]);
    }
  }
  // XQueryTree allocates the children array, and XFree releases it only after the loop has read
  // it.
  if (children != nullptr) XFree(children);
  return viewable;
}

std::vector<Window> XConnection::NamedTopLevelWindows() {
  std::vector<Window> named;
  for (const Window window : ViewableTopLevelWindows()) {
    // This costs one XFetchName round trip for each viewable window.
    if (!NameOf(window).empty()) named.push_back(window);
  }
  return named;
}

std::string XConnection::NameOf(Window window) {
  char* name = nullptr;
  // A window with no name and a window whose name is the empty string both give an empty string
  // here.
  if (XFetchName(display_, window, &name) == 0 || name == nullptr) return {};
  std::string result(name);
  XFree(name);
  return result;
}

std::optional<pid_t> XConnection::PidOf(Window window) {
  const std::optional<std::vector<long>> pid =
      LongsOf(window, XInternAtom(display_, "_NET_WM_PID", False), 1, XA_CARDINAL);
  if (!pid || pid->size() != 1) return std::nullopt;
  return static_cast<pid_t>(pid->front());
}

std::string XConnection::ClassOf(Window window) {
  XClassHint hint{};
  if (XGetClassHint(display_, window, &hint) == 0) return {};
  // The class field can be null when the property lacks it, which gives an empty string.
  std::string result = hint.res_class != nullptr ? hint.res_class : "";
  XFree(hint.res_name);
  XFree(hint.res_class);
  return result;
}

std::optional<WindowGeometry> XConnection::GeometryOf(Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return std::nullopt;
  WindowGeometry geometry;
  Window child = 0;
  // Translating the point (0, 0) of the window to the root gives the client area's position on the
  // screen. The status that XTranslateCoordinates returns is not checked.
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
  // With only_if_exists set to True, an atom that the server has never interned comes back as
  // None. No window can then carry the property, so no property request is made.
  const Atom hints = XInternAtom(display_, "_MOTIF_WM_HINTS", True);
  if (hints == None) return std::nullopt;
  return LongsOf(window, hints, 32, AnyPropertyType);
}

std::optional<std::vector<long>> XConnection::LongsOf(Window window, Atom property, long most,
                                                      Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // The offset of 0 and a length of `most` count in 32-bit units. Passing False as the delete flag
  // leaves the property on the window.
  const int status = XGetWindowProperty(display_, window, property, 0, most, False, type,
                                        &actualType, &format, &count, &remaining, &data);
  std::optional<std::vector<long>> numbers;
  // Xlib hands 32-bit items over as longs, whatever the size of a long.
  if (status == Success && actualType != None && format == 32) {
    const auto* items = reinterpret_cast<const long*>(data);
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
  // operator[] creates an empty slot keyed by the size, so two grabs of a 200 x 100 rect reuse one
  // segment, while a 100 x 100 grab gets a second segment.
  std::unique_ptr<SharedMemoryImage>& image = grabImages_[{rect.width, rect.height}];
  if (!image) image = SharedMemoryImage::Create(display_, rect.width, rect.height);
  if (!image) {
    // After the first refusal, this connection grabs every later image through the connection. The
    // empty slot left in the map is never used again.
    sharedMemoryRefused_ = true;
    return GrabThroughConnection(window, rect);
  }
  // A failed Fill gives an empty result with no retry through the connection, because the window
  // or the rect is the problem there, not shared memory.
  if (!image->Fill(window, rect.x, rect.y)) return std::nullopt;
  return ToRgb(image->image());
}

std::optional<RgbImage> XConnection::GrabThroughConnection(Window window, const PixelRect& rect) {
  const std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(display_, window, rect.x, rect.y, static_cast<unsigned>(rect.width),
                static_cast<unsigned>(rect.height), AllPlanes, ZPixmap));
  if (!image) return std::nullopt;
  return ToRgb(*image);
}

void XConnection::SendDeleteRequest(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // The protocol's atom goes in the first long and a timestamp in the second. XSendEvent with an
  // empty event mask and propagate set to False delivers the event to the client that made the
  // window, and XFlush sends it without waiting for a reply.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

}  // namespace quenvale::harness
