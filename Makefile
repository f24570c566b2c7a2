# A thin front over the CMake presets: `make demo` and `make test` are all a
# fresh machine needs.
.PHONY: demo run test build lint bench hardening asan memcheck fuzz coverage clean

# The program built to read the bundled example, examples/Rivuld.txt: it
# needs only a compiler, CMake, Ninja and make.
demo:
	bash .ci/install-deps build
	cmake --preset demo
	cmake --build --preset demo
	./build/demo/src/posneg

# The program on its fixed input path.
run: build
	./build/release/src/posneg

# Every leg: the Linux suite, the package, Windows under 64- and 32-bit Wine.
# As root, first installs what they need; without root, runs the legs this
# machine can, names what the others lack, and ends with a summary.
test:
	bash .ci/install-deps build
	bash .ci/install-deps --if-root test windows
	bash tests/legs

build:
	bash .ci/install-deps build test
	cmake --preset release
	cmake --build --preset release

# Formatting and static analysis of every source the build knows.
lint: build
	bash .ci/install-deps lint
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

clean:
	rm -rf build
