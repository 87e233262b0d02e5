// The lockstep comparison of window and model.
#include "tests/model/lockstep_runner.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <span>
#include <sstream>

#include "tests/model/delay_shortening.h"

namespace quenvale::model {

namespace {

using testing::ClickEvent;
using testing::DblClickEvent;
using testing::InputEvent;
using testing::KeyPressEvent;
using testing::MouseMoveEvent;

// Event runs 1 to kFillRuns belong to the fill, so the first pass ends with the next run, and pass
// p ends with run p + kFillRuns.
constexpr int kFirstPassRun = kFillRuns + 1;

// Thrown from inside an event, through the window's own frames, to stop the run at once.
struct Mismatch {
  std::string report;
};

// Turns a script event into the input type that the fake queues; the return after the switch is
// reached only for a kind outside the enum.
InputEvent ToInput(const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEvent::Kind::Key:
      return KeyPressEvent{event.code};
    case ScriptEvent::Kind::Click:
      return ClickEvent{};
    case ScriptEvent::Kind::DblClick:
      return DblClickEvent{};
    case ScriptEvent::Kind::Move:
      return MouseMoveEvent{event.x, event.y};
  }
  return ClickEvent{};
}

// What a window variable holds, in the model's terms; nothing for a type no variable may hold.
std::optional<TaggedNumber> Observe(const Tagged& value) {
  switch (value.type()) {
    case TaggedType::Empty:
      return TaggedNumber{};
    case TaggedType::Integer:
      return TaggedNumber{value.AsInteger()};
    case TaggedType::Long:
      return TaggedNumber{value.AsLong()};
    case TaggedType::Single:
      return TaggedNumber{value.AsSingle()};
    case TaggedType::Double:
    case TaggedType::Boolean:
    case TaggedType::Text:
      break;
  }
  return std::nullopt;
}

// A model value as the window would hold it.
Tagged AsTagged(const TaggedNumber& value) {
  switch (value.index()) {
    case 1:
      return Tagged::Integer(std::get<1>(value));
    case 2:
      return Tagged::Long(std::get<2>(value));
    case 3:
      return Tagged::Single(std::get<3>(value));
    default:
      return Tagged();
  }
}
// An empty optional becomes an empty Tagged, so a report shows the model's value as "empty".
Tagged AsTagged(const Whole16& value) {
  return value ? Tagged::Integer(*value) : Tagged();
}
Tagged AsTagged(const std::optional<float>& value) {
  return value ? Tagged::Single(*value) : Tagged();
}

// A Single is printed with %.9g, which is enough digits to tell any two floats apart, and with %a
// as well, so values that differ only in the last bit still read differently.
std::string Describe(const TaggedNumber& value) {
  char text[64];
  switch (value.index()) {
    case 0:
      return "empty";
    case 1:
      std::snprintf(text, sizeof text, "Integer %d", std::get<1>(value));
      break;
    case 2:
      std::snprintf(text, sizeof text, "Long %d", std::get<2>(value));
      break;
    default: {
      const float single = std::get<3>(value);
      std::snprintf(text, sizeof text, "Single %.9g (%a)", single, single);
    }
  }
  return text;
}

std::string Describe(const Tagged& value) {
  const std::optional<TaggedNumber> observed = Observe(value);
  if (observed) return Describe(*observed);
  return value.type() == TaggedType::Boolean ? "a truth value" : "a text";
}

// Whether the window's variable holds the model's value: same type and same value, Singles bit
// for bit, so that 0 and -0 differ. Plain comparisons: this runs after every event.
bool Holds(const Tagged& actual, const Whole16& expected) {
  // An empty expectation needs an empty variable: an Integer 0 does not match it.
  if (!expected) return actual.IsEmpty();
  return actual.type() == TaggedType::Integer && actual.AsInteger() == *expected;
}
bool Holds(const Tagged& actual, const std::optional<float>& expected) {
  if (!expected) return actual.IsEmpty();
  return actual.type() == TaggedType::Single &&
         std::bit_cast<std::uint32_t>(actual.AsSingle()) == std::bit_cast<std::uint32_t>(*expected);
}
// k may hold any of the four types, so it is compared through Identical on the Tagged the model's
// value would be.
bool Holds(const Tagged& actual, const TaggedNumber& expected) {
  return Identical(actual, AsTagged(expected));
}

// The values n may hold; an empty n is accepted separately in Differences.
constexpr int kCommandCodes[] = {1, 0, -1, 3, -2, 2};
constexpr int kHoldModes[] = {0, 1};
constexpr int kOne[] = {1};

// False for any type but Integer, so a Long 1 never matches.
bool IsInteger(const Tagged& value, std::span<const int> allowed) {
  return value.type() == TaggedType::Integer &&
         std::ranges::find(allowed, value.AsInteger()) != allowed.end();
}

}  // namespace

// window_ is built on fake_ before Attach routes the fake's events to this runner; the show
// observer is set only with a limit, so without one every count runs in full.
LockstepRunner::LockstepRunner(std::optional<std::int64_t> maxCountingSteps)
    : window_(fake_), maxCountingSteps_(maxCountingSteps) {
  fake_.Attach(*this);
  fake_.KeepOnlyLastCall();  // enough to see that nothing ran after the end
  if (maxCountingSteps_) fake_.SetShowObserver([this] { ShortenDelayCount(); });
}

// The fill's runs and the first pass's run are all queued before Activate, because that single
// call runs the fill and the first pass.
void LockstepRunner::Begin(const FillScript& fill, const EventRun& firstRun) {
  // Empty fill runs are scripted as well, so that each one gets a tally with zero events scripted.
  for (int run = 1; run <= kFillRuns; ++run) {
    Script(run, fill[run - 1]);
  }
  Script(kFirstPassRun, firstRun);
  fake_.StopAfterRun(kFirstPassRun);  // Activate never returns: the fake throws its way out
  // The window shows a frame before its list fills, so the model counts that first frame before
  // the window starts.
  model_.ShowFirstFrame();
  Drive(kFirstPassRun, [this] { window_.Activate(); });
}

// Does nothing once the program has ended or a failure is recorded, so a caller may keep calling
// it; the next run's number follows the fake's count of runs.
void LockstepRunner::Pass(const EventRun& run) {
  if (over() || failed()) return;
  Script(fake_.eventRuns() + 1, run);
  // A pass returns after its event run, so it needs no exception to get out, and one that made
  // no event run, or more than one, shows in the count of runs.
  Drive(fake_.eventRuns() + 1, [this] { window_.FrameLoopPass(); });
}

// Every way the step can stop is judged here: a normal return must end exactly at lastRun,
// ScriptFinished carries the run the fake stopped after, ProgramEnded and a foreseen run-time
// error are confirmed as ends, and a Mismatch carries a report already made. Catch clauses are
// tried in order, so the std::exception clause must stay last.
template <typename Step>
void LockstepRunner::Drive(int lastRun, Step&& step) {
  try {
    step();
    if (fake_.eventRuns() != lastRun) {
      failure_ = Report("the frame loop returned after event run " +
                        std::to_string(fake_.eventRuns()) + ", not " + std::to_string(lastRun));
      return;
    }
    CompareAfterRun(lastRun);
  } catch (const testing::ScriptFinished& finished) {
    CompareAfterRun(finished.eventRun);
  } catch (const testing::ProgramEnded&) {
    ConfirmEnd(true);
  } catch (const RunTimeError& error) {
    // Only Deliver sets endPredicted_, and only for an overflow the model foresaw; a run-time
    // error raised anywhere else is a failure.
    if (endPredicted_) {
      ConfirmEnd(false);
    } else {
      failure_ = Report(std::string("the window raised a run-time error: ") + error.what());
    }
  } catch (const Mismatch& mismatch) {
    failure_ = mismatch.report;
  } catch (const std::exception& error) {
    failure_ = Report(std::string("unexpected exception: ") + error.what());
  }
}

// The model is caught up first, so that the pass before this run is applied before the two are
// compared.
void LockstepRunner::CompareAfterRun(int eventRun) {
  CatchUpModel(eventRun);
  const std::string problems = UndeliveredEvents(eventRun) + Differences();
  if (!problems.empty()) {
    failure_ = Report("after event run " + std::to_string(eventRun) + ":\n" + problems);
  }
}

// The program is over: it must have ended at the event that the model foresaw, with the window
// cleared once for Esc and the double-click, and no frame shown after it.
void LockstepRunner::ConfirmEnd(bool programEnded) {
  // The run that ended the program is modelRuns_ and was cut short, so only the runs before it
  // must have delivered every scripted event.
  std::string problems = UndeliveredEvents(modelRuns_ - 1);
  if (!endPredicted_) problems += "the program ended, but not at an event that ends it\n";
  // KeepOnlyLastCall leaves a single recorded call, which must be the end itself.
  if (programEnded && fake_.calls().back() != "end") problems += "something ran after the end\n";
  // An end by Esc or a double-click clears the window once; an overflow error never clears it.
  const int clears = programEnded ? 1 : 0;
  if (fake_.clsCalls() != clears) {
    problems += "the window was cleared " + std::to_string(fake_.clsCalls()) + " times, not " +
                std::to_string(clears) + "\n";
  }
  problems += Differences();
  if (!problems.empty()) {
    failure_ = Report("at the end of the program:\n" + problems);
    return;
  }
  if (programEnded) {
    ++counts_.programEnds;
  } else {
    ++counts_.overflowErrors;
  }
  // The model has not started when the end came before SetStartState, that is, during the fill.
  if (!model_.started) ++counts_.endsDuringFill;
}

// Runs from the fake's show observer, inside the window's pass, so it can stop the run only by
// throwing.
void LockstepRunner::ShortenDelayCount() {
  const int run = fake_.eventRuns() + 1;  // the event run that ends this pass
  if (run < kFirstPassRun) return;        // the first frame, shown before the list fills
  // Brings the model through this pass, so its k is the value the window is about to count; the
  // later catch-up for this run then finds the pass already done.
  CatchUpModel(run);
  const std::optional<TaggedNumber> shorter = ShortenedDelay(model_, *maxCountingSteps_);
  if (!shorter) return;
  // The start's k, or an event's, is replaced only once the window is seen to hold it too.
  if (std::string problems = Differences(); !problems.empty()) {
    // A plain return would let the window go on counting, so the mismatch is thrown through the
    // window's frames to Drive.
    throw Mismatch{
        Report("before the delay count of event run " + std::to_string(run) + ":\n" + problems)};
  }
  // Both sides get the same value and type, so they still agree at the next comparison.
  model_.k = *shorter;
  window_.k = AsTagged(*shorter);
}

void LockstepRunner::Activate() {
  window_.Activate();
}
// The fake calls these as the window's event handlers; each goes through Deliver rather than
// straight to the window.
void LockstepRunner::Picture1_Click() {
  Deliver(ScriptEvent::Click());
}
void LockstepRunner::Picture1_DblClick() {
  Deliver(ScriptEvent::DblClick());
}
void LockstepRunner::Picture1_KeyPress(const std::int16_t& KeyAscii) {
  Deliver(ScriptEvent::Key(KeyAscii));
}
void LockstepRunner::Picture1_MouseMove(std::int16_t, std::int16_t, const float& X,
                                        const float& Y) {
  Deliver(ScriptEvent::Move(X, Y));
}

// The order matters: the model catches up to the current run, which applies any pending pass, then
// takes the event first to learn the expected outcome, and only then is the event forwarded to the
// window and the two compared.
void LockstepRunner::Deliver(const ScriptEvent& event) {
  const int run = fake_.eventRuns();
  CatchUpModel(run);
  if (model_.over) {
    throw Mismatch{Report("an event was delivered after the end: " + Describe(event))};
  }
  // Numbers events within the run from 1; the tally is also what UndeliveredEvents checks.
  const int number = ++Tally(run).delivered;
  // Words only for a report: every event pays for the comparison, none for its description.
  auto what = [&] {
    return "event " + std::to_string(number) + " of event run " + std::to_string(run) + " (" +
           Describe(event) + ")";
  };

  const Outcome expected = ApplyTo(model_, event);
  ++counts_.events;
  if (run <= kFillRuns) ++counts_.fillEvents;
  try {
    Forward(event);
  } catch (const testing::ProgramEnded&) {
    // Rethrowing after setting endPredicted_ lets the exception stop the window and reach Drive,
    // which then confirms the end.
    if (expected != Outcome::ProgramEnds) throw Mismatch{Report(what() + ": the program ended")};
    endPredicted_ = true;
    throw;
  } catch (const RunTimeError& error) {
    // An expected overflow must come as the Overflow code; any other run-time error is a mismatch.
    if (expected != Outcome::OverflowError || error.code() != RunTimeErrorCode::Overflow) {
      throw Mismatch{Report(what() + ": run-time error " + error.what())};
    }
    endPredicted_ = true;
    throw;
  }
  // The window returned normally where the model expected the program to end.
  if (expected != Outcome::GoesOn) {
    throw Mismatch{Report(what() + (expected == Outcome::ProgramEnds
                                        ? ": the program should have ended"
                                        : ": the overflow error should have been raised"))};
  }
  if (std::string problems = Differences(); !problems.empty()) {
    throw Mismatch{Report("after " + what() + ":\n" + problems)};
  }
}

// Button and Shift are always passed as 0, because a script event carries only the coordinates.
void LockstepRunner::Forward(const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEvent::Kind::Key:
      window_.Picture1_KeyPress(event.code);
      break;
    case ScriptEvent::Kind::Click:
      window_.Picture1_Click();
      break;
    case ScriptEvent::Kind::DblClick:
      window_.Picture1_DblClick();
      break;
    case ScriptEvent::Kind::Move:
      window_.Picture1_MouseMove(0, 0, event.x, event.y);
      break;
  }
}

// Runs up to kFillRuns leave the model alone; reaching kFirstPassRun sets the start state, and
// each run from there adds one pass. With 23 fill runs, going from run 23 to run 25 gives run 24
// (start state and pass 1) and run 25 (pass 2).
void LockstepRunner::CatchUpModel(int eventRun) {
  while (modelRuns_ < eventRun) {
    ++modelRuns_;
    if (modelRuns_ < kFirstPassRun) continue;
    if (modelRuns_ == kFirstPassRun) model_.SetStartState();
    // nm is read before the pass, so this counts the passes that began in hold mode.
    if (ReferenceModel::ValueOf(model_.nm) != 0) ++counts_.holdPasses;
    model_.Pass();
    ++counts_.passes;
  }
}

// Compares ten variables, then the number of frames shown and the last one shown, then checks the
// invariants on the window's values alone.
std::string LockstepRunner::Differences() const {
  std::string out;  // stays empty, and costs nothing, while the two agree
  auto compare = [&out](const char* name, const auto& expected, const Tagged& actual) {
    if (Holds(actual, expected)) return;
    out += std::string("  ") + name + ": model " + Describe(AsTagged(expected)) + ", window " +
           Describe(actual) + "\n";
  };
  compare("k", model_.k, window_.k);
  compare("l", model_.l, window_.l);
  compare("m", model_.m, window_.m);
  compare("mm", model_.mm, window_.mm);
  compare("n", model_.n, window_.n);
  compare("m1", model_.m1, window_.m1);
  compare("mm1", model_.mm1, window_.mm1);
  compare("n1", model_.n1, window_.n1);
  compare("nm", model_.nm, window_.nm);
  compare("yyy", model_.yyy, window_.yyy);

  const auto& shown = fake_.shownHolders();
  if (static_cast<int>(shown.size()) != model_.framesShown ||
      fake_.lastShownFrame() != model_.shownFrame) {
    out += "  frames shown: model " + std::to_string(model_.framesShown) + " (last pics[" +
           std::to_string(model_.shownFrame) + "]), window " + std::to_string(shown.size()) +
           " (last pics[" + std::to_string(fake_.lastShownFrame()) + "])\n";
  }

  // The invariants, on the window's own values.
  const bool firstPassDone = shown.size() > 1;
  if (firstPassDone && !(window_.l.type() == TaggedType::Integer && window_.l.AsInteger() >= 0 &&
                         window_.l.AsInteger() <= 23)) {
    out += "  invariant: l is " + Describe(window_.l) + ", not an Integer from 0 to 23\n";
  }
  if (IsInteger(window_.m, kOne) && IsInteger(window_.mm, kOne)) {
    out += "  invariant: m and mm both 1\n";
  }
  if (!window_.n.IsEmpty() && !IsInteger(window_.n, kCommandCodes)) {
    out += "  invariant: n is " + Describe(window_.n) + ", not a command code\n";
  }
  if (!window_.nm.IsEmpty() && !IsInteger(window_.nm, kHoldModes)) {
    out += "  invariant: nm is " + Describe(window_.nm) + "\n";
  }
  return out;
}

// Starts after checkedRuns_, so each run is checked once; a run must be checked before its tally
// slot is reused by a run kTallySlots later.
std::string LockstepRunner::UndeliveredEvents(int lastRun) {
  std::string problems;
  for (int run = checkedRuns_ + 1; run <= lastRun; ++run) {
    const RunTally& tally = Tally(run);
    if (tally.delivered != tally.scripted) {
      problems += "  event run " + std::to_string(run) + " delivered " +
                  std::to_string(tally.delivered) + " of " + std::to_string(tally.scripted) +
                  " events\n";
    }
  }
  checkedRuns_ = lastRun;
  return problems;
}

// Lists at most the kReportedRuns latest scripted runs; with scriptedRuns_ at 30, that is runs 23
// to 30.
std::string LockstepRunner::Report(const std::string& what) const {
  std::ostringstream out;
  out << what << "\n";
  out << "passes " << counts_.passes << "; the last event runs (fill: 1 to " << kFillRuns
      << "; pass p ends with run p + " << kFillRuns << "):\n";
  const int last = scriptedRuns_;
  for (int run = std::max(1, last - kReportedRuns + 1); run <= last; ++run) {
    out << "  run " << run << ":";
    for (const ScriptEvent& event : recentRuns_[(run - 1) % kReportedRuns]) {
      out << " [" << Describe(event) << "]";
    }
    out << "\n";
  }
  return out.str();
}

// The tally and the report ring are updated even for an empty run, but the fake gets a queue only
// when the run has events; inputs_ is cleared and refilled rather than rebuilt.
void LockstepRunner::Script(int eventRun, const EventRun& events) {
  Tally(eventRun).scripted = static_cast<int>(events.size());
  scriptedRuns_ = eventRun;
  recentRuns_[(eventRun - 1) % kReportedRuns] = events;
  if (events.empty()) return;
  inputs_.clear();
  for (const ScriptEvent& event : events) inputs_.push_back(ToInput(event));
  fake_.QueueForRun(eventRun, inputs_);
}

// With 32 slots, run 33 takes run 1's slot, and the slot is reset before its first use by the new
// run.
LockstepRunner::RunTally& LockstepRunner::Tally(int eventRun) {
  RunTally& tally = tallies_[(eventRun - 1) % kTallySlots];
  if (tally.eventRun != eventRun) tally = RunTally{.eventRun = eventRun};
  return tally;
}

}  // namespace quenvale::model
