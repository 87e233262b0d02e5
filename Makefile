# The two everyday commands: `make run` opens the animation window, `make test` runs every test.
# Both install what is missing first (scripts/install-deps.sh). Each build folder is a preset in
# CMakePresets.json (default: build/, asan: build-asan/, fuzz: build-fuzz/, bench: build-bench/,
# tools: build-tools/); the paths below name the programs inside them.

JOBS ?= $(shell nproc)

.PHONY: deps build run test unit-and-e2e sanitize-tests fuzz-tests bench frames clean
# The parts of `test` run one after another even under -j: each builds with all cores itself.
.NOTPARALLEL:

# Configures the build folder of preset $(1): quiet when it succeeds, the whole output when not.
configure = log=$$(mktemp) \
  && { cmake --preset $(1) >$$log 2>&1 || { cat $$log; rm -f $$log; exit 1; }; } \
  && rm -f $$log

deps:
	@./scripts/install-deps.sh

build: deps
	@$(call configure,default)
	@cmake --build --preset default -j $(JOBS)

run: build
	@./build/app/quenvale

# What CI runs: every test of the normal build, the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a bounded fuzzing run over the window's event stream.
test: unit-and-e2e sanitize-tests fuzz-tests

unit-and-e2e: build
	@ctest --preset default -j $(JOBS)

# Both sanitizer builds stop at the first report, and a report fails the target.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The whole tree, program included: the unit tests, then the end-to-end tests on the sanitized
# program, whose quit path makes the leak check that its immediate exit would skip. The soak stays
# with the normal build: the sanitizer's own bookkeeping would swamp the memory it watches.
sanitize-tests: deps
	@$(call configure,asan)
	@cmake --build --preset asan -j $(JOBS)
	@$(SANITIZER_ENV) ctest --preset asan -j $(JOBS)

FUZZ_SECONDS ?= 60
FUZZ_DIR = build-fuzz

# Starts from the committed seeds; what it finds goes to build-fuzz/corpus, never into the tree.
# Quiet when it passes; the whole log, with the failing script, when it does not.
fuzz-tests: deps
	@$(call configure,fuzz)
	@cmake --build --preset fuzz -j $(JOBS)
	@mkdir -p $(FUZZ_DIR)/corpus
	@$(SANITIZER_ENV) $(FUZZ_DIR)/tests/fuzz/event_stream_fuzzer -max_total_time=$(FUZZ_SECONDS) \
	  -max_len=4096 -len_control=0 -timeout=20 -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/ \
	  $(FUZZ_DIR)/corpus tests/fuzz/corpus >$(FUZZ_DIR)/fuzz.log 2>&1 \
	  || { cat $(FUZZ_DIR)/fuzz.log; exit 1; }
	@grep -E 'number_of_executed_units|checked against' $(FUZZ_DIR)/fuzz.log

BENCH_ARGS ?=

# A release build of the program and its benchmarks, then one run of them all on a private Xvfb,
# ending in one table: each figure, its reference, the ratio, the target, pass or miss. The build
# log shows only when the build fails. BENCH_ARGS takes e.g. --rounds=20 --repetitions=20. Installs
# the benchmark-only extras too (an image viewer to set start-up beside); `make test` does not.
bench:
	@./scripts/install-deps.sh --bench
	@$(call configure,bench)
	@cmake --build --preset bench -j $(JOBS) >build-bench/build.log 2>&1 \
	  || { cat build-bench/build.log; exit 1; }
	@./build-bench/bench/quenvale_bench $(BENCH_ARGS)

frames: deps
	@$(call configure,tools)
	@cmake --build --preset tools -j $(JOBS)
	@./build-tools/tools/framegen/framegen assets/frames

clean:
	@rm -rf build build-*
