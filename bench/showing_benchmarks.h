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

  // Registers the two in-turn benchmarks below (bench/in_turn.h), per pass or push; this object
  // must outlive the run.
  void Register();

  // A pass that shows a new picture, beside a bare push of a whole frame.
  static constexpr const char* kNewPictureBesideBarePush = "pass new picture, bare push";
  // A pass that shows the picture already there, beside a pass that shows a new one.
  static constexpr const char* kSamePictureBesideNewPicture = "pass same picture, new picture";

 private:
  struct ProgramWindow;
  struct BareWindow;
  // In this order, so the bare window goes first: it leaves SDL running for the program's
  // platform, which shuts SDL down.
  std::unique_ptr<ProgramWindow> program_;
  std::unique_ptr<BareWindow> bare_;
};

}  // namespace quenvale::bench
