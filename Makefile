# The two commands of the README, both installing what is missing and then building; and
# installing under PREFIX or building the Debian package.
BUILD ?= build
WINDOWS ?= build-windows
SANITIZED ?= build-sanitized
THREAD_SANITIZED ?= build-tsan
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test test-windows test-sanitized test-tsan deps configure build installed install package

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/ui/morvex

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-windows

# Engine, settings and morvex-cli cross-built for Windows, their tests run under Wine. The
# Wine server is started first: one started by a test would hold ctest's output open.
WINE = cmake/wine-run $(abspath $(WINDOWS))/wine-prefix
test-windows: deps
	@cmake -S . -B $(WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DMORVEX_BUILD_UI=OFF -DMORVEX_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(WINDOWS) -j $(JOBS)
	@$(WINE) --start
	cd $(WINDOWS) && ctest --output-on-failure -j $(JOBS); status=$$?; \
		$(CURDIR)/$(WINE) --stop; exit $$status

# The engine, settings and morvex-cli tests once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails its test.
test-sanitized: deps
	@cmake -S . -B $(SANITIZED) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVEX_SANITIZE=ON \
		-DMORVEX_BUILD_UI=OFF -DMORVEX_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(SANITIZED) -j $(JOBS)
	cd $(SANITIZED) && ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-tsan

# The engine, pass and morvex-cli tests built with ThreadSanitizer: a data race fails its
# test. setarch -R runs them without address randomisation: on kernels that randomise
# over more bits (vm.mmap_rnd_bits = 32) a library can land where the runtime wants its
# shadow memory, and it stops before the first test.
test-tsan: deps
	@cmake -S . -B $(THREAD_SANITIZED) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DMORVEX_SANITIZE_THREAD=ON -DMORVEX_BUILD_UI=OFF -DMORVEX_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(THREAD_SANITIZED) -j $(JOBS)
	cd $(THREAD_SANITIZED) && TSAN_OPTIONS=second_deadlock_stack=1 \
		setarch $$(uname -m) -R ctest --output-on-failure -j $(JOBS)

# What the installation holds, without the tests and benchmarks that `build` adds.
installed: configure
	@cmake --build $(BUILD) -j $(JOBS) --target morvex_installed

install: installed
	cmake --install $(BUILD) --prefix $(PREFIX)

package: installed
	cd $(BUILD) && cpack
