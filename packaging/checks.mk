# SPDX-License-Identifier: MIT
# The checks beyond `make test`, included by the Makefile: the .deb, the sanitizer build, the fuzzer
# and the Windows build. Each has its own build directory, made from a preset of CMakePresets.json.

FUZZ_SECONDS ?= 60
WINEPREFIX_DIR ?=

package: deps-test
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/zelvora-demo_*.deb

# Libraries outside this project that keep allocations alive until exit on purpose (a D-Bus buffer); those
# leaks are suppressed by library in tests/lsan.supp, nothing of ours is. Every other report fails.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

check-sanitize: deps-test
	cmake --preset sanitize
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

fuzz:
	@packaging/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build build-fuzz -j $(JOBS) --target script_fuzzer
	@mkdir -p build-fuzz/corpus build-fuzz/findings
	build-fuzz/fuzz/script_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 \
	  build-fuzz/corpus fuzz/corpus tests/scripts
	@echo "make fuzz: nothing found in $(FUZZ_SECONDS) s; a finding would be in build-fuzz/findings/ (add it to fuzz/corpus/ once mended)"

windows-check:
	@packaging/install-deps.sh windows
	packaging/windows-check.sh build-windows
