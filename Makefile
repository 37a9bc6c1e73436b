# The two commands a developer needs: `make run` and `make test`.
# Both do the whole set-up on a fresh Debian machine.
.PHONY: all deps build build-asan build-fuzz run test bench difficulty install package fuzz clean web serve test-web web-budget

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
test: build build-asan build-fuzz web
	ctest --preset release -j $(TEST_JOBS)
	ctest --preset asan -j $(TEST_JOBS)
	ctest --preset fuzz -j $(TEST_JOBS)
	tests/web/run-web-tests

# Every benchmark binary under build/release/bench, each reporting its counters.
bench: build
	@for b in $$(find build/release/bench -mindepth 2 -maxdepth 2 -type f -executable | sort); do \
	  echo "== $$b"; "$$b" --benchmark_min_time=0.2 || exit 1; done

# The difficulty curve: the human-model bot plays levels 1 to 50 over many
# seeds; the table and plot land in docs/difficulty (docs/difficulty.md).
difficulty: build
	tools/difficulty --bin build/release/zorbel --seeds $(or $(SEEDS),100) --out docs/difficulty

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

# The browser build: a static site in build/web/site (README "Play in a browser").
# Emscripten's tools look for Debian's Node modules (acorn) on NODE_PATH.
WEB_ENV = NODE_PATH="$(if $(wildcard /usr/share/nodejs),/usr/share/nodejs:)$(NODE_PATH)"
web: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target zorbel_sounds zorbel_sprites zorbel_icons
	@$(WEB_ENV) emcmake cmake --preset web >/dev/null
	@$(WEB_ENV) cmake --build --preset web

# Serves the site on 127.0.0.1:8080; HOST=0.0.0.0 to reach it from a phone on the same network.
HOST ?= 127.0.0.1
PORT ?= 8080
serve: web
	@echo "Zorbel: http://$(HOST):$(PORT)/"
	python3 -m http.server $(PORT) --bind $(HOST) --directory build/web/site

# The site played by a phone-sized headless Chromium through real touch events.
test-web: web
	@tests/web/run-web-tests

# The site's size, first-frame time and in-browser fps beside the desktop's off-screen fps.
web-budget: build web
	@node bench/web/budget.mjs
