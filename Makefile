# The two commands that matter: `make play` and `make test`.
JOBS ?= $(shell nproc)
PRESET ?= release
ARGS ?=

FUZZ_SECONDS ?= 60
# Large enough for inputs nested far past the readers' depth limit.
FUZZ_MAX_LEN ?= 524288

.PHONY: play test asan-test fuzz build setup clean check-content format format-check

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

# The whole tree under clang with libFuzzer (so the generated content the template readers load
# is there), then every fuzz target (or those named in FUZZ_TARGETS) for FUZZ_SECONDS, starting
# from its corpus. Every target runs; the run fails, naming each target that failed, if any did.
# A failing input is kept in build/fuzz/artifacts/, the whole output in build/fuzz/logs/.
FUZZ_TARGETS ?= $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/*.cpp))

fuzz: setup build/fuzz/CMakeCache.txt
	cmake --build --preset fuzz -j $(JOBS)
	@mkdir -p build/fuzz/logs build/fuzz/artifacts; failed=""; \
	for t in $(FUZZ_TARGETS); do \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; mkdir -p build/fuzz/corpus/$$t; \
	  if ./build/fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -print_final_stats=1 \
	       -artifact_prefix=build/fuzz/artifacts/$$t- build/fuzz/corpus/$$t fuzz/corpus/$$t \
	       >build/fuzz/logs/$$t.log 2>&1; then \
	    grep -E '^stat::number_of_executed_units|^Done' build/fuzz/logs/$$t.log; \
	  else \
	    tail -n 40 build/fuzz/logs/$$t.log; echo "fuzz: $$t FAILED (build/fuzz/logs/$$t.log)"; failed="$$failed $$t"; \
	  fi; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: failed:$$failed"; exit 1; fi; echo "fuzz: every target clean"

check-content: build
	./build/$(PRESET)/hollowtide --headless --check-content

# clang-format with the repository's .clang-format: rewrite, or only report what differs.
format:
	./scripts/format

format-check:
	./scripts/format --check

clean:
	rm -rf build
