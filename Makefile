# Thin wrapper over the CMake presets: every target first installs what is missing.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-native test-cross test-default test-asan fuzz bench bench-windows package windows \
	test-windows web test-web web-test-deps bench-web clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/ormiquanta

# Every test, in two lanes side by side: the native one (the suite, the fuzzers, then the suite
# again under AddressSanitizer and UBSan) and the cross one (the web program's suite in node and
# three engines, then the Windows program's under Wine). Most of a suite's time is spent waiting
# on desktops, browsers and Wine, which the other lane's builds fill; the tests hold on a busy
# machine, and within a lane nothing runs beside the timed end-to-end tests but the other lane.
# Each lane's output is printed whole as each of its steps ends.
# Each step ends with a line that gives its time: "== make test-web: passed in 312 s".
STEP = scripts/timed-step.sh "make $(1)" $(MAKE) --no-print-directory $(1)

test: deps
	@scripts/timed-step.sh "make test" $(MAKE) --no-print-directory -j2 --output-sync=recurse \
		test-native test-cross

test-native:
	@$(call STEP,test-default)
	@$(call STEP,fuzz)
	@$(call STEP,test-asan)

test-cross:
	@$(call STEP,test-web)
	@$(call STEP,test-windows)

test-default: build
	ctest --preset default -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzzers.sh

bench: build
	./build/bench/pace_benchmark
	./build/bench/huge_text_benchmark
	bench/startup_benchmark.sh build
	bench/termination_benchmark.sh build

# The Windows program's benchmarks under Wine: pace, start-up and memory, sizes (bench/README.md).
bench-windows: deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	cd build-windows && cpack
	bench/windows/windows_benchmark.sh build-windows

package: build
	cd build && cpack

# The Windows program, cross-built with MinGW-w64, with its installer and its portable zip:
# build-windows/ormiquanta.exe, ormiquanta-<version>-win64.exe and ormiquanta-<version>-win64.zip.
windows: deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	cd build-windows && cpack

test-windows: deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	ctest --preset windows -j $(JOBS)

# The web program, built with emscripten: build-web/site/ (a static site) and
# build-web/ormiquanta.html (the whole program in one file).
web: deps
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

# The browsers are driven from node, with the packages pinned in tests/web/package-lock.json,
# fetched from the npm registry once and again only when the lockfile changes.
web-test-deps: tests/web/node_modules/.installed

tests/web/node_modules/.installed: tests/web/package-lock.json
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	touch $@

test-web: web web-test-deps
	ctest --preset web

bench-web: web web-test-deps
	node bench/web/run.mjs --build build-web

clean:
	rm -rf build build-asan build-fuzz build-windows build-web
