# The two commands of the README. Both install what is missing, then build.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps configure clean check-includes

run: build
	@tools/run.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Options of the build folder's configure step, e.g. CMAKE_OPTIONS=-DZOV_SANITIZE=ON; a folder
# is configured again when they differ from its last ones.
CMAKE_OPTIONS ?=

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ] || [ "$$(cat $(BUILD_DIR)/make-options 2>/dev/null)" != "$(CMAKE_OPTIONS)" ]; then \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS) && \
		echo "$(CMAKE_OPTIONS)" > $(BUILD_DIR)/make-options; \
	fi

# The libraries and programs without precompiled headers and unity batches, neither optimised
# nor with debug information: an include a file forgot fails here (the tests are left out).
check-includes: deps
	cmake -S . -B $(BUILD_DIR)-includes -G Ninja -DZOV_PCH=OFF -DZOV_UNITY_TESTS=OFF -DZOV_UNITY_LIBS=OFF
	cmake --build $(BUILD_DIR)-includes -j $(JOBS) --target zov_programs

deps:
	@tools/deps.sh

clean:
	rm -rf $(BUILD_DIR)
