# The two commands a newcomer types: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= debug

.PHONY: setup run test build-debug build-release asan bench fuzz format clean

setup:
	./scripts/setup

build-release: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-debug: setup
	cmake --preset $(PRESET) -DPINROPE_WERROR=ON >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build-release
	./build/release/pinrope --content build/release/content

test: build-debug
	ctest --test-dir build/$(PRESET) --output-on-failure -j $(JOBS)

asan:
	$(MAKE) test PRESET=asan

bench: build-release
	./build/release/bench/pinrope_bench

format:
	find src app tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
