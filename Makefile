# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test deps build bench asan web serve-web format clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/release/shark $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The browser build (build/web: shark.js, shark.wasm, shark.data, index.html) and the same game with a
# worker pool (build/web-mt, copied beside it as shark-mt.*), which the page loads when it is served
# cross-origin isolated; scripts/serve-web serves it.
web:
	@scripts/install-deps --web
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@cmake --preset web-mt >/dev/null
	@cmake --build --preset web-mt -j $(JOBS)

serve-web: web
	scripts/serve-web

bench: build
	@mkdir -p build/bench
	@for b in build/release/bench/bench_*; do \
	  echo "== $$b"; $$b --benchmark_out=build/bench/$$(basename $$b).json --benchmark_out_format=json; \
	done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
