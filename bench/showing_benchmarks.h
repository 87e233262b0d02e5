// One pass of the frame loop in the real window (the delay count switched off), against the bare
// cost of sending one frame of pixels to the window system. Needs a display.
#pragma once

#include <memory>
#include <string>

namespace quenvale::bench {

class ShowingBenchmarks {
 public:
  // Opens quenvale's own window through its platform, runs the window's start up to its first
  // pass, and opens a plain SDL window beside it. Throws when either cannot be opened.
  ShowingBenchmarks();
  ~ShowingBenchmarks();
  ShowingBenchmarks(const ShowingBenchmarks&) = delete;
  ShowingBenchmarks& operator=(const ShowingBenchmarks&) = delete;

  // Registers the three benchmarks below; this object must outlive the run.
  void Register();

  static constexpr const char* kPassNewPicture = "pass, new picture";
  static constexpr const char* kPassSamePicture = "pass, same picture";
  static constexpr const char* kBareFramePush = "bare frame push";

 private:
  struct ProgramWindow;
  struct BareWindow;
  // In this order, so the bare window goes first: it leaves SDL running for the program's
  // platform, which shuts SDL down.
  std::unique_ptr<ProgramWindow> program_;
  std::unique_ptr<BareWindow> bare_;
};

}  // namespace quenvale::bench
