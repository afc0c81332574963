# damclub: `make run` to use the program, `make test` to test it.
SHELL := /bin/bash
# The makes that cmake runs below this one say nothing of the folders they enter and leave.
MAKEFLAGS += --no-print-directory
BUILD      ?= build
TESTBUILD  ?= build-test
FUZZBUILD  ?= build-fuzz
PACKAGEBUILD ?= build-package
# Where make install puts the programs, the language files and the manual page.
PREFIX     ?= /usr/local
FUZZ_SECONDS ?= 20
WORKDIR    ?= work
# The language of the program: empty for its own Dutch texts, en for English (DAMCLUB_LANG).
LANGUAGE   ?=
JOBS       ?= $(shell nproc)
# What building and running needs, and what the tests need besides.
PACKAGES   := g++ cmake make libncurses-dev libgtest-dev libbenchmark-dev \
              pkg-config libfontconfig-dev libfreetype-dev zlib1g-dev fonts-dejavu-core \
              libcpp-httplib-dev
TEST_PACKAGES := tmux poppler-utils chromium jq lintian python3
FUZZ_PACKAGES := clang libclang-rt-14-dev

.PHONY: run test build deps test-deps install-packages clean format fuzz install package package-test

deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES)"

test-deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES) $(TEST_PACKAGES)"

install-packages:
	@missing=""; for p in $(WANTED); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    (apt-get update -qq || true) && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages; install them with: sudo apt-get install$$missing"; exit 1; \
	  fi; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAMCLUB_SANITIZE=OFF \
	  -DDAMCLUB_TESTS=OFF -DDAMCLUB_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target damclub damclub-tool language

# The language files are brought up to date in the data folder (an edited, newer one is kept);
# the demo competition is written once, and only into the default folder work/.
run: build
	@mkdir -p "$(WORKDIR)"
	@for f in $(BUILD)/MIRADOLE.* $(BUILD)/DAMTEKST.*; do cp -u "$$f" "$(WORKDIR)/"; done
	@if [ "$(WORKDIR)" = work ] && [ ! -e work/.seeded ]; then \
	  (cd work && $(CURDIR)/$(BUILD)/damclub-tool seed >/dev/null 2>&1 || true); touch work/.seeded; fi
	cd "$(WORKDIR)" && DAMCLUB_LANG="$(LANGUAGE)" $(CURDIR)/$(BUILD)/damclub $(ARGS)

test: test-deps
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DDAMCLUB_SANITIZE=ON >/dev/null
	cmake --build $(TESTBUILD) -j $(JOBS)
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) package-test

# damclub and damclub-tool in PREFIX/bin, the language files in PREFIX/share/damclub (where the
# program looks for them), the manual page damclub(1); DESTDIR stages the files elsewhere.
install: build
	cmake --install $(BUILD)

# A Debian package of the program for /usr, built apart from the other builds:
# build-package/damclub_VERSION_ARCH.deb.
package: deps
	cmake -S . -B $(PACKAGEBUILD) -DCMAKE_BUILD_TYPE=Release -DDAMCLUB_SANITIZE=OFF \
	  -DDAMCLUB_TESTS=OFF -DDAMCLUB_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	cmake --build $(PACKAGEBUILD) -j $(JOBS)
	cd $(PACKAGEBUILD) && cpack -G DEB >/dev/null && ls damclub_*.deb

# The package installed, tried and removed again (only as root with apt-get; skipped otherwise).
package-test:
	@if [ "$$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then \
	  echo "package test skipped: it needs root and apt-get"; \
	else \
	  $(MAKE) --no-print-directory install-packages WANTED="tmux man-db lintian" && \
	  $(MAKE) package && bash tests/package/install_package.sh $(PACKAGEBUILD); \
	fi

# The fuzz targets of fuzz/ (clang, libFuzzer), each run FUZZ_SECONDS from its seed corpus.
fuzz:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES) $(FUZZ_PACKAGES)"
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ (apt-get install clang)"; exit 1; }
	CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAMCLUB_FUZZ=ON \
	  -DDAMCLUB_TESTS=OFF -DDAMCLUB_BENCH=OFF >/dev/null
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz_all
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh $(FUZZBUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TESTBUILD) $(FUZZBUILD) $(PACKAGEBUILD)
