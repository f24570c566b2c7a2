# A thin front over CMake: once make is there, `make demo` and `make test`
# are all a fresh machine needs. Each target first makes sure of its tools (.ci/install-deps):
# as root it installs what is missing; otherwise it says what is missing.
.PHONY: demo run test dist dist-check build lint bench reliability asan memcheck fuzz coverage exhaustive clean

# $(call quoted,TEXT): TEXT as one word for the shell, whatever it holds.
quoted = '$(subst ','\'',$(1))'
# Root, in a checkout that another user owns, installs what is missing as
# root and runs everything else as that owner: its numeric ids, as the owner
# may have no account, and build/ for a HOME. So no file here is root's.
owner := $(shell stat -c '%u %g' .)
ifeq ($(shell id -u),0)
as_owner = $(if $(filter-out 0,$(word 1,$(owner))),setpriv --reuid=$(word 1,$(owner)) --regid=$(word 2,$(owner)) \
	--clear-groups env HOME=$(call quoted,$(CURDIR)/build))
endif
# CTest runs as many tests at once as this machine has cores.
export CTEST_PARALLEL_LEVEL ?= $(shell nproc)
# The demo and the program are configured without presets, so that the
# CMake of older systems (3.18) builds them; the other targets use presets.
program = $(as_owner) cmake -S . -B "$(1)" $(2) && \
	$(as_owner) cmake --build "$(1)" --parallel

# The program built to read the bundled example, examples/Rivuld.txt.
demo:
	bash .ci/install-deps build
	$(call program,build/demo,-DPOSNEG_INPUT_PATH=$(call quoted,$(CURDIR)/examples/Rivuld.txt))
	$(as_owner) build/demo/src/posneg

# The program as it ships, on its fixed input path.
run:
	bash .ci/install-deps build
	$(call program,build/program)
	$(as_owner) build/program/src/posneg

# Every leg, then a summary (tests/legs says how).
test:
	bash .ci/install-deps build
	$(if $(as_owner),bash tests/legs --install)
	$(as_owner) bash tests/legs

# The release files in dist/, made from the committed sources. The same
# commit made with the same tools, which dist/BUILDINFO names, gives the same
# bits, whoever makes it and from wherever (doc/releases.md says what of
# theirs make-dist keeps out).
# The arm64 package's tools are installed where apt can; without them, the
# other files are made all the same.
dist:
	bash .ci/install-deps build package windows dist
	bash .ci/install-deps arm64 || true
	$(as_owner) bash release/make-dist

# The release files made twice and compared, then each checked to work.
dist-check:
	bash .ci/install-deps build package windows dist dist-check
	bash .ci/install-deps arm64 || true
	$(as_owner) bash release/check-dist

# The program and its tests, optimised, as the Linux suite builds them.
build:
	bash .ci/install-deps build test
	$(as_owner) cmake --preset release
	$(as_owner) cmake --build build/release

# clang-format on every C++ source; clang-tidy on those in src/ and tests/
# that the release build compiles; shellcheck on every script. In src/: no
# compiler builtin, and no test of the platform outside the platform files.
lint: build
	bash .ci/install-deps lint
	$(as_owner) clang-format --dry-run --Werror src/*.?pp tests/*.?pp tests/fuzz/*.cpp bench/*.cpp
	# The Windows platform's calls, and the console test's helper, are
	# checked by Windows's own compilers, in its legs.
	$(as_owner) clang-tidy --quiet -p build/release \
		$(filter-out src/platform_windows.cpp tests/console_probe.cpp,$(wildcard src/*.cpp tests/*.cpp))
	$(as_owner) shellcheck -S warning .ci/run .ci/install-deps bench/run release/* wine/* tests/fuzz/run $(shell grep -l -d skip '^#!/usr/bin/env bash' tests/*)
	! $(as_owner) grep -n '__builtin' src/*
	! $(as_owner) grep -ln '_WIN32\|_MSC_VER\|__linux__\|__unix__\|__APPLE__' src/* | grep -v '^src/platform'

bench:
	bash .ci/install-deps build bench
	$(as_owner) bench/run

# Reliability: sanitizers, valgrind, bounded fuzzing, coverage, and the
# scanner checked on whole domains.
reliability: asan memcheck fuzz coverage exhaustive

# $(call suite,PRESET): configures, builds and tests with the preset.
suite = $(as_owner) cmake --preset $(1) && $(as_owner) cmake --build build/$(1) && \
	$(as_owner) ctest --preset $(1)

asan:
	bash .ci/install-deps build test reliability
	$(call suite,asan)

# The program under valgrind's memcheck, leaks included, in the end-to-end
# cases Program.* and Unix.OutputThatCannotBeWritten. The test program runs
# in its build folder, as CTest runs it, and bounds each run it makes.
memcheck: build
	bash .ci/install-deps reliability
	cd build/release/tests && $(as_owner) env POSNEG_E2E_WRAPPER="valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect" \
		POSNEG_E2E_SLOWDOWN=10 ./posneg_e2e_test --gtest_filter='Program.*:Unix.OutputThatCannotBeWritten'

fuzz:
	bash .ci/install-deps build test reliability
	$(as_owner) bash tests/fuzz/run 60

# Coverage of src/ on Linux; then of the Windows platform's calls, every
# line, by the 64-bit program and its tests under Wine, with mingw's gcov.
# Counts left by an earlier run would add to this one's: they go first.
gcovr = $(as_owner) gcovr -r . --exclude-throw-branches --exclude-unreachable-branches --print-summary

coverage:
	bash .ci/install-deps build test reliability windows-x64
	$(as_owner) find build -name '*.gcda' -delete 2> /dev/null || true
	$(call suite,coverage)
	$(gcovr) --filter src/ --fail-under-line 100 --fail-under-branch 95 build/coverage
	$(call suite,windows-x64-coverage)
	$(gcovr) --filter src/platform_windows.cpp --gcov-executable x86_64-w64-mingw32-gcov-posix \
		--fail-under-line 100 build/windows-x64-coverage

exhaustive: build
	$(as_owner) ctest --preset exhaustive

clean:
	rm -rf build
