# A thin front over the CMake presets: `make run` and `make test` are all a
# fresh machine needs.
.PHONY: run test build deps clean

run: build
	./build/release/src/posneg

test: build
	ctest --preset release

build: deps
	cmake --preset release
	cmake --build --preset release

deps:
	bash .ci/install-deps

clean:
	rm -rf build
