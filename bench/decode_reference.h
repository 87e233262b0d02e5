// The start-up reference for decoding: all built-in frames, one after another on one thread, into
// memory that has never been touched, as a plain program would do it.
#pragma once

namespace quenvale::bench {

// Seconds for one such decoding of all the frames; throws std::runtime_error when one fails.
double DecodeAllFramesOnOneThread();

}  // namespace quenvale::bench
