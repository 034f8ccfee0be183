# make run: install what is missing, build, and open the game in a window.
# make test: install what is missing, build, and run every test.
.PHONY: run test deps build build-release asan bench fuzz clean format

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

run: build-release
	./build/release/pimbrel

test: build
	@ctest --preset dev

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

# make fuzz [FUZZ_SECONDS=900]: every libFuzzer target runs that long, all at once (scripts/fuzz).
FUZZ_SECONDS ?= 900
fuzz:
	@bash scripts/install-deps fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@bash scripts/fuzz $(FUZZ_SECONDS)

bench: build-release
	@for b in build/release/bench_*; do $$b; done

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
