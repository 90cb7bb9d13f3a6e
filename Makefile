# The two set-up commands: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=
# Release is also what CI checks.
BUILD_TYPE ?= Release
# ON makes every warning in our own code an error; `make test` (and so CI) turns it on. Left
# empty, a build folder keeps what it was configured with (off in a new one).
WERROR ?=
werror = $(if $(WERROR),-DSEA_WERROR=$(WERROR))

# The checking builds (see cmake/checks.cmake).
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
# The tests the memory check leaves out, not even built: those that need a display, and the
# completion search, which plays a million actions (its code is checked in Release).
space := $(subst ,, )
WINDOW_TESTS = window_play_test window_clock_test window_exit_test
MEMORY_CHECK_SKIPS ?= $(subst $(space),;,$(foreach t,$(WINDOW_TESTS),tests/scenarios/$(t).cpp) tests/completable/completable_test.cpp)
# The tests that involve the reward reported from another thread.
THREAD_CHECK_TESTS ?= *Reward*:*Hint*:*RasterisedBeside*
# THREAD_CHECK=off leaves the thread check out of `make test`.
THREAD_CHECK ?= on
# How long each fuzz target runs in `make test`, and in `make fuzz`.
FUZZ_SECONDS_IN_TEST ?= 5
SECONDS ?= 600
ACTIONS ?= 100000
# The web page: where it is built (the site alone in its site/), and where `make web` serves it
# (WEB_HOST=0.0.0.0 lets a phone on the same network open it).
WEB_BUILD ?= build-web
WEB_SITE = $(WEB_BUILD)/site
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8640
# Where `make install` puts the game (DESTDIR, when given, is put before it).
PREFIX ?= /usr/local

.PHONY: deps build play test bench format check-memory check-threads fuzz soak web web-build check-web bench-web \
	install deb check-install check-package check-licences check-completable completable-map

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(werror)
	cmake --build $(BUILD) -j$(JOBS)

play: build
	$(BUILD)/sea-escape $(ARGS)

test: WERROR = ON
test: build
	tools/format-scene --check
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	$(MAKE) check-install check-package
	$(MAKE) check-web check-licences
	$(MAKE) check-memory WERROR=$(WERROR)
ifeq ($(THREAD_CHECK),on)
	$(MAKE) check-threads WERROR=$(WERROR)
endif

# The game installed under PREFIX: the program in bin/, its scene in share/sea-escape/, the
# menu entry, icons, store metadata and manual page where a desktop finds them.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, in $(BUILD)/package/.
deb: build
	cd $(BUILD) && cpack -G DEB

# The install into a temporary DESTDIR, played from another folder; the package built, checked
# with lintian, installed into a test root and removed.
check-install: build
	python3 tests/install/check_install.py --build $(BUILD)

check-package: build
	python3 tests/install/check_package.py --build $(BUILD)

# The copyright file's licences whole, and served, linked and kept offline by the page.
check-licences: web-build
	python3 tests/install/check_licences.py --site $(WEB_SITE)

# Every save state a player can reach can still be finished (also part of `make test`).
check-completable: build
	cd $(BUILD) && ctest -L completable --output-on-failure -j$(JOBS)

# The map of save states with the hint stages marked, as Graphviz source and a picture.
completable-map: build
	$(BUILD)/sea_completable $(BUILD)/save-states.dot
	dot -Tpng $(BUILD)/save-states.dot -o $(BUILD)/save-states.png

# The suite under AddressSanitizer and UndefinedBehaviorSanitizer, with short fuzz runs.
check-memory: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Sanitize \
	  -DSEA_SANITIZE=address,undefined -DSEA_FUZZ=ON -DSEA_FUZZ_SECONDS=$(FUZZ_SECONDS_IN_TEST) \
	  "-DSEA_TEST_LEFT_OUT=$(MEMORY_CHECK_SKIPS)" $(werror)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS)

# The tests of the reward from another thread, and of texts rasterised beside the renderer,
# under ThreadSanitizer.
check-threads: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Sanitize -DSEA_SANITIZE=thread \
	  "-DSEA_TEST_DIRS=tests/hints;tests/ads;tests/backends/sdl_text_cache_test.cpp" \
	  "-DSEA_TEST_FILTER=$(THREAD_CHECK_TESTS)" -DSEA_TEST_SHARDS=1 \
	  $(werror)
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target sea_tests
	cd $(TSAN_BUILD) && ctest --output-on-failure

# Each fuzz target for SECONDS seconds, side by side; the corpus grows in $(ASAN_BUILD)/fuzz.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Sanitize \
	  -DSEA_SANITIZE=address,undefined -DSEA_FUZZ=ON -DSEA_FUZZ_SECONDS=$(SECONDS)
	cmake --build $(ASAN_BUILD) -j$(JOBS) --target scene_loader_fuzz driver_fuzz
	cd $(ASAN_BUILD) && ctest --output-on-failure -j2 -R '^fuzz_'

# ACTIONS random presses and clicks with the game's invariants checked after each.
soak: build
	$(BUILD)/sea_soak --actions $(ACTIONS)

# The benchmarks, then the pairs side by side: in process (bench/summary.py) and the window
# beside a bare SDL window under Xvfb (bench/window/window_pairs.py).
bench: build
	$(BUILD)/sea_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	python3 bench/summary.py $(BUILD)/bench.json
	python3 bench/window/window_pairs.py --build $(BUILD)

# The game as a web page in $(WEB_BUILD)/, served for a browser; web-build only builds it.
web-build: deps
	JOBS=$(JOBS) scripts/build-web $(WEB_BUILD)

web: web-build
	scripts/serve-web --host $(WEB_HOST) --port $(WEB_PORT) --dir $(WEB_SITE)

# The page played in headless Chromium at a phone's viewport, against the desktop's screenshots.
check-web: build web-build
	python3 tests/web/browser_test.py --site $(WEB_SITE) --desktop $(BUILD)/sea-escape \
	  --page-play $(BUILD)/sea_page_play

# The page's load time, download size and frame work in headless Chromium.
bench-web: build web-build
	python3 bench/web/page_bench.py --site $(WEB_SITE) --desktop-bench $(BUILD)/sea_bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
	tools/format-scene
