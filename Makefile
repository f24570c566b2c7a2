# A thin front over CMake: `make demo` and `make test` are all a fresh
# machine needs. Each target first makes sure of its tools (.ci/install-deps):
# as root it installs what is missing; otherwise it says what is missing.
.PHONY: demo run test dist dist-check build lint bench reliability asan memcheck fuzz coverage exhaustive clean

# $(call quoted,TEXT): TEXT as one word for the shell, whatever it holds.
quoted = '$(subst ','\'',$(1))'
# The demo and the program are configured without presets, so that the
# CMake of older systems (3.18) builds them; the other targets use presets.
program = cmake -S . -B "$(1)" -DCMAKE_BUILD_TYPE=Release -DPOSNEG_BUILD_TEST_PROGRAMS=OFF $(2) && \
	cmake --build "$(1)" --parallel

# The program built to read the bundled example, examples/Rivuld.txt.
demo:
	bash .ci/install-deps build
	$(call program,build/demo,-DPOSNEG_INPUT_PATH=$(call quoted,$(CURDIR)/examples/Rivuld.txt))
	build/demo/src/posneg

# The program as it ships, on its fixed input path.
run:
	bash .ci/install-deps build
	$(call program,build/program)
	build/program/src/posneg

# Every leg, then a summary (tests/legs says how).
test:
	bash .ci/install-deps build
	bash tests/legs

# The release files in dist/, made from the committed sources, bit for bit
# the same wherever they are made.
dist:
	bash .ci/install-deps build package windows dist
	bash release/make-dist

# The release files made twice and compared, then each checked to work.
dist-check:
	bash .ci/install-deps build package windows dist dist-check
	bash release/check-dist

# The program and its tests, optimised, as the Linux suite builds them.
build:
	bash .ci/install-deps build test
	cmake --preset release
	cmake --build --preset release

# Formatting and static analysis of every source the build knows, the shell
# scripts, and no compiler builtin, nor a test for a platform outside the
# platform's calls, in the program's sources.
lint: build
	bash .ci/install-deps lint
	clang-format --dry-run --Werror src/*.?pp tests/*.?pp tests/fuzz/*.cpp bench/*.cpp
	# The Windows platform's calls are checked by its own compilers, in its legs.
	clang-tidy --quiet -p build/release $(filter-out src/platform_windows.cpp,$(wildcard src/*.cpp tests/*.cpp))
	shellcheck -S warning .ci/run .ci/install-deps bench/run release/* tests/fuzz/run $(shell grep -l -d skip '^#!/usr/bin/env bash' tests/*)
	! grep -n '__builtin' src/*
	! grep -ln '_WIN32\|_MSC_VER\|__linux__\|__unix__\|__APPLE__' src/* | grep -v '^src/platform'

bench:
	bash .ci/install-deps build bench
	bench/run

# Reliability: sanitizers, valgrind, bounded fuzzing, coverage, and the
# scanner checked on whole domains.
reliability: asan memcheck fuzz coverage exhaustive

asan:
	bash .ci/install-deps build test reliability
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# The program under valgrind's memcheck, leaks included, in the end-to-end
# cases Program.* and Unix.OutputThatCannotBeWritten.
memcheck: build
	bash .ci/install-deps reliability
	POSNEG_E2E_WRAPPER="valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect" \
		POSNEG_E2E_SLOWDOWN=10 ctest --preset release -R '^(Program|Unix\.OutputThatCannotBeWritten)'

fuzz:
	bash .ci/install-deps build test reliability
	bash tests/fuzz/run 60

coverage:
	bash .ci/install-deps build test reliability
	cmake --preset coverage
	cmake --build --preset coverage
	find build/coverage -name '*.gcda' -delete
	ctest --preset coverage
	gcovr -r . --filter src/ --exclude-throw-branches --exclude-unreachable-branches \
		--fail-under-line 100 --fail-under-branch 95 --print-summary build/coverage

exhaustive: build
	ctest --preset exhaustive

clean:
	rm -rf build
