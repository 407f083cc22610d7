# SPDX-License-Identifier: MIT
# make run             builds and starts the demo
# make test            builds and runs every test
# make package         makes the .deb (build/zelvora-demo_VERSION_ARCH.deb) and lints it
# make check-sanitize  runs every test on an AddressSanitizer + UndefinedBehaviorSanitizer build
# make fuzz            fuzzes the script reader for FUZZ_SECONDS (60) with libFuzzer
# make windows-check   cross-builds the core and zelvora-script for Windows, runs the tests under Wine
# Each first installs the Debian packages it needs (as root), or names them (as another user).
# The builds are the presets of CMakePresets.json: release (build/), sanitize, fuzz and windows.

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: picture-check all run test build deps-run deps-test deps-web web bench-web screenshot-web screenshot bench clean package check-sanitize fuzz windows-check

all: build

deps-run:
	@packaging/install-deps.sh run

deps-test:
	@packaging/install-deps.sh test

deps-web:
	@packaging/install-deps.sh web

$(BUILD)/CMakeCache.txt:
	cmake --preset release -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: deps-run
	@$(MAKE) --no-print-directory build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (DISPLAY is not set). Without a screen: xvfb-run -a -s '-screen 0 1920x1080x24' make run"; \
	  exit 1; fi
	$(BUILD)/zelvora-demo

test: deps-test
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The browser page: built in build-web-cmake/, then only the site (what the page loads, the fonts'
# licence texts and a README) copied to build-web/ and zipped as build-web.zip for a web server or
# a learning platform. axe-core (for the page's accessibility check) comes from npm when the
# registry answers. The hardening flags guard native processes; WebAssembly has no stack to smash
# or branches to protect, and the toolchain rejects them.
WEB_BUILD ?= build-web
WEB_CMAKE ?= build-web-cmake
web: deps-web
	@if [ ! -f $(WEB_CMAKE)/CMakeCache.txt ]; then \
	  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_CMAKE) -DZELVORA_GUI=OFF -DZELVORA_TESTS=OFF \
	    -DZELVORA_HARDEN=OFF \
	    -DCMAKE_BUILD_TYPE=Release; fi
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_CMAKE) -j $(JOBS)
	rm -rf $(WEB_BUILD) $(WEB_BUILD).zip
	cp -r $(WEB_CMAKE)/site $(WEB_BUILD)
	cd $(WEB_BUILD) && python3 -m zipfile -c ../$(WEB_BUILD).zip $$(ls)
	@web/tests/fetch-axe.sh

# The page's figures: size and first picture in headless Chromium; speed and the CPU of the
# page's process tree beside an empty animation loop's in a real Chromium window under Xvfb.
bench-web: web
	xvfb-run -a -s '-screen 0 1920x1080x24' node web/tests/page_bench.mjs $(WEB_BUILD)
	node web/tests/time_bench.mjs $(WEB_BUILD)
	xvfb-run -a -s '-screen 0 1920x1080x24' node web/tests/chart_bench.mjs $(WEB_BUILD)

# The README's pictures of the page, in headless Chromium driven with real keys and by touch.
screenshot-web: web
	node web/tests/page_screenshot.mjs $(WEB_BUILD) docs/screenshot-web.png docs/screenshot-phone.png

# The README's pictures: the demo in a real window under Xvfb, driven with real keys.
screenshot: deps-test
	@$(MAKE) --no-print-directory build
	xvfb-run -a -s '-screen 0 1280x900x24' packaging/screenshot.sh $(BUILD)/zelvora-demo docs/screenshot.png
	xvfb-run -a -s '-screen 0 1280x720x24' packaging/screenshot.sh $(BUILD)/zelvora-demo docs/screenshot-1280x720.png
	xvfb-run -a -s '-screen 0 1280x720x24' packaging/screenshot.sh $(BUILD)/zelvora-demo docs/screenshot-timebar.png --time-bar
	xvfb-run -a -s '-screen 0 1280x720x24' packaging/screenshot.sh $(BUILD)/zelvora-demo docs/screenshot-english.png --time-bar en

# Handler timings, then the window measured in real time beside the build of BENCH_BASE (by default
# the last commit before the window had its own clock), both in one run on this machine.
BENCH_BASE ?= 32384b4
bench: deps-test
	@packaging/install-deps.sh bench
	@$(MAKE) --no-print-directory build
	$(BUILD)/bench/zelvora_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/zelvora_window_bench
	@if [ ! -x build-bench-base/build/zelvora-demo ]; then \
	  rm -rf build-bench-base && mkdir -p build-bench-base && \
	  git archive $(BENCH_BASE) | tar -x -C build-bench-base && \
	  cmake -S build-bench-base -B build-bench-base/build -DZELVORA_TESTS=OFF >/dev/null && \
	  cmake --build build-bench-base/build -j $(JOBS) --target zelvora-demo >/dev/null; fi
	bench/window_bench.sh base=build-bench-base/build/zelvora-demo new=$(BUILD)/zelvora-demo

# The window's pixels beside those of PICTURE_BASE (by default the last commit before the scene was
# a display list): the still scene and a replayed drive at three sizes and five device-pixel ratios.
PICTURE_BASE ?= 6778477
picture-check: deps-test
	@$(MAKE) --no-print-directory build
	@if [ ! -x build-picture-base/build/tests/desktop_render ]; then \
	  rm -rf build-picture-base && mkdir -p build-picture-base && \
	  git archive $(PICTURE_BASE) | tar -x -C build-picture-base && \
	  cmake -S build-picture-base -B build-picture-base/build >/dev/null && \
	  cmake --build build-picture-base/build -j $(JOBS) --target desktop_render >/dev/null; fi
	QT_QPA_PLATFORM=offscreen packaging/picture-check.sh build-picture-base/build/tests/desktop_render $(BUILD)/tests/desktop_render

include packaging/checks.mk

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz build-windows build-picture-base
