# The two commands of the README. PRESET picks a CMake preset (default, debug, asan, ci, tsan: the
# threaded tests under ThreadSanitizer, or fuzz: the fuzz targets, each run for 20 s by its test).
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

PREFIX ?= /usr/local

.PHONY: run test build bootstrap configure clean install deb

run: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target qorvane
	$(BUILD)/apps/qorvane/qorvane $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

configure: bootstrap
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

# The programs, the kernel's library with its header and pkg-config file, the app's data, the
# desktop entry, icon, AppStream record and man pages, under PREFIX (make install PREFIX=~/.local).
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target qv_installed
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package of the same, installing into /usr: $(BUILD)/packages/qorvane_*.deb.
deb: configure
	cmake --build $(BUILD) -j $(JOBS) --target qv_installed
	cd $(BUILD) && cpack -G DEB

bootstrap:
	@scripts/bootstrap

clean:
	rm -rf build
