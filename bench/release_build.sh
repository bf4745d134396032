# Sourced by the comparison scripts from the repository's root: builds quorrel-convert and
# make_sample in a release build (build/bench), sets $convert and $sample to them, and installs
# the Debian packages named in $1 (with hyperfine and GNU time) where a command is missing.
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target quorrel-convert make_sample >/dev/null
convert=$(realpath "$build/cli/quorrel-convert")
sample=$(realpath "$build/bench/make_sample")

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
missing=()
for package in ${1:-} hyperfine; do
  command -v "$package" >/dev/null || missing+=("$package")
done
[ -x /usr/bin/time ] || missing+=(time)
[ ${#missing[@]} -eq 0 ] ||
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
