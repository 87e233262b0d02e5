# The two everyday commands: `make run` opens the animation window, `make test` runs every test.
# Both install what is missing first (scripts/install-deps.sh).

JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: deps build run test unit-and-e2e sanitize-tests fuzz-tests bench frames clean
# The parts of `test` run one after another even under -j: each builds with all cores itself.
.NOTPARALLEL:

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/app/quenvale

# What CI runs: every test of the normal build, the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a bounded fuzzing run over the window's event stream.
test: unit-and-e2e sanitize-tests fuzz-tests

unit-and-e2e: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Both sanitizer builds stop at the first report, and a report fails the target.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
SANITIZE_BUILD ?= build-asan

# The whole tree, program included: the unit tests, then the end-to-end tests on the sanitized
# program, whose quit path makes the leak check that its immediate exit would skip. The soak stays
# with the normal build: the sanitizer's own bookkeeping would swamp the memory it watches.
sanitize-tests: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENVALE_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest -L 'unit|e2e' --no-tests=error \
	  --output-on-failure -j $(JOBS)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZER = $(FUZZ_BUILD)/tests/fuzz/event_stream_fuzzer

# Starts from the committed seeds; what it finds goes to $(FUZZ_BUILD)/corpus, never into the tree.
# Quiet when it passes; the whole log, with the failing script, when it does not.
fuzz-tests: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUENVALE_FUZZ=ON -DQUENVALE_BUILD_APP=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target event_stream_fuzzer
	@mkdir -p $(FUZZ_BUILD)/corpus
	@$(SANITIZER_ENV) $(FUZZER) -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -len_control=0 \
	  -timeout=20 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ \
	  $(FUZZ_BUILD)/corpus tests/fuzz/corpus >$(FUZZ_BUILD)/fuzz.log 2>&1 \
	  || { cat $(FUZZ_BUILD)/fuzz.log; exit 1; }
	@grep -E 'number_of_executed_units|checked against' $(FUZZ_BUILD)/fuzz.log

BENCH_BUILD ?= build-bench
BENCH_ARGS ?=

# A release build of the program and its benchmarks, then one run of them all on a private Xvfb,
# ending in one table: each figure, its reference, the ratio, the target, pass or miss. The build
# log shows only when the build fails. BENCH_ARGS takes e.g. --rounds=20 --repetitions=20. Installs
# the benchmark-only extras too (an image viewer to set start-up beside); `make test` does not.
bench:
	@./scripts/install-deps.sh --bench
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUENVALE_BUILD_BENCH=ON \
	  -DQUENVALE_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target quenvale_bench >$(BENCH_BUILD)/build.log 2>&1 \
	  || { cat $(BENCH_BUILD)/build.log; exit 1; }
	@./$(BENCH_BUILD)/bench/quenvale_bench $(BENCH_ARGS)

frames: deps
	@cmake -S . -B build-tools -DCMAKE_BUILD_TYPE=Release -DQUENVALE_BUILD_APP=OFF \
	  -DQUENVALE_BUILD_TESTS=OFF -DQUENVALE_BUILD_TOOLS=ON >/dev/null
	@cmake --build build-tools -j $(JOBS) --target framegen
	@./build-tools/tools/framegen/framegen assets/frames

clean:
	@rm -rf build build-*
