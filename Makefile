# The two everyday commands: `make run` opens the animation window, `make test` runs every test.
# Both install what is missing first (scripts/install-deps.sh).

JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: deps build run test unit-tests sanitize-tests fuzz-tests e2e-tests bench frames clean

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/app/quenvale

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUENVALE_BUILD_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)

frames: deps
	@cmake -S . -B build-tools -DCMAKE_BUILD_TYPE=Release -DQUENVALE_BUILD_APP=OFF \
	  -DQUENVALE_BUILD_TESTS=OFF -DQUENVALE_BUILD_TOOLS=ON >/dev/null
	@cmake --build build-tools -j $(JOBS) --target framegen
	@./build-tools/tools/framegen/framegen assets/frames

clean:
	@rm -rf build build-*
