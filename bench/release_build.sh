# Sourced by the comparison scripts from the repository root: a release build of quorrel-convert
# and make_sample in build/bench, their paths in $convert and $sample, and in $sudo what
# installing a package needs.
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target quorrel-convert make_sample >/dev/null
convert=$(realpath "$build/cli/quorrel-convert")
sample=$(realpath "$build/bench/make_sample")
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
