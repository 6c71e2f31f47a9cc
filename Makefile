# The two commands of the README, both installing what is missing and then building; and
# installing under PREFIX or building the Debian package.
BUILD ?= build
SANITIZED ?= build-sanitized
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test test-sanitized deps configure build install package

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

# The engine, settings and morvex-cli tests once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails its test.
test-sanitized: deps
	@cmake -S . -B $(SANITIZED) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVEX_SANITIZE=ON \
		-DMORVEX_BUILD_UI=OFF -DMORVEX_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(SANITIZED) -j $(JOBS)
	cd $(SANITIZED) && ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack
