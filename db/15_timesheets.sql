-- Rebuilding a month's hour timesheet from the work records.
--
-- The rows of work records of the month are locked first (the lock every
-- writer of a cell takes, see accounts_dep.put_hours), their day cells
-- emptied, then each day is summed in one statement and written into that
-- day's column, and rows left without hours go.  The caller runs the three
-- steps in one transaction, a day at a time so that it can show progress;
-- accounts_dep.rebuild_month does all of it in one call.

-- Locks and empties the work-record rows of month p_month of p_year.
-- Returns the number of days of the month.
create function accounts_dep.rebuild_begin(p_month integer, p_year integer)
returns integer language plpgsql as $$
declare
    first date;
begin
    if p_month is null or p_month not between 1 and 12 or p_year is null or p_year not between 1900 and 9999 then
        raise exception 'Неверный месяц или год!';
    end if;
    first := make_date(p_year, p_month, 1);
    perform 1 from accounts_dep.h_tabel
     where month = p_month and year = p_year and i_type = 0 order by id for update;
    update accounts_dep.h_tabel
       set d1 = null, d2 = null, d3 = null, d4 = null, d5 = null, d6 = null, d7 = null, d8 = null, d9 = null,
           d10 = null, d11 = null, d12 = null, d13 = null, d14 = null, d15 = null, d16 = null, d17 = null,
           d18 = null, d19 = null, d20 = null, d21 = null, d22 = null, d23 = null, d24 = null, d25 = null,
           d26 = null, d27 = null, d28 = null, d29 = null, d30 = null, d31 = null
     where month = p_month and year = p_year and i_type = 0;
    return extract(day from (first + interval '1 month' - interval '1 day'))::integer;
end $$;

-- Writes day p_date's cells: per worker and shift, the sum of the hours of
-- the work records of that day.
create function accounts_dep.rebuild_day(p_date date)
returns integer language plpgsql as $$
declare
    m     integer := extract(month from p_date)::integer;
    y     integer := extract(year from p_date)::integer;
    d     integer := extract(day from p_date)::integer;
    cells integer;
begin
    insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type)
    select distinct s.w_id, s.smena, m, y, 0 from accounts_dep.smena s where s.data = p_date
    on conflict do nothing;
    execute format(
        'update accounts_dep.h_tabel h set d%s = s.tim
           from (select w_id, smena, sum(time) as tim from accounts_dep.smena where data = $1 group by w_id, smena) s
          where h.w_id = s.w_id and h.smena = s.smena and h.i_type = 0 and coalesce(h.i_night, 0) = 0
            and h.month = $2 and h.year = $3', d)
    using p_date, m, y;
    get diagnostics cells = row_count;
    return cells;
end $$;

-- Drops the work-record rows of the month that are left without hours.
create function accounts_dep.rebuild_end(p_month integer, p_year integer)
returns integer language plpgsql as $$
declare
    dropped integer;
begin
    delete from accounts_dep.h_tabel
     where month = p_month and year = p_year and i_type = 0
       and num_nulls(d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15, d16, d17, d18, d19, d20,
                     d21, d22, d23, d24, d25, d26, d27, d28, d29, d30, d31) = 31;
    get diagnostics dropped = row_count;
    return dropped;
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
