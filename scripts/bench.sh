#!/usr/bin/env bash
# Benchmarks on the large data set (about 50,000 items and a year of the
# plant's work), all in one run, each figure with its goal and ratio:
#   the item list's open and memory against raw libpq, and a search keystroke;
#   every list screen's open against its own statements through raw libpq,
#   and a keystroke in its search box;
#   start-up to the login window against an empty Qt Widgets program;
#   the month's timesheet rebuild and export, and the printed reports;
#   the history of changes: the stress program's throughput and the work
#   record's save with and without it, one record's history against a small
#   list with ten years of history, and its size for the large set's year;
#   the stress program at 1, 10 and 50 connections, on the same rows and on
#   rows of each connection's own: throughput, lock timeouts, deadlocks,
#   invariant violations and each kind of action's median and 95th
#   percentile, back to back and at a user's pace (ZELVAR_BENCH_PACE ms
#   between a connection's actions on average, 500 unless set).
# Arguments: runs of the item list (11), of the screens, timesheet and
# reports (3), and of the start-up (9).
#
#   scripts/bench.sh --tenyears [runs of the screens]
# adds every list screen at one year and at ten side by side (zelvar_large
# and zelvar_tenyears), and the program's memory with every list open at ten
# years against libpq's.  ZELVAR_BENCH_SECTIONS chooses sections (items
# screens startup timesheet reports history stress tenyears).
#
# The database zelvar_large (ZELVAR_BENCH_DB names another) is made on first
# use, and made again when the schema or the data generator changed since
# (its comment holds their digest); so is zelvar_tenyears for --tenyears.
set -euo pipefail
TENYEARS=0
if [ "${1:-}" = --tenyears ]; then
    TENYEARS=1
    shift
    SCREEN_RUNS=${1:-3}
    set --
fi
SECTIONS=${ZELVAR_BENCH_SECTIONS:-items screens startup timesheet reports history stress$([ $TENYEARS = 1 ] && echo ' tenyears')}
want() { [[ " $SECTIONS " == *" $1 "* ]]; }
cd "$(dirname "$0")/.."
EXTRA_PACKAGES=libpq-dev
source scripts/setup.sh
# The benchmark targets exist only where libpq was found when the build was
# configured; look again now that it is installed.
if [ ! -x "$BUILD_DIR/tests/bench_open" ]; then
    cmake -U '__pkg_config_checked_PQ' "$BUILD_DIR" >/dev/null
fi
cmake --build "$BUILD_DIR" --target bench_open bench_screens bench_startup bench_startup_empty bench_reports \
    bench_timesheet bench_history zelvar_stress -- -j"${ZELVAR_JOBS:-2}" >/dev/null
# A data set's database, made when missing or when the schema or its
# generator changed (its comment holds their digest): NAME OPTION FILES...
ensure_db() {
    local db=$1 option=$2 digest
    shift 2
    digest=$(cat db/steps/*.sql db/rules/*.sql "$@" | sha1sum | cut -c1-16)
    if scripts/db.sh exists "$db" \
        && [ "$(scripts/db.sh psql postgres -v db="$db" -tA <<<"select shobj_description(oid, 'pg_database') from pg_database where datname = :'db'")" != "$digest" ]; then
        echo "The schema or the data generator changed: making $db again..."
        scripts/db.sh drop "$db" >/dev/null
    fi
    if ! scripts/db.sh exists "$db"; then
        echo "Creating $db..."
        local started=$SECONDS
        scripts/db.sh create "$db" "$option"
        scripts/db.sh psql postgres -q -v db="$db" -v digest="$digest" <<<"comment on database :\"db\" is :'digest'"
        echo "  made in $((SECONDS - started)) s"
    fi
}
DB=${ZELVAR_BENCH_DB:-zelvar_large}
ensure_db "$DB" --large db/demo/demo.sql db/demo/large.sql
if want items; then
    "$BUILD_DIR/tests/bench_open" "$DB" "${1:-11}"
    echo
fi
if want screens; then
    "$BUILD_DIR/tests/bench_screens" "$DB" "${2:-3}"
    echo
fi
if want startup; then
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/bench_startup" "${3:-9}" "127.0.0.1:$ZELVAR_PGPORT" "$DB"
    echo
fi
if want timesheet; then
    "$BUILD_DIR/tests/bench_timesheet" "$DB" "${2:-3}"
    echo
fi
if want reports; then
    "$BUILD_DIR/tests/bench_reports" "$DB" "${2:-3}"
    echo
fi
# The history of changes.  The stress program runs on a database of its own
# from the test template, by turns with the history and without it (its
# --no-history switches the triggers off there, as the database's owner).
scripts/db.sh template >/dev/null
read -r ZELVAR_TMPL ZELVAR_TMPL_DEMO <<<"$(scripts/db.sh template-names)"
export ZELVAR_TMPL ZELVAR_TMPL_DEMO
if want history; then
stress_rate() {
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/zelvar_stress" --rounds 4 --workers 4 --actions 40 "$@" \
        | sed -n 's|.* \([0-9.]*\) actions/s.*|\1|p'
}
with=() without=()
for _ in 1 2 3; do
    with+=("$(stress_rate)")
    without+=("$(stress_rate --no-history)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
w=$(median "${with[@]}") wo=$(median "${without[@]}")
echo "Stress (tests/stress: 4 connections x 40 actions x 4 rounds), median of 3 runs each way, by turns"
echo "  without the history                     $wo actions/s"
echo "  with the history                        $w actions/s  ($(awk -v a="$w" -v b="$wo" 'BEGIN { printf "%.2f", a / b }')x the throughput, goal at least 0.85x)"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/bench_history" "$DB"
fi

# Many users at once: the stress program at 1, 10 and 50 connections, on the
# same rows and on rows of each connection's own; first with the connections
# acting back to back (what the machine can take at all), then at a user's
# pace (a random wait before each action, PACE ms on average).
# stress_table PACE: one table; PACE 0 acts back to back.
stress_table() {
    local pace=$1 out mode n a kinds k
    out=$(mktemp -d)
    printf '  %-10s %5s %8s %10s %9s %9s %10s\n' rows conn actions actions/s timeouts deadlocks violations
    for mode in same own; do
        for n in 1 10 50; do
            if [ "$pace" = 0 ]; then
                case $n in 1) a=(--rounds 3 --actions 100) ;; 10) a=(--rounds 2 --actions 40) ;; *) a=(--rounds 2 --actions 20) ;; esac
            else
                case $n in 1) a=(--rounds 2 --actions 60) ;; 10) a=(--rounds 1 --actions 30) ;; *) a=(--rounds 1 --actions 20) ;; esac
            fi
            QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/zelvar_stress" --workers "$n" "${a[@]}" --pace "$pace" \
                $([ $mode = own ] && echo --spread) >"$out/$mode.$n" 2>"$out/$mode.$n.err" || true
            sed -n 's|^stress: .*: \([0-9]*\) actions (.* \([0-9]*\) lock timeouts, \([0-9.]*\)%), \([0-9.]*\) actions/s; deadlocks \([0-9]*\), unexpected errors \([0-9]*\), invariant violations \([0-9]*\)|\1 \4 \2 \3 \5 \6 \7|p' "$out/$mode.$n" \
                | while read -r all rate to pct dl unexp viol; do
                    printf '  %-10s %5s %8s %10s %9s %9s %10s%s\n' "$mode" "$n" "$all" "$rate" "$to ($pct%)" "$dl" "$viol" \
                        "$([ "$unexp" != 0 ] && echo "  unexpected errors: $unexp")"
                done
        done
    done
    echo "  goal at 50 connections: no violation, no deadlock, lock timeouts under 0.1% of the actions"
    echo "  Each kind of action, median / 95th percentile ms (count); on rows of their own the 95th percentile at 50"
    echo "  connections against 1 (goal at most 5x)"
    kinds=$(cat "$out"/*.[0-9]* 2>/dev/null | sed -n 's/^kind \([^ ]*\) .*/\1/p' | sort -u)
    printf '  %-22s' action
    for mode in same own; do for n in 1 10 50; do printf ' %19s' "$mode $n"; done; done
    printf ' %8s\n' '50/1 own'
    for k in $kinds; do
        printf '  %-22s' "$k"
        for mode in same own; do
            for n in 1 10 50; do
                printf ' %19s' "$(awk -v k="$k" '$1 == "kind" && $2 == k { printf "%.0f/%.0f (%d)", $4, $5, $3 }' "$out/$mode.$n")"
            done
        done
        awk -v k="$k" 'FNR == 1 { f++ } $1 == "kind" && $2 == k { p[f] = $5 }
            END { if (p[1] > 0 && p[2] > 0) printf " %7.1fx\n", p[2] / p[1]; else print "" }' "$out/own.1" "$out/own.50"
    done
    grep -h -v '^$' "$out"/*.err | sort | uniq -c | sort -rn | head -5 | sed 's/^/  stderr: /' || true
    rm -rf "$out"
}
if want stress; then
    scripts/db.sh template >/dev/null
    read -r ZELVAR_TMPL ZELVAR_TMPL_DEMO <<<"$(scripts/db.sh template-names)"
    export ZELVAR_TMPL ZELVAR_TMPL_DEMO
    PACE=${ZELVAR_BENCH_PACE:-500}
    echo
    echo "Stress (tests/stress): connections on the same rows and on rows of their own; each action timed from its"
    echo "list read to its commit (lock wait 5 s, as the program's sessions)"
    echo "Back to back: every connection acts as soon as its last action ends (what this machine can take at all)"
    stress_table 0
    echo
    echo "At a user's pace: before each action a connection waits ${PACE} ms on average, as a user reads and types"
    stress_table "$PACE"
fi

# Every list screen at one year and at ten, side by side.
if want tenyears; then
    ensure_db zelvar_tenyears --tenyears db/demo/demo.sql db/demo/large.sql db/demo/tenyears.sql
    out=$(mktemp -d)
    BENCH_TSV="$out/one" "$BUILD_DIR/tests/bench_screens" "$DB" "${SCREEN_RUNS:-3}" >/dev/null
    BENCH_TSV="$out/ten" "$BUILD_DIR/tests/bench_screens" zelvar_tenyears "${SCREEN_RUNS:-3}" >/dev/null
    echo
    echo "Every list screen at one year ($DB) and at ten (zelvar_tenyears), ${SCREEN_RUNS:-3} runs each (medians, ms)."
    echo "Goal at ten years: a list of more than 1000 rows opens in at most 1.5x its statements through libpq, a smaller"
    echo "one in at most its statements plus an empty window of its size; a screen of one day, month or document opens"
    echo "in at most 1.5x its time at one year."
    awk -F'\t' -f tests/bench/side_by_side.awk "$out/one" "$out/ten"
    rm -rf "$out"
fi
