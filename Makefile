# A thin front over the CMake presets: `make run` and `make test` are all a
# fresh machine needs.
.PHONY: run test build deps lint bench clean

run: build
	./build/release/src/posneg

test: build
	ctest --preset release

build: deps
	cmake --preset release
	cmake --build --preset release

# Formatting and static analysis of every source the build knows.
lint: build
	clang-format --dry-run --Werror src/*.?pp tests/*.cpp bench/*.cpp
	clang-tidy --quiet -p build/release src/*.cpp tests/*.cpp

bench:
	bench/run

deps:
	bash .ci/install-deps

clean:
	rm -rf build
