# make test   packages, sanitizer build, ctest
# make run    packages, optimised build, the sample park, the program on it
# make bench  packages, optimised build, every benchmark

PACKAGES := cmake ninja-build g++ libgtest-dev libsdl2-dev zlib1g-dev \
            libavformat-dev libavcodec-dev libswscale-dev libswresample-dev \
            libavutil-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core

SANITIZE := -O1 -g -fsanitize=address,undefined -fno-sanitize-recover=all \
            -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS
JOBS := $(shell nproc)

.PHONY: test run bench packages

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

build/release/build.ninja: CMakeLists.txt | packages
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRUFKIN_TESTS=ON

test: packages build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ctest --output-on-failure -j $(JOBS)

# The game runs in the sample park, its folders named by the park's registry file.
run: packages build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target rufkin make-sample-park
	./build/release/make-sample-park build/release/park
	cd build/release/park && RUFKIN_REGISTRY="$$PWD/registry.ini" ../rufkin

bench: packages build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@for b in build/release/Tests/Bench_*; do echo "== $$b"; $$b || exit 1; done
