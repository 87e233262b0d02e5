// The lockstep comparison of window and model.
#include "tests/model/lockstep_runner.h"

#include <bit>
#include <cstdio>
#include <sstream>

namespace quenvale::model {

namespace {

using testing::ClickEvent;
using testing::DblClickEvent;
using testing::InputEvent;
using testing::KeyPressEvent;
using testing::MouseMoveEvent;

constexpr int kFirstPassRun = kFillRuns + 1;

// Thrown from inside an event, through the window's own frames, to stop the run at once.
struct Mismatch {
  std::string report;
};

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

TaggedNumber Widen(const Whole16& value) {
  return value ? TaggedNumber{*value} : TaggedNumber{};
}
TaggedNumber Widen(const std::optional<float>& value) {
  return value ? TaggedNumber{*value} : TaggedNumber{};
}

// Same type and same value; Singles bit for bit, so that 0 and -0 differ.
bool Same(const TaggedNumber& a, const TaggedNumber& b) {
  if (a.index() != b.index()) return false;
  if (const float* single = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*single) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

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

bool IsInteger(const Tagged& value, std::initializer_list<int> allowed) {
  if (value.type() != TaggedType::Integer) return false;
  for (int candidate : allowed) {
    if (value.AsInteger() == candidate) return true;
  }
  return false;
}

bool IsIntegerOne(const Tagged& value) {
  return IsInteger(value, {1});
}

}  // namespace

LockstepRunner::LockstepRunner() : window_(fake_) {
  fake_.Attach(*this);
}

void LockstepRunner::Begin(const FillScript& fill, const EventRun& firstRun) {
  for (int run = 1; run <= kFillRuns; ++run) {
    scripted_.push_back(fill[run - 1]);
    for (const ScriptEvent& event : fill[run - 1]) fake_.QueueForRun(run, ToInput(event));
  }
  scripted_.push_back(firstRun);
  for (const ScriptEvent& event : firstRun) fake_.QueueForRun(kFirstPassRun, ToInput(event));
  fake_.StopAfterRun(kFirstPassRun);
  model_.ShowFirstFrame();
  Drive([this] { window_.Activate(); });
}

void LockstepRunner::Pass(const EventRun& run) {
  if (over() || failed()) return;
  scripted_.push_back(run);
  for (const ScriptEvent& event : run) fake_.QueueForNextRun(ToInput(event));
  fake_.StopAfterNextRun();
  Drive([this] { window_.FrameLoopPass(); });
}

template <typename Step>
void LockstepRunner::Drive(Step&& step) {
  try {
    step();
    failure_ = Report("the frame loop returned");
  } catch (const testing::ScriptFinished& finished) {
    CatchUpModel(finished.eventRun);
    const std::string problems = UndeliveredEvents(finished.eventRun) + Differences();
    if (!problems.empty()) {
      failure_ = Report("after event run " + std::to_string(finished.eventRun) + ":\n" + problems);
    }
  } catch (const testing::ProgramEnded&) {
    ConfirmEnd(true);
  } catch (const RunTimeError& error) {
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

// The program is over: it must have ended at the event that the model foresaw, with the window
// cleared once for Esc and the double-click, and no frame shown after it.
void LockstepRunner::ConfirmEnd(bool programEnded) {
  std::string problems = UndeliveredEvents(modelRuns_ - 1);
  if (!endPredicted_) problems += "the program ended, but not at an event that ends it\n";
  if (programEnded && fake_.calls().back() != "end") problems += "something ran after the end\n";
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
  if (!model_.started) ++counts_.endsDuringFill;
}

void LockstepRunner::Activate() {
  window_.Activate();
}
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

void LockstepRunner::Deliver(const ScriptEvent& event) {
  const int run = fake_.eventRuns();
  CatchUpModel(run);
  if (model_.over) {
    throw Mismatch{Report("an event was delivered after the end: " + Describe(event))};
  }
  if (static_cast<int>(delivered_.size()) < run) delivered_.resize(run);
  const std::string what = "event " + std::to_string(++delivered_[run - 1]) + " of event run " +
                           std::to_string(run) + " (" + Describe(event) + ")";

  const Outcome expected = ApplyTo(model_, event);
  ++counts_.events;
  if (run <= kFillRuns) ++counts_.fillEvents;
  try {
    Forward(event);
  } catch (const testing::ProgramEnded&) {
    if (expected != Outcome::ProgramEnds) throw Mismatch{Report(what + ": the program ended")};
    endPredicted_ = true;
    throw;
  } catch (const RunTimeError& error) {
    if (expected != Outcome::OverflowError || error.code() != RunTimeErrorCode::Overflow) {
      throw Mismatch{Report(what + ": run-time error " + error.what())};
    }
    endPredicted_ = true;
    throw;
  }
  if (expected != Outcome::GoesOn) {
    throw Mismatch{Report(what + (expected == Outcome::ProgramEnds
                                      ? ": the program should have ended"
                                      : ": the overflow error should have been raised"))};
  }
  if (std::string problems = Differences(); !problems.empty()) {
    throw Mismatch{Report("after " + what + ":\n" + problems)};
  }
}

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

void LockstepRunner::CatchUpModel(int eventRun) {
  while (modelRuns_ < eventRun) {
    ++modelRuns_;
    if (modelRuns_ < kFirstPassRun) continue;
    if (modelRuns_ == kFirstPassRun) model_.SetStartState();
    if (ReferenceModel::ValueOf(model_.nm) != 0) ++counts_.holdPasses;
    model_.Pass();
    ++counts_.passes;
  }
}

std::string LockstepRunner::Differences() const {
  std::ostringstream out;
  const struct {
    const char* name;
    TaggedNumber expected;
    const Tagged& actual;
  } variables[] = {
      {"k", model_.k, window_.k},
      {"l", Widen(model_.l), window_.l},
      {"m", Widen(model_.m), window_.m},
      {"mm", Widen(model_.mm), window_.mm},
      {"n", Widen(model_.n), window_.n},
      {"m1", Widen(model_.m1), window_.m1},
      {"mm1", Widen(model_.mm1), window_.mm1},
      {"n1", Widen(model_.n1), window_.n1},
      {"nm", Widen(model_.nm), window_.nm},
      {"yyy", Widen(model_.yyy), window_.yyy},
  };
  for (const auto& variable : variables) {
    const std::optional<TaggedNumber> actual = Observe(variable.actual);
    if (!actual || !Same(*actual, variable.expected)) {
      out << "  " << variable.name << ": model " << Describe(variable.expected) << ", window "
          << Describe(variable.actual) << "\n";
    }
  }

  const auto& shown = fake_.shownHolders();
  if (static_cast<int>(shown.size()) != model_.framesShown ||
      fake_.lastShownFrame() != model_.shownFrame) {
    out << "  frames shown: model " << model_.framesShown << " (last pics[" << model_.shownFrame
        << "]), window " << shown.size() << " (last pics[" << fake_.lastShownFrame() << "])\n";
  }

  // The invariants, on the window's own values.
  const bool firstPassDone = shown.size() > 1;
  if (firstPassDone && !(window_.l.type() == TaggedType::Integer && window_.l.AsInteger() >= 0 &&
                         window_.l.AsInteger() <= 23)) {
    out << "  invariant: l is " << Describe(window_.l) << ", not an Integer from 0 to 23\n";
  }
  if (IsIntegerOne(window_.m) && IsIntegerOne(window_.mm)) out << "  invariant: m and mm both 1\n";
  if (!window_.n.IsEmpty() && !IsInteger(window_.n, {1, 0, -1, 3, -2, 2})) {
    out << "  invariant: n is " << Describe(window_.n) << ", not a command code\n";
  }
  if (!window_.nm.IsEmpty() && !IsInteger(window_.nm, {0, 1})) {
    out << "  invariant: nm is " << Describe(window_.nm) << "\n";
  }
  return out.str();
}

std::string LockstepRunner::UndeliveredEvents(int lastRun) {
  std::string problems;
  for (int run = checkedRuns_ + 1; run <= lastRun; ++run) {
    const int scripted =
        run <= static_cast<int>(scripted_.size()) ? static_cast<int>(scripted_[run - 1].size()) : 0;
    const int delivered = run <= static_cast<int>(delivered_.size()) ? delivered_[run - 1] : 0;
    if (delivered != scripted) {
      problems += "  event run " + std::to_string(run) + " delivered " + std::to_string(delivered) +
                  " of " + std::to_string(scripted) + " events\n";
    }
  }
  checkedRuns_ = lastRun;
  return problems;
}

std::string LockstepRunner::Report(const std::string& what) const {
  std::ostringstream out;
  out << what << "\n";
  out << "passes " << counts_.passes << "; the last event runs (fill: 1 to " << kFillRuns
      << "; pass p ends with run p + " << kFillRuns << "):\n";
  const int last = static_cast<int>(scripted_.size());
  for (int run = std::max(1, last - 7); run <= last; ++run) {
    out << "  run " << run << ":";
    for (const ScriptEvent& event : scripted_[run - 1]) out << " [" << Describe(event) << "]";
    out << "\n";
  }
  return out.str();
}

}  // namespace quenvale::model
