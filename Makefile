# Thin wrapper over the CMake presets: every target first installs what is missing.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test package clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/ormiquanta

test: build
	ctest --preset default -j $(JOBS)

package: build
	cd build && cpack -G DEB

clean:
	rm -rf build build-asan build-fuzz
