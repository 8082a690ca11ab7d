# Swishline: the two commands a newcomer needs are `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=
WERROR ?= 0
ARGS ?=

.PHONY: all deps configure build play test bench bench-web clean web serve-web

all: build

deps:
	@scripts/install-deps

# Benchmarks are built only by `make bench` (the other targets leave them out).
BENCH ?= OFF

# The browser build and its test ride along with `make test`, except in the
# sanitizer build: the plain build's run plays the same browser build.
WEB_BUILD ?= build-web
BROWSER_TEST ?= $(if $(findstring SWISH_SANITIZE=ON,$(CMAKE_FLAGS)),OFF,ON)

# The game's own Bullet (scripts/install-bullet builds it once into a cache and
# prints the folder); without it, offline say, the system's shared Bullet.
configure: deps
	@bullet=$$(scripts/install-bullet) || { echo "make: using the system's shared Bullet instead" >&2; bullet=; }; \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSWISH_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF) \
	  -DSWISH_BENCH=$(BENCH) -DSWISH_BROWSER_TEST=$(BROWSER_TEST) -DSWISH_WEB_BUILD=$(abspath $(WEB_BUILD)) \
	  -DSWISH_BULLET_PREFIX="$$bullet" $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	$(BUILD)/swishline $(ARGS)

test: build $(if $(filter ON,$(BROWSER_TEST)),web)
	@scripts/run-tests $(BUILD)

bench:
	@$(MAKE) --no-print-directory build BENCH=ON
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b || exit 1; done

# The browser build: scripts/install-web-deps brings the compiler and builds the
# libraries once into a cache outside the source tree (it prints the folder).
# emcc's optimising link steps load acorn from Debian's node modules. WERROR=1
# makes a warning in the game's code an error here too, as on the desktop.
PORT ?= 8080
HOST ?= 127.0.0.1
NODE_PATH ?= /usr/share/nodejs
export NODE_PATH

web:
	@prefix=$$(scripts/install-web-deps) && \
	  emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DSWISH_WEB_PREFIX="$$prefix" \
	    -DSWISH_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF) >/dev/null && \
	  cmake --build $(WEB_BUILD) -j$(JOBS)

# The browser build's download, first frame and drawn frames beside the desktop build's.
bench-web: web
	@$(MAKE) --no-print-directory build BENCH=ON
	@node bench/browser_frames.mjs $(BUILD) $(WEB_BUILD)

serve-web: web
	@SWISH_SERVE_HOST=$(HOST) web/serve.py $(WEB_BUILD) $(PORT)

clean:
	rm -rf $(BUILD) build-asan $(WEB_BUILD)
