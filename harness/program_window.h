// Where the program under test shows what it shows, in its window's pixels: the client area, and
// Picture1's inner area inside its 2-pixel border, of which the window shows the top 734 rows.
// Written down here rather than taken from the program, so that what is checked is the window as
// designed, not the program's idea of it.
#pragma once

#include "harness/rgb_image.h"

namespace quenvale::harness {

inline constexpr PixelRect kProgramClientArea{0, 0, 1018, 736};
inline constexpr PixelRect kProgramPictureArea{2, 2, 1014, 734};

}  // namespace quenvale::harness
