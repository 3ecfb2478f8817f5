# Every list screen at one year and at ten side by side, from the tables
# bench_screens writes with BENCH_TSV (one year first, then ten), each with
# its goals: a list of more than 1000 rows opens in at most 1.5x its
# statements through libpq, a smaller one in at most its statements plus an
# empty window of its size; a screen of one day, month or document opens at
# ten years in at most 1.5x its time at one year; the program's memory with
# the lists open at most 2x libpq's results.
#   awk -F'\t' -f tests/bench/side_by_side.awk ONE TEN
FNR == 1 { f++ }
/^#memory/ { if (f == 2) { mem = $2; mempq = $3; kept = $4 } next }
f == 1 { rows1[$1] = $3; pq1[$1] = $5; open1[$1] = $6; next }
{ order[++n] = $1; scope[$1] = $2; rows[$1] = $3; pq[$1] = $5; open[$1] = $6; empty[$1] = $7 }
END {
    printf "  %-34s %-8s %8s %8s %8s %8s %8s %8s %6s %18s %11s\n", "screen", "shows", "rows 1y", "rows 10y",
           "libpq 1y", "open 1y", "libpq10y", "open 10y", "empty", "10y goal", "10y/1y"
    for (i = 1; i <= n; i++) {
        s = order[i]
        if (rows[s] > 1000) { g = sprintf("%.2fx <= 1.5x", open[s] / pq[s]); ok = open[s] <= 1.5 * pq[s] }
        else { lim = pq[s] + empty[s]; g = sprintf("%.0f <= %.0f", open[s], lim); ok = open[s] <= lim }
        miss += !ok
        t = "-"
        if (scope[s] != "" && open1[s] > 0) {
            t = sprintf("%.2fx", open[s] / open1[s])
            if (open[s] > 1.5 * open1[s]) { t = t " MISS"; miss++ }
        }
        printf "  %-34s %-8s %8d %8d %8.1f %8.1f %8.1f %8.1f %6.1f %13s %-4s %11s\n", s, scope[s] == "" ? "all" : scope[s],
               rows1[s], rows[s], pq1[s], open1[s], pq[s], open[s], empty[s], g, ok ? "" : "MISS", t
    }
    printf "  goals missed: %d (goal 0)\n", miss
    printf "  memory with each list open at ten years, all lists: %.1f MB, libpq's results %.1f MB (%.2fx; goal at most 2x)\n",
           mem, mempq, (mempq > 0 ? mem / mempq : 0)
    printf "  kept after every list was opened and closed once: %.1f MB\n", kept
}
