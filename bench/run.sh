#!/bin/sh
# Builds the benchmarks if needed, makes the large register once and runs the benchmarks on it.
#   bench/run.sh [-n N | --horses N] [FOLDER]
# N is the register's number of horses (default: HORSES, else 100000), for example 10000, 100000 or
# 1000000. FOLDER (default /tmp) holds the register, register-N.mdb with its .horse file; it is made
# only when it is not there yet or older than the schema. Beside it, register-N-older.mdb is the same
# register as an earlier build made its files, started once by this build; the benchmarks of the
# rename, the deletion, the lists, Select A Horse and Insert run on it too, with the same aims. The
# status is non-zero when any figure misses its aim.
# Environment: BUILD_DIR (default: the build folder of the source tree),
# HORSES (default 100000), SEED (default 1), ROUNDS (default: each benchmark's own).
set -eu

usage() {
    echo "usage: bench/run.sh [-n N | --horses N] [FOLDER]" >&2
    exit 2
}

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build_dir=${BUILD_DIR:-$source_dir/build}
horses=${HORSES:-100000}
folder=
while [ $# -gt 0 ]; do
    case $1 in
    -n | --horses)
        [ $# -ge 2 ] || usage
        horses=$2
        shift 2
        ;;
    --horses=*)
        horses=${1#--horses=}
        shift
        ;;
    -*) usage ;;
    *)
        [ -z "$folder" ] || usage
        folder=$1
        shift
        ;;
    esac
done
folder=${folder:-/tmp}
case $horses in
'' | *[!0-9]*) usage ;;
esac
seed=${SEED:-1}

if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$source_dir" -B "$build_dir" -G Ninja
fi
ninja -C "$build_dir" gen_register older_register bench_engine bench_list bench_chart bench_hover bench_select bench_insert bench_moves bench_edit bench_click bench_report bench_pedigree bench_dropdown

mkdir -p "$folder"
register=$folder/register-$horses.mdb
# A register older than the schema was made with another one: it is made anew.
if [ -f "$register" ] && [ -f "$register.horse" ] && [ "$register" -nt "$source_dir/data/schema.sql" ]; then
    echo "register: $register (present)"
else
    rm -f "$register" "$register.horse"
    "$build_dir/bench/gen_register" "$register" "$horses" --seed "$seed" >/dev/null
    echo "register: $register (made)"
fi

rounds=${ROUNDS:+--rounds $ROUNDS}
# Every benchmark runs; the script fails at the end when one failed or printed a figure over its aim.
missed=0
run() {
    out=$("$@") || missed=1
    printf '%s\n' "$out"
    case $out in *" OVER"*) missed=1 ;; esac
}
echo
# shellcheck disable=SC2086
run "$build_dir/bench/bench_engine" "$register" $rounds
run "$build_dir/bench/bench_list" "$register" $rounds
run "$build_dir/bench/bench_chart" "$register" "$(cat "$register.horse")" $rounds
run "$build_dir/bench/bench_hover" "$register" "$(cat "$register.horse")" $rounds
# shellcheck disable=SC2086
run "$build_dir/bench/bench_moves" "$register" "$(cat "$register.horse")" $rounds
# The main window reads its register from the program folder; a fresh copy each run, since showing a
# horse may mend its links.
home=$folder/select-home-$horses
mkdir -p "$home"
cp "$register" "$home/Bloodlinery.mdb"
# shellcheck disable=SC2086
run env BLOODLINERY_HOME="$home" "$build_dir/bench/bench_select" $rounds
# Insert writes into its register: a fresh copy each run.
home=$folder/insert-home-$horses
mkdir -p "$home"
cp "$register" "$home/Bloodlinery.mdb"
# shellcheck disable=SC2086
run env BLOODLINERY_HOME="$home" "$build_dir/bench/bench_insert" $rounds
# The edit and the deletion work on copies of the register of their own.
# shellcheck disable=SC2086
run "$build_dir/bench/bench_edit" "$register" $rounds
# shellcheck disable=SC2086
run "$build_dir/bench/bench_click" "$register" "$(cat "$register.horse")" $rounds
# shellcheck disable=SC2086
run "$build_dir/bench/bench_report" "$register" $rounds
# shellcheck disable=SC2086
run "$build_dir/bench/bench_pedigree" "$register" "$(cat "$register.horse")" $rounds
# shellcheck disable=SC2086
run "$build_dir/bench/bench_dropdown" "$register" $rounds

# The register as an earlier build made it (its name index on the name itself, none on a name key),
# after the start that gives it the indexes of this build: made again when the register is newer.
older=$folder/register-$horses-older.mdb
if [ -f "$older" ] && [ "$older" -nt "$register" ]; then
    echo
    echo "older register: $older (present)"
else
    echo
    rm -f "$older"
    if "$build_dir/bench/older_register" "$register" "$older"; then
        echo "older register: $older (made)"
    else
        missed=1
    fi
fi
if [ -f "$older" ]; then
    # shellcheck disable=SC2086
    run "$build_dir/bench/bench_list" "$older" $rounds
    home=$folder/older-select-home-$horses
    mkdir -p "$home"
    cp "$older" "$home/Bloodlinery.mdb"
    # shellcheck disable=SC2086
    run env BLOODLINERY_HOME="$home" "$build_dir/bench/bench_select" $rounds
    home=$folder/older-insert-home-$horses
    mkdir -p "$home"
    cp "$older" "$home/Bloodlinery.mdb"
    # shellcheck disable=SC2086
    run env BLOODLINERY_HOME="$home" "$build_dir/bench/bench_insert" $rounds
    # shellcheck disable=SC2086
    run "$build_dir/bench/bench_edit" "$older" $rounds
fi
echo
if [ "$missed" -ne 0 ]; then
    echo "benchmarks: some figure missed its aim"
else
    echo "benchmarks: every figure met its aim"
fi
exit "$missed"
