-- Rebuilding a month's hour timesheet from the work records.
--
-- A rebuild holds the month's timesheet lock alone (every writer of a cell,
-- accounts_dep.put_hours, takes it shared), so records saved meanwhile wait
-- for it and then count.  The caller runs the three steps in one
-- transaction, a day at a time so that it can show progress: each day's
-- hours per worker and shift are tallied, and the end writes the month's
-- rows from the tallies in one statement and drops rows left without hours.
-- accounts_dep.rebuild_month does all of it in one call.

-- Takes the month's lock and starts the tallies.  Returns the number of
-- days of the month.
create function accounts_dep.rebuild_begin(p_month integer, p_year integer)
returns integer language plpgsql as $$
begin
    if p_month is null or p_month not between 1 and 12 or p_year is null or p_year not between 1900 and 9999 then
        raise exception 'Неверный месяц или год!';
    end if;
    perform pg_advisory_xact_lock(7101, p_year * 100 + p_month);
    execute 'create temp table if not exists rebuild_tally(w_id integer, smena integer, d integer, tim integer) '
            'on commit drop';
    execute 'truncate rebuild_tally';
    return extract(day from (make_date(p_year, p_month, 1) + interval '1 month' - interval '1 day'))::integer;
end $$;

-- Tallies day p_date: per worker and shift, the sum of the hours of the
-- work records of that day.  Returns the number of worker-shift cells.
create function accounts_dep.rebuild_day(p_date date)
returns integer language plpgsql as $$
declare
    cells integer;
begin
    execute 'insert into rebuild_tally(w_id, smena, d, tim)
             select w_id, smena, $2, sum(time) from accounts_dep.smena where data = $1 group by w_id, smena'
    using p_date, extract(day from p_date)::integer;
    get diagnostics cells = row_count;
    return cells;
end $$;

-- Writes the month's work-record rows from the tallies, every day column at
-- once, and drops the rows left without hours.  Returns the rows written.
create function accounts_dep.rebuild_end(p_month integer, p_year integer)
returns integer language plpgsql as $$
declare
    days    text := '';
    sets    text := '';
    written integer;
    d       integer;
begin
    for d in 1..31 loop
        days := days || format(', max(tim) filter (where d = %s)', d);
        sets := sets || format('%sd%s = excluded.d%s', case when d > 1 then ', ' else '' end, d, d);
    end loop;
    execute format(
        'insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10,
                                          d11, d12, d13, d14, d15, d16, d17, d18, d19, d20, d21, d22, d23, d24, d25,
                                          d26, d27, d28, d29, d30, d31)
         select w_id, smena, $1, $2, 0 %s from rebuild_tally group by w_id, smena
         on conflict (w_id, coalesce(smena, 0), i_type, coalesce(i_night, 0), month, year) do update set %s',
        days, sets)
    using p_month, p_year;
    get diagnostics written = row_count;
    execute 'delete from accounts_dep.h_tabel h
              where h.month = $1 and h.year = $2 and h.i_type = 0
                and not exists (select 1 from rebuild_tally t where t.w_id = h.w_id and t.smena = h.smena)'
    using p_month, p_year;
    return written;
end $$;

-- The whole rebuild in one call.  Returns the number of days.
create function accounts_dep.rebuild_month(p_month integer, p_year integer)
returns integer language plpgsql as $$
declare
    days integer;
    d    integer;
begin
    days := accounts_dep.rebuild_begin(p_month, p_year);
    for d in 1..days loop
        perform accounts_dep.rebuild_day(make_date(p_year, p_month, d));
    end loop;
    perform accounts_dep.rebuild_end(p_month, p_year);
    return days;
end $$;

grant execute on function accounts_dep.rebuild_begin(integer, integer) to zelvar_user;
grant execute on function accounts_dep.rebuild_day(date) to zelvar_user;
grant execute on function accounts_dep.rebuild_end(integer, integer) to zelvar_user;
grant execute on function accounts_dep.rebuild_month(integer, integer) to zelvar_user;
