# shellcheck shell=bash disable=SC2034
# Debian package sets and an idempotent installer. Sourced by scripts/run, scripts/test and
# scripts/test-arm32; each script installs what it needs itself, so a fresh machine works.
# The package sets are read by those scripts (hence SC2034 off above).
#
# A name starting with '?' is optional: installed when the archive has it, skipped otherwise.

# Build, tests and benchmarks (the headless runtime needs nothing more).
HG_PKGS_BUILD=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev librecast-dev libtweeny-dev
  libtinygltf-dev
  libsimdjson-dev  # the fast first reading of content files (the exact reader stays without it)
)
# The desktop front end: window, input, audio out, images, text, OpenGL loader, the stand-in
# for the built-in font (found by name through fontconfig).
HG_PKGS_APP=(
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev libepoxy-dev
  fonts-liberation2 fontconfig libfontconfig-dev
)
# Windowed tests: software OpenGL under a virtual display.
HG_PKGS_WINDOWED_TEST=(xvfb xauth libgl1-mesa-dri '?mesa-utils')
# Tools that make or check sound assets. Add them here (e.g. sox espeak-ng) when an issue brings
# them, and add the set to the scripts that need it.
HG_PKGS_ASSETS=(sox)  # regenerating content/assets/sounds only; the build needs none
# 32-bit ARM cross build, run under user-mode emulation. qemu-user's recommended binfmt package
# is deliberately left out (--no-install-recommends): tests go through the emulator explicitly,
# and registering binfmt handlers would change how the whole machine runs foreign binaries.
# nlohmann-json3-dev and libtweeny-dev are architecture-independent headers.
HG_PKGS_ARM32=(
  g++-arm-linux-gnueabihf qemu-user
  libbullet-dev:armhf librecast-dev:armhf libgtest-dev:armhf libgmock-dev:armhf
  libtinygltf-dev:armhf nlohmann-json3-dev libtweeny-dev
  # simdjson's -dev package does not co-install across architectures: the cross build links the
  # target's shared library and compiles against the host's header (the same version).
  libsimdjson14:armhf
)
# The armhf desktop front end and its screenshot test under emulation: the same -dev packages as
# the native front end (Multi-Arch: same, so they co-install with the amd64 ones at the same
# version) and Mesa's software OpenGL for the emulated window, whose X server is the host's Xvfb.
# hg_arm32_app_packages adds the JACK package that suits the host.
HG_PKGS_ARM32_APP=(
  libsdl2-dev:armhf libsdl2-mixer-dev:armhf libsdl2-image-dev:armhf libsdl2-ttf-dev:armhf
  libepoxy-dev:armhf libfontconfig-dev:armhf libgl1-mesa-dri:armhf
)

hg_log() { printf '==> %s\n' "$*"; }
hg_die() { printf 'error: %s\n' "$*" >&2; exit 1; }

hg_nproc() { nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2; }

# Runs a command as root: directly when we are root, through sudo when it is there.
# Returns 1 without running anything when neither is possible.
hg_as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo -- "$@"
  else
    return 1
  fi
}

hg_can_be_root() { [[ $(id -u) -eq 0 ]] || command -v sudo >/dev/null 2>&1; }

# NAME means the native (or architecture-independent) package, NAME:ARCH that architecture's.
# With a foreign architecture enabled, a bare NAME can list one entry per architecture.
hg_pkg_installed() {
  local want line
  if [[ $1 == *:* ]]; then want=${1#*:}; else want=$(dpkg --print-architecture); fi
  while read -r line; do
    [[ $line == "$want install ok installed" || $line == "all install ok installed" ]] && return 0
  done < <(dpkg-query -W -f='${Architecture} ${Status}\n' "$1" 2>/dev/null)
  return 1
}

# True when the archive offers the package (needs package lists, i.e. after an update).
hg_pkg_available() {
  local candidate
  candidate=$(apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ { print $2; exit }')
  [[ -n $candidate && $candidate != "(none)" ]]
}

# Waiting for the dpkg lock instead of failing: another apt run may hold it for a while.
HG_APT_OPTS=(-o DPkg::Lock::Timeout=600 -o Acquire::Retries=3)
HG_APT_UPDATED=${HG_APT_UPDATED:-0}

# apt-get update at most once per script run, unless forced (a new architecture was added).
hg_apt_update() {
  if [[ $HG_APT_UPDATED == 1 && ${1:-} != force ]]; then return 0; fi
  hg_log "apt-get update"
  hg_as_root env DEBIAN_FRONTEND=noninteractive apt-get "${HG_APT_OPTS[@]}" update -q \
    || hg_die "apt-get update failed"
  HG_APT_UPDATED=1
}

# hg_need_packages NAME...: installs the packages that are missing; quick when none is.
hg_need_packages() {
  local missing=() optional=() name
  for name in "$@"; do
    if [[ $name == '?'* ]]; then
      hg_pkg_installed "${name#?}" || optional+=("${name#?}")
    else
      hg_pkg_installed "$name" || missing+=("$name")
    fi
  done
  if [[ ${#missing[@]} -eq 0 && ${#optional[@]} -eq 0 ]]; then return 0; fi

  if ! hg_can_be_root; then
    if [[ ${#missing[@]} -eq 0 ]]; then return 0; fi  # optional ones only: carry on without
    hg_die "missing Debian packages: ${missing[*]}
       install them as root:  apt-get install --no-install-recommends ${missing[*]}"
  fi

  hg_apt_update
  for name in "${optional[@]}"; do
    if hg_pkg_available "$name"; then missing+=("$name"); else hg_log "skipping $name (not in the archive)"; fi
  done
  if [[ ${#missing[@]} -eq 0 ]]; then return 0; fi
  hg_log "installing: ${missing[*]}"
  hg_as_root env DEBIAN_FRONTEND=noninteractive apt-get "${HG_APT_OPTS[@]}" install -y -q \
    --no-install-recommends "${missing[@]}" || hg_die "apt-get install failed: ${missing[*]}"
}

# hg_need_architecture ARCH: enables a foreign architecture and refreshes the package lists.
hg_need_architecture() {
  local arch=$1
  if dpkg --print-foreign-architectures | grep -qx "$arch"; then return 0; fi
  hg_can_be_root || hg_die "the $arch architecture is not enabled; as root run:
       dpkg --add-architecture $arch && apt-get update"
  hg_log "dpkg --add-architecture $arch"
  hg_as_root dpkg --add-architecture "$arch" || hg_die "dpkg --add-architecture $arch failed"
  hg_apt_update force
}

# Prints HG_PKGS_ARM32_APP plus the armhf JACK development package of the flavour the host has.
# The mixer's -dev chain needs one of the two; they conflict across architectures, and left to
# itself apt may pick the other flavour for armhf and then refuse (or remove the host's).
hg_arm32_app_packages() {
  local jack=libjack-dev
  if hg_pkg_installed libjack-jackd2-dev || hg_pkg_installed libjack-jackd2-0; then
    jack=libjack-jackd2-dev
  fi
  printf '%s\n' "${HG_PKGS_ARM32_APP[@]}" "$jack:armhf"
}

# Fuzzing (scripts/fuzz only): clang with its libFuzzer, ASan and UBSan runtimes.
HG_PKGS_FUZZ=(clang libclang-rt-14-dev)
