# The two commands that matter: `make play` and `make test`.
JOBS ?= $(shell nproc)
PRESET ?= release
ARGS ?=

.PHONY: play test asan-test build setup clean check-content

setup:
	@./scripts/setup

build/%/CMakeCache.txt: | setup
	cmake --preset $* >/dev/null

build: setup build/$(PRESET)/CMakeCache.txt
	cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./build/$(PRESET)/hollowtide $(ARGS)

test: setup build/debug/CMakeCache.txt
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

asan-test: setup build/asan/CMakeCache.txt
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

check-content: build
	./build/$(PRESET)/hollowtide --headless --check-content

clean:
	rm -rf build
