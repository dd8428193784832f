# Snip & Stitch. `make run` plays the game, `make test` runs every test
# (also under AddressSanitizer and UndefinedBehaviorSanitizer).
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-fast test-asan bench check-scenes clean

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/snipstitch

test: test-fast test-asan

test-fast: build
	cd $(BUILD) && ctest --output-on-failure --timeout 900 -j$(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSNIP_SANITIZE=ON -DSNIP_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure --timeout 900 -j$(JOBS)

bench: build
	for b in $(BUILD)/bench_*; do $$b; done

check-scenes: build
	./$(BUILD)/snipstitch --check-scenes

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
