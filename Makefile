# A thin front over the CMake presets: `make demo` and `make test` are all a
# fresh machine needs.
.PHONY: demo run test build deps lint bench hardening asan memcheck fuzz coverage clean

# The program built to read the bundled example, examples/Rivuld.txt.
demo: deps
	cmake --preset demo
	cmake --build --preset demo
	./build/demo/src/posneg

# The program on its fixed input path.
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
	clang-format --dry-run --Werror src/*.?pp tests/*.?pp tests/fuzz/*.cpp bench/*.cpp
	clang-tidy --quiet -p build/release src/*.cpp tests/*.cpp

bench:
	bench/run

# Reliability: sanitizers, valgrind, bounded fuzzing and coverage.
hardening: asan memcheck fuzz coverage

asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

memcheck: build
	ctest --preset memcheck

fuzz:
	bash tests/fuzz/run 60

coverage:
	cmake --preset coverage
	cmake --build --preset coverage
	find build/coverage -name '*.gcda' -delete
	ctest --preset coverage
	gcovr -r . --filter src/ --exclude-throw-branches --exclude-unreachable-branches \
		--fail-under-line 100 --fail-under-branch 95 --print-summary build/coverage

deps:
	bash .ci/install-deps

clean:
	rm -rf build
