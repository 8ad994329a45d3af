# make test   packages, sanitizer build, ctest
# make soak   packages, the network soak alone from an optimised build (make test runs it too)
# make run    packages, optimised build, the sample park, the program on it
# make bench  packages, optimised build, every benchmark
# make save-sweep  packages, optimised build, 180 games saved and loaded at every end of turn,
#             each played by brains alone and with a person in the first seat
# make fuzz   packages and clang, fuzz build, every fuzz target for FUZZ_SECONDS
# make tsan   packages, ThreadSanitizer build of the programs that start threads, their ctests
# make format clang-format 19 over every tracked C++ source (format-check: only report)

PACKAGES := cmake ninja-build g++ libgtest-dev libsdl2-dev zlib1g-dev \
            libavformat-dev libavcodec-dev libswscale-dev libswresample-dev \
            libavutil-dev libbenchmark-dev pkgconf \
            libfreetype-dev fonts-dejavu-core

# Only make fuzz installs these; make test never builds with clang.
FUZZ_PACKAGES := clang-16 libclang-rt-16-dev
FUZZ_SECONDS := 20

# Only make format and format-check install this: one version, so every
# machine lays the code out alike. Neither is part of make test.
FORMAT_PACKAGES := clang-format-19
CLANG_FORMAT := clang-format-19
FORMAT_SOURCES := 'Src/*.cpp' 'Src/*.h' 'Game/*.cpp' 'Game/*.h' 'Tests/*.cpp' 'Tests/*.h' \
                  'Tools/*.cpp' 'Tools/*.h' 'Modules/*.cpp' 'Modules/*.h'

SANITIZE := -O1 -g -fsanitize=address,undefined -fno-sanitize-recover=all \
            -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS
JOBS := $(shell nproc)

.PHONY: test soak run bench save-sweep packages fuzz tsan format format-check

packages:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  export DEBIAN_FRONTEND=noninteractive; \
	  apt-get update && apt-get install -y --no-install-recommends $$missing; \
	fi

build/test/build.ninja: CMakeLists.txt | packages
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"

# The network soak alone, optimised: its 200 games in lockstep and 400 at mixed
# paces in about two minutes of CPU.
build/soak/build.ninja: CMakeLists.txt | packages
	cmake -S . -B build/soak -G Ninja -DCMAKE_BUILD_TYPE=Release -DRUFKIN_BENCH=OFF

build/release/build.ninja: CMakeLists.txt | packages
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRUFKIN_TESTS=ON

test: packages build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ctest --output-on-failure -j $(JOBS)

soak: packages build/soak/build.ninja
	cmake --build build/soak -j $(JOBS) --target Test_Game_Soak
	cd build/soak && RUFKIN_MIXED_PACE_GAMES=400 ctest --output-on-failure -j $(JOBS) -L soak

# The game runs in the sample park, its folders named by the park's registry file.
run: packages build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target rufkin make-sample-park
	./build/release/make-sample-park build/release/park
	cd build/release/park && RUFKIN_REGISTRY="$$PWD/registry.ini" ../rufkin

bench: packages build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@for b in build/release/Tests/Bench_*; do echo "== $$b"; $$b || exit 1; done

# Both variants, the three brains, the three difficulties, seeds 1-10: each
# game saved at every end of turn, loaded and played on for two turns, once
# by brains alone and once with a person clicking in the first seat. Lists
# the save points whose loaded game goes otherwise; not part of make test.
SWEEP_SEEDS := 1 2 3 4 5 6 7 8 9 10
save-sweep: packages build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target SaveSweep
	@for v in standard timed; do for k in easy medium smart; do for d in 0 1 2; do for s in $(SWEEP_SEEDS); do \
	  echo "$$v $$k $$d $$s"; echo "$$v $$k $$d $$s person"; done; done; done; done \
	  | xargs -P $(JOBS) -L 1 ./build/release/Tests/SaveSweep > build/release/save-sweep.txt
	@grep -v " save points differ" build/release/save-sweep.txt | sort -V || true
	@awk '/ save points differ/ { d += $$(NF-5); n += $$(NF-3) } END { print d " of " n " save points differ" }' \
	  build/release/save-sweep.txt

# Each target starts from the seeds our own writers make, under ASan and
# UBSan, for a fixed time; a fault stops the run with the input that found it
# (crash-* in build/fuzz/runs/<target>).
FUZZ_FLAGS := -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all \
              -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS

build/fuzz/build.ninja: CMakeLists.txt
	$(MAKE) packages PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-16 \
	  -DRUFKIN_FUZZ=ON -DRUFKIN_BENCH=OFF -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"

fuzz: build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target fuzz-all
	rm -rf build/fuzz/seeds && ./build/fuzz/Tests/Fuzz/make-fuzz-seeds build/fuzz/seeds
	@for f in $(CURDIR)/build/fuzz/Tests/Fuzz/Fuzz*; do \
	  name=$$(basename $$f); run=$(CURDIR)/build/fuzz/runs/$$name; mkdir -p $$run/corpus; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
	    -close_fd_mask=3 -artifact_prefix=$$run/ $$run/corpus $(CURDIR)/build/fuzz/seeds/$$name > $$run/log 2>&1 \
	    || { tail -n 60 $$run/log; exit 1; }; \
	  grep -E "^#[0-9]+[[:space:]]+DONE" $$run/log || tail -n 2 $$run/log; \
	done

# The test programs labelled `threads` under ThreadSanitizer (it cannot share
# a build with AddressSanitizer); the first report stops its program and fails
# the run. The suppressions name only races inside the system's libraries.
TSAN_FLAGS := -O1 -g -fsanitize=thread -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS
TSAN_OPTIONS := halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/Tests/ThreadSanitizer.supp

build/tsan/build.ninja: CMakeLists.txt | packages
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRUFKIN_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(TSAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"

tsan: packages build/tsan/build.ninja
	cmake --build build/tsan -j $(JOBS) --target tsan-all
	cd build/tsan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TSAN_OPTIONS="$(TSAN_OPTIONS)" \
	  ctest --output-on-failure -j $(JOBS) -L threads

format:
	$(MAKE) packages PACKAGES="$(FORMAT_PACKAGES)"
	git ls-files -z -- $(FORMAT_SOURCES) | xargs -0 $(CLANG_FORMAT) -i

format-check:
	$(MAKE) packages PACKAGES="$(FORMAT_PACKAGES)"
	git ls-files -z -- $(FORMAT_SOURCES) | xargs -0 $(CLANG_FORMAT) --dry-run -Werror
