// `make bench`: starts one virtual X server, measures start-up and memory against the bare program
// (the floor) and an image viewer, runs the pass and count benchmarks, and prints one table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/count_benchmarks.h"
#include "bench/frame_probe.h"
#include "bench/known_frames.h"
#include "bench/median_reporter.h"
#include "bench/showing_benchmarks.h"
#include "bench/startup_rounds.h"
#include "bench/targets.h"
#include "harness/xvfb_server.h"

namespace quenvale::bench {

namespace {

struct Options {
  int rounds = 15;                          // start-up runs of each program
  int repetitions = 15;                     // of each Google Benchmark, interleaved at random
  std::vector<std::string> benchmarkFlags;  // --benchmark_* passed on as they are
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--rounds=")) {
      options.rounds = std::stoi(std::string(arg.substr(9)));
    } else if (arg.starts_with("--repetitions=")) {
      options.repetitions = std::stoi(std::string(arg.substr(14)));
    } else if (arg.starts_with("--benchmark_")) {
      options.benchmarkFlags.emplace_back(arg);
    } else {
      throw std::runtime_error("unknown option " + std::string(arg) +
                               " (known: --rounds=N, --repetitions=N, --benchmark_*)");
    }
  }
  if (options.rounds < 1 || options.repetitions < 2) {
    throw std::runtime_error("--rounds must be at least 1 and --repetitions at least 2");
  }
  return options;
}

// "AMD EPYC, 8 cores", from what the kernel reports.
std::string Machine() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line, model = "unknown CPU";
  while (std::getline(cpuinfo, line)) {
    if (line.starts_with("model name")) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  return model + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores";
}

// The full path of `name` on PATH, or nothing when it is not installed.
std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const std::size_t end = std::min(folders.find(':'), folders.size());
    const std::string candidate = std::string(folders.substr(0, end)) + "/" + name;
    if (end > 0 && access(candidate.c_str(), X_OK) == 0) return candidate;
    folders.remove_prefix(std::min(end + 1, folders.size()));
  }
  return std::nullopt;
}

// Progress on a terminal only, on one line that the table then follows.
void Progress(const std::string& text) {
  if (isatty(STDERR_FILENO)) std::cerr << "\r\033[K" << text << std::flush;
}

// The interleaved repetitions put every figure and its reference under the same load.
void RunGoogleBenchmarks(const Options& options, MedianReporter& reporter) {
  std::vector<std::string> args = {
      "quenvale_bench",
      "--benchmark_repetitions=" + std::to_string(options.repetitions),
      "--benchmark_enable_random_interleaving=true",
      "--benchmark_report_aggregates_only=true",
      "--benchmark_min_time=0.1",
  };
  args.insert(args.end(), options.benchmarkFlags.begin(), options.benchmarkFlags.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  int argc = static_cast<int>(argv.size());
  benchmark::Initialize(&argc, argv.data());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

int Run(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);

  // Wide enough for the program's window and a bare one beside it; every program measured here
  // goes to this server, even when the caller's session runs Wayland.
  std::string error;
  const std::optional<harness::XvfbServer> server = harness::XvfbServer::Start(2048, 768, error);
  if (!server) throw std::runtime_error(error);
  setenv("DISPLAY", server->display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  const KnownFrames frames;
  FrameProbe probe(server->display(), frames);

  const StartupSettings settings{.programPath = QUENVALE_PROGRAM,
                                 .barePath = BARE_WINDOW_PROGRAM,
                                 .viewerPath = FindOnPath("feh"),
                                 .viewedImage = VIEWED_IMAGE,
                                 .imageWidth = frames.width(),
                                 .imageHeight = frames.height(),
                                 .rounds = options.rounds,
                                 .runBeforePeak = std::chrono::milliseconds(1500)};
  const StartupSamples startup = MeasureStartup(settings, probe, [&](int done) {
    Progress("start-up round " + std::to_string(done) + " of " + std::to_string(options.rounds));
  });

  Progress("pass and count benchmarks");
  MedianReporter medians;
  std::vector<CountPair> counts;
  {
    ShowingBenchmarks showing;
    showing.Register();
    counts = RegisterCountBenchmarks();
    RunGoogleBenchmarks(options, medians);
  }
  Progress("");

  std::vector<TableRow> rows = StartupRows(startup);
  for (auto part : {ShowingRows(medians), CountRows(medians, counts), MemoryRows(startup)}) {
    rows.insert(rows.end(), part.begin(), part.end());
  }
  std::cout << "quenvale benchmarks on " << Machine() << ": medians of " << options.rounds
            << " start-up rounds and of " << options.repetitions
            << " repetitions interleaved at random\n\n";
  PrintTable(rows, std::cout);
  for (const std::string& error : medians.errors()) {
    std::fprintf(stderr, "quenvale_bench: failed: %s\n", error.c_str());
  }
  return medians.errors().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

}  // namespace quenvale::bench

int main(int argc, char** argv) {
  try {
    return quenvale::bench::Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quenvale_bench: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
