# The two commands of the README. Both install what is missing, then build.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Tests wait on the disk (the registry store syncs every write) and on the programs they start:
# one test per core left a quarter of two cores idle, three tests on two cores kept them busy.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 3 / 2 > 0 ? $(JOBS) * 3 / 2 : 1 )))

.PHONY: run test build deps configure clean check-includes

run: build
	@tools/run.sh $(BUILD_DIR)

# Each test program is one entry that runs whole (cmake/zov.cmake): a failing one shows all of
# its output, the failures near its end, where CTest would otherwise cut it after 300 kB.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --test-output-size-failed 8000000 --schedule-random -j $(TEST_JOBS) --timeout 300
	tools/includes/check_includes.py . $(BUILD_DIR) --jobs $(JOBS)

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

# Every source of the libraries and programs compiled alone, without precompiled headers or
# unity batches: an include a file forgot fails here. When all compile in a clean work tree,
# tools/includes/checked_at names the commit, and `make test` compiles so only what changed
# since (tools/includes/check_includes.py says how it chooses).
check-includes: build
	tools/includes/check_includes.py . $(BUILD_DIR) --all --record --jobs $(JOBS)

deps:
	@tools/deps.sh

clean:
	rm -rf $(BUILD_DIR)
