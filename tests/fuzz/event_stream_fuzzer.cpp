// libFuzzer target: the input's bytes choose one program run (the fill's event runs, then one per
// pass), which must agree with the reference model after every event and pass.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/model/sequence_check.h"

namespace {

using quenvale::model::Choices;

// What the fuzzer has checked, told once at exit.
quenvale::model::LockstepCounts checked;
long programRuns = 0;

void TellWhatWasChecked() {
  std::fprintf(stderr,
               "event_stream_fuzzer: %ld program runs, %ld passes and %ld events checked "
               "against the model\n",
               programRuns, checked.passes, checked.events);
}

// Reads each choice from one byte, or two for a wider range, so that an input of a kilobyte
// reaches far into a program run.
class ByteChoices final : public Choices {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint32_t Below(std::uint32_t n) override {
    if (n <= 1 || dry()) return 0;
    if (n <= 0x100u) return data_[next_++] % n;
    std::uint32_t value = data_[next_++];
    if (!dry()) value |= std::uint32_t{data_[next_++]} << 8;
    if (n <= 0x10000u) return value % n;
    return static_cast<std::uint32_t>((std::uint64_t{value} * n) >> 16);  // spread over the range
  }
  bool dry() const override { return next_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(TellWhatWasChecked);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteChoices choices(data, size);
  // Each pass's count is real work, and the model tests check it: here a count longer than a
  // handful of steps, the start's million included, is cut to that in window and model alike, so
  // that the time goes to events. Esc and double-clicks may come in any run.
  const quenvale::model::SequenceSettings settings{
      .maxPasses = 400, .endsAnywhere = true, .maxCountingSteps = 8};
  quenvale::model::ExpensiveBudget noBudget;
  const quenvale::model::SequenceOutcome outcome =
      quenvale::model::CheckSequence(choices, settings, noBudget);
  ++programRuns;
  checked.passes += outcome.counts.passes;
  checked.events += outcome.counts.events;
  if (!outcome.failure.empty()) {
    std::fprintf(stderr, "The window disagrees with the model:\n%s\n", outcome.failure.c_str());
    std::abort();
  }
  return 0;
}
