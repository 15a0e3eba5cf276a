# The two commands a newcomer types: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= debug

.PHONY: setup run test build-debug build-release asan bench soak fuzz format clean web web-run web-test

setup:
	./scripts/setup

build-release: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-debug: setup
	cmake --preset $(PRESET) -DPINROPE_WERROR=ON >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

# ARGS passes options through (make run ARGS="--watch"); --watch then reloads the stage files of the source
# tree's content/stages, the ones a designer edits, not the build's copy.
run: build-release
	./build/release/pinrope --content build/release/content --watch-dir $(CURDIR)/content/stages $(ARGS)

test: build-debug
	ctest --test-dir build/$(PRESET) --output-on-failure -j $(JOBS)

asan:
	$(MAKE) test PRESET=asan

bench: build-release
	./build/release/bench/pinrope_bench

# A long autoplay (SOAK_STAGES stages) under AddressSanitizer and UndefinedBehaviorSanitizer.
SOAK_STAGES ?= 300
soak: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target pinrope
	./scripts/soak build/asan $(SOAK_STAGES)

# libFuzzer targets (clang++, build/fuzz): each parser of outside input runs FUZZ_SECONDS, all at once,
# and the executions per target are printed; a crash leaves its input in build/fuzz/artifacts/.
FUZZ_SECONDS ?= 60
fuzz: setup
	cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINROPE_FUZZ=ON \
	  -DPINROPE_BUILD_TESTS=OFF -DPINROPE_BUILD_BENCH=OFF >/dev/null
	cmake --build build/fuzz --target pinrope_fuzzers -j $(JOBS)
	./fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# The web build: build/web/ (index.html, .js, .wasm, .data) from the same sources, with emscripten and the
# C libraries that scripts/setup-web builds once; the download size (brotli) is printed and checked.
WEB_JOBS ?= $(JOBS)
web:
	@prefix=$$(JOBS=$(WEB_JOBS) ./scripts/setup-web) && \
	  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release \
	    -DPINROPE_WEB_DEPS=$$prefix -DPINROPE_BUILD_TESTS=OFF -DPINROPE_BUILD_BENCH=OFF >/dev/null && \
	  NODE_PATH=/usr/share/nodejs cmake --build build/web-build -j $(WEB_JOBS) --target pinrope
	@/usr/bin/python3 tools/web/download_size.py build/web

# Serves build/web on 127.0.0.1 and prints the address.
WEB_PORT ?= 8080
web-run: web
	node tests/web/serve.mjs build/web $(WEB_PORT)

# The page in headless Chromium, played by touch (tests/web).
web-test: web
	cd tests/web && npm ci --no-audit --no-fund --silent
	node --test tests/web/play.test.mjs

format:
	find src app tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
