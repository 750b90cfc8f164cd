# Corvanta: the two entry points of the README are `make run` and `make test`.
BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
WERROR     ?= $(if $(CI),ON,OFF)
BUILD_TYPE ?= RelWithDebInfo

.PHONY: all setup build run test test-sanitize bench clean fuzz fuzz-ci monkey

all: build

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCORVANTA_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Starts the program; on a machine without a display it runs under a virtual X server.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD)/corvanta; \
	 else xvfb-run -a -s "-screen 0 1280x1024x24" ./$(BUILD)/corvanta; fi

# Twice as many tests at once as processors: many tests wait on the simulated bench link's timing
# or on the desktop walk's window manager, not on a processor.
# A fixed monkey day that failed once and passed when run again shows no output in ctest's: its
# failure and its case are printed at the end (tests/monkey/try_again.sh).
test: build
	@cd $(BUILD) && rm -f monkey-tests/*/met-once.txt; \
	 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $$(( $(JOBS) * 2 )) --timeout 300; status=$$?; \
	 for f in monkey-tests/*/met-once.txt; do [ -f "$$f" ] && cat "$$f"; done; exit $$status

# The core and its tests under AddressSanitizer and UndefinedBehaviorSanitizer, in one process
# (a sanitized process per test would spend most of its time starting up).
test-sanitize: setup
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANTA_SANITIZE=ON -DCORVANTA_CORE_ONLY=ON -DCORVANTA_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./corvanta_core_tests --gtest_brief=1
	@cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest -R '^SaveKill\.' --output-on-failure -j $(JOBS)

# Every fuzz target of fuzz/ (clang, libFuzzer) for FUZZ_SECONDS each (default 60).
fuzz: setup
	@JOBS=$(JOBS) WERROR=$(WERROR) bash scripts/fuzz.sh

# The short run of CI: every target, sharing FUZZ_TOTAL_SECONDS.
fuzz-ci: setup
	@JOBS=$(JOBS) WERROR=$(WERROR) FUZZ_TOTAL_SECONDS=$${FUZZ_TOTAL_SECONDS:-240} bash scripts/fuzz.sh

# The shop-day monkey (tests/monkey): days of random user actions on the real program with its checks.
# Fresh seeds for MINUTES (default 10); SEED=n [STEPS=n] one day from its seed; CASE=file replays a
# day's action list. A failing day is shrunk to the shortest list that still fails ($(BUILD)/monkey/found).
# MONKEY_SCREEN=800x600 (environment) runs on a smaller screen; a case replays on the screen it names.
monkey: build
	@args="--out $(BUILD)/monkey --shrink --steps $(or $(STEPS),400) --wrap tests/monkey/run_monkey.sh --jobs $(JOBS)"; \
	 if [ -n "$(CASE)" ]; then args="$$args --case $(abspath $(CASE))"; \
	 elif [ -n "$(SEED)" ]; then args="$$args --seeds $(SEED)"; \
	 else args="$$args --minutes $(or $(MINUTES),10)"; fi; \
	 ./$(BUILD)/corvanta_monkey drive $$args

bench: build
	@./$(BUILD)/corvanta_bench

clean:
	rm -rf $(BUILD) $(BUILD_SAN) build-fuzz
