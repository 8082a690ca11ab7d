# Swishline: the two commands a newcomer needs are `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=
WERROR ?= 0
ARGS ?=

.PHONY: all deps configure build play test bench clean

all: build

deps:
	@scripts/install-deps

# Benchmarks are built only by `make bench` (the other targets leave them out).
BENCH ?= OFF

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSWISH_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF) \
	  -DSWISH_BENCH=$(BENCH) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	$(BUILD)/swishline $(ARGS)

test: build
	@scripts/run-tests $(BUILD)

bench:
	@$(MAKE) --no-print-directory build BENCH=ON
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf $(BUILD) build-asan
