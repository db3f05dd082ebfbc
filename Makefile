# SPDX-License-Identifier: MIT
# The README's two commands. Everything else is plain CMake.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test deps configure clean

deps:
	@./scripts/deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) -DQBL_WERROR=ON

run: configure
	cmake --build $(BUILD_DIR) --target qbl_tool -j $(JOBS)
	./$(BUILD_DIR)/bin/qbl demo

test: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
