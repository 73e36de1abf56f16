#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing; nothing installed is upgraded and no
# recommended extras come along), then configures and builds one preset. It prints one short line per stage;
# the details go to build/setup-<preset>.log, whose end is shown when a stage fails.
# Usage: scripts/setup.sh [debug|release|asan] [TARGET...]   (no target: build everything)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
shift || true
case "$preset" in
  debug | release | asan) ;;
  *)
    echo "setup: unknown preset '$preset' (debug, release or asan)" >&2
    exit 2
    ;;
esac
mkdir -p build
log="build/setup-$preset.log"
: >"$log"

fail() {
  echo " failed" >&2
  echo "---- the end of $log ----" >&2
  tail -n 60 "$log" >&2
  echo "setup: $1 failed; the whole log is $log" >&2
  exit 1
}

packages=(build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-wqy-microhei
  libcurl4-openssl-dev nlohmann-json3-dev libsqlite3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xdotool imagemagick python3)  # the window test: a virtual display, real mouse input, a picture

printf 'checking packages...'
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  printf ' installing %s...' "${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq)
  install=("${apt[@]}" install --no-install-recommends --no-upgrade "${missing[@]}")
  # The package lists as they are first: fresh lists would pull newer versions of installed libraries
  # along with a new package. Only when that fails are the lists refreshed.
  {
    "${install[@]}" || { "${apt[@]}" update && "${install[@]}"; }
  } >>"$log" 2>&1 || fail "installing ${missing[*]}"
fi
echo " ok"

if [ ! -f "build/$preset/build.ninja" ]; then
  printf 'configuring %s...' "$preset"
  cmake --preset "$preset" >>"$log" 2>&1 || fail "configuring"
  echo " ok"
fi

# Ninja's "[done/total]" lines become one progress line: updated in place on a terminal, every quarter
# otherwise.
progress() {
  local shown=-1 pct
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
    pct=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    if [ -t 1 ]; then
      printf '\rbuilding %s %d%%' "$preset" "$pct"
    elif ((pct / 25 > shown / 25)); then
      printf ' %d%%' "$pct"
      shown=$pct
    fi
  done
}
jobs="${BP_JOBS:-$(nproc)}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
printf 'building %s' "$preset"
cmake --build "build/$preset" -j "$jobs" "${targets[@]}" 2>&1 | progress || fail "building"
if [ -t 1 ]; then printf '\rbuilding %s 100%%' "$preset"; fi
echo ", done"
