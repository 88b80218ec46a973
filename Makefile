# The two commands of the README. PRESET picks a CMake preset (default, debug, asan, ci, tsan: the
# threaded tests under ThreadSanitizer, or fuzz: the fuzz targets, each run for 20 s by its test).
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: run test build bootstrap configure clean

run: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target qorvane
	$(BUILD)/apps/qorvane/qorvane $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

configure: bootstrap
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

bootstrap:
	@scripts/bootstrap

clean:
	rm -rf build
