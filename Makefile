# Snip & Stitch. `make run` plays the game, `make test` runs every test
# (also under AddressSanitizer and UndefinedBehaviorSanitizer), the ad
# and core tests, whose SDK stand-ins and scene preparer work on threads of their own, under
# ThreadSanitizer, and each fuzzer for a short while.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# `make fuzz FUZZ_SECONDS=600` fuzzes each entry for ten minutes; `make test` gives each 20 s.
FUZZ_SECONDS ?= 60
FUZZ_ENTRIES = scene_loader_fuzz prefs_format_fuzz project_settings_fuzz script_parser_fuzz

.PHONY: deps build run test test-fast test-asan test-tsan fuzz bench check-scenes clean

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/snipstitch

test: test-fast test-asan test-tsan
	$(MAKE) fuzz FUZZ_SECONDS=20

test-fast: build
	cd $(BUILD) && ctest --output-on-failure --timeout 900 -j$(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSNIP_SANITIZE=ON -DSNIP_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && LSAN_OPTIONS="suppressions=$(CURDIR)/tools/lsan.supp" \
		ctest --output-on-failure --timeout 900 -j$(JOBS)

# Only the test binaries with threads of their own: the ads' SDK stand-ins
# and the core's scene preparer. SDL2 is not instrumented, so its own locking
# is invisible to TSan; tools/tsan.supp silences reports inside libSDL2 only.
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNIP_TSAN=ON -DSNIP_BENCHMARKS=OFF
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target test_ads test_core
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tools/tsan.supp" \
		ctest --output-on-failure --timeout 900 -R '^test_(ads|core)$$'

# libFuzzer with clang, every library instrumented (tools/run-fuzzers.sh).
fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNIP_FUZZ=ON -DSNIP_BENCHMARKS=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(FUZZ_ENTRIES)
	tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_ENTRIES)

bench: build
	for b in $(BUILD)/bench_*; do $$b; done

check-scenes: build
	./$(BUILD)/snipstitch --check-scenes

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
