# The two commands a developer needs: `make run` and `make test`.
# Both do the whole set-up on a fresh Debian machine.
.PHONY: all deps build build-asan build-fuzz run test bench difficulty install package fuzz clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

# The libFuzzer targets: their own clang build (fuzz/CMakeLists.txt).
build-fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

run: build
	./build/release/zorbel $(ARGS)

# As many tests at once as this process may use cores (nproc follows taskset and
# cgroup limits): more would only stretch every test's wall time on a small machine.
TEST_JOBS ?= $(shell nproc)
test: build build-asan build-fuzz
	ctest --preset release -j $(TEST_JOBS)
	ctest --preset asan -j $(TEST_JOBS)
	ctest --preset fuzz -j $(TEST_JOBS)

# Every benchmark binary under build/release/bench, each reporting its counters.
bench: build
	@for b in $$(find build/release/bench -mindepth 2 -maxdepth 2 -type f -executable | sort); do \
	  echo "== $$b"; "$$b" --benchmark_min_time=0.2 || exit 1; done

# The difficulty curve: the human-model bot plays levels 1 to 50 over many
# seeds; the table and plot land in docs/difficulty (docs/difficulty.md).
difficulty: build
	tools/difficulty --bin build/release/zorbel --seeds $(or $(SEEDS),200) --out docs/difficulty

# `make install PREFIX=/usr DESTDIR=/tmp/stage`: the game, its assets, desktop entry,
# icons and AppStream metainfo under $(DESTDIR)$(PREFIX).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# The Debian package, build/release/zorbel_<version>_<arch>.deb.
package: build
	cd build/release && cpack -G DEB

# Every fuzz target for a minute (FUZZ_SECONDS=...), with its final coverage.
fuzz: build-fuzz
	@fuzz/run-fuzzers.sh

clean:
	rm -rf build

# 10,000 levels by the bot in one sanitizer-build process: no sanitizer report,
# no error line, and no growth of memory, pools, sound players or tweens.
.PHONY: soak
soak: build-asan
	@python3 tools/soak.py --bin build/asan/zorbel --levels 10000 $(SOAK_ARGS)
