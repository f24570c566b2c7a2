# A thin front over the CMake presets: `make run` and `make test` are all a
# fresh machine needs.
.PHONY: run test build deps lint bench clean

run: build
	./build/release/src/posneg

# The Linux suite and its package, then the Windows leg under Wine (skipped
# where Wine or the cross compilers are missing).
test: build
	ctest --preset release
	bash tests/deb-check
	bash tests/windows-leg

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
