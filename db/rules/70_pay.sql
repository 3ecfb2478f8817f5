-- Pay: hour timesheets, time work and average piece rates.
-- Locks: the one lock order written at the top of 00_common.sql.

-- The hour cell of a worker's day.  Kind 0: the row of work records, p_key
-- the shift, the cell the sum of the hours of that worker's records of that
-- shift and day.  Kinds 7777 and 7778: the rows of time work, p_key the
-- night flag, the cell the sum of the hours of that person's time-work
-- records of that kind, flag and day.  The row is locked before the sum is
-- read, so two savers of one cell come out as the sum of both.  Returns the
-- hours written.
create or replace function accounts_dep.put_hours(p_w_id integer, p_kind integer, p_key integer, p_date date)
returns integer language plpgsql as $$
declare
    m     integer := extract(month from p_date)::integer;
    y     integer := extract(year from p_date)::integer;
    d     integer := extract(day from p_date)::integer;
    cell  integer;
    hours integer;
begin
    if p_w_id is null or p_date is null then
        return 0;
    end if;
    -- A rebuild of the month holds this lock alone; writers of cells share it.
    perform pg_advisory_xact_lock_shared(7101, y * 100 + m);
    if p_kind = 0 then
        insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type)
        values (p_w_id, p_key, m, y, 0) on conflict do nothing;
        select t.id into cell from accounts_dep.h_tabel t
         where t.w_id = p_w_id and coalesce(t.smena, 0) = p_key and t.i_type = 0 and coalesce(t.i_night, 0) = 0
           and t.month = m and t.year = y
           for update;
        -- A statement of its own: it sees every record committed before the lock was had.
        select coalesce(sum(s.time), 0) into hours from accounts_dep.smena s
         where s.w_id = p_w_id and s.smena = p_key and s.data = p_date;
    else
        insert into accounts_dep.h_tabel(w_id, i_type, month, year, i_night)
        values (p_w_id, p_kind, m, y, p_key) on conflict do nothing;
        select t.id into cell from accounts_dep.h_tabel t
         where t.w_id = p_w_id and coalesce(t.smena, 0) = 0 and t.i_type = p_kind and coalesce(t.i_night, 0) = p_key
           and t.month = m and t.year = y
           for update;
        select coalesce(sum(f.cnt), 0) into hours from accounts_dep.fatigue f
         where f.id_p = p_w_id and f.id_o = p_kind and f.i_night = p_key and f.d_date = p_date;
    end if;
    execute format('update accounts_dep.h_tabel set d%s = $1 where id = $2', d) using hours, cell;
    return hours;
end $$;
-- The time-work rows of the timesheets written again from the time-work
-- records, every cell through put_hours: "Очистить базу" empties the
-- timesheets but keeps the time work.  Returns the cells written.
create or replace function accounts_dep.rewrite_time_work_hours()
returns integer language sql as $$
    select count(accounts_dep.put_hours(f.id_p::integer, f.id_o::integer, f.i_night::integer, f.d_date))::integer
      from (select distinct id_p, id_o, i_night, d_date from accounts_dep.fatigue where id_o in (7777, 7778)
             order by d_date, id_p, id_o, i_night) f
$$;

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
create or replace function accounts_dep.rebuild_begin(p_month integer, p_year integer)
returns integer language plpgsql as $$
begin
    if p_month is null or p_month not between 1 and 12 or p_year is null or p_year not between 1900 and 9999 then
        raise exception 'Неверный месяц или год!';
    end if;
    perform pg_advisory_xact_lock(7101, p_year * 100 + p_month);
    -- The tallies are this function's own table: a table of that name the
    -- caller made himself cannot be dropped here, and the rebuild stops.
    execute 'drop table if exists pg_temp.rebuild_tally';
    execute 'create temp table rebuild_tally(w_id integer, smena integer, d integer, tim integer) on commit drop';
    return extract(day from (make_date(p_year, p_month, 1) + interval '1 month' - interval '1 day'))::integer;
end $$;
-- Refuses a rebuild step that rebuild_begin did not start in this
-- transaction: the tallies must be the table it made (owned by the owner of
-- these functions), never one the caller filled.
create or replace function accounts_dep.rebuild_started() returns void
language plpgsql as $$
begin
    if not exists (select 1 from pg_class c
                    where c.oid = to_regclass('pg_temp.rebuild_tally') and c.relowner = current_user::regrole) then
        raise exception 'Пересчёт табеля не начат' using errcode = 'object_not_in_prerequisite_state';
    end if;
end $$;
-- Tallies day p_date: per worker and shift, the sum of the hours of the
-- work records of that day.  Returns the number of worker-shift cells.
create or replace function accounts_dep.rebuild_day(p_date date)
returns integer language plpgsql as $$
declare
    cells integer;
begin
    perform accounts_dep.rebuild_started();
    execute 'insert into pg_temp.rebuild_tally(w_id, smena, d, tim)
             select w_id, smena, $2, sum(time) from accounts_dep.smena where data = $1 group by w_id, smena'
    using p_date, extract(day from p_date)::integer;
    get diagnostics cells = row_count;
    return cells;
end $$;
-- Writes the month's work-record rows from the tallies, every day column at
-- once, and drops the rows left without hours.  Returns the rows written.
create or replace function accounts_dep.rebuild_end(p_month integer, p_year integer)
returns integer language plpgsql as $$
declare
    days    text := '';
    sets    text := '';
    written integer;
    d       integer;
begin
    perform accounts_dep.rebuild_started();
    for d in 1..31 loop
        days := days || format(', max(tim) filter (where d = %s)', d);
        sets := sets || format('%sd%s = excluded.d%s', case when d > 1 then ', ' else '' end, d, d);
    end loop;
    execute format(
        'insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10,
                                          d11, d12, d13, d14, d15, d16, d17, d18, d19, d20, d21, d22, d23, d24, d25,
                                          d26, d27, d28, d29, d30, d31)
         select w_id, smena, $1, $2, 0 %s from pg_temp.rebuild_tally group by w_id, smena
         on conflict (w_id, coalesce(smena, 0), i_type, coalesce(i_night, 0), month, year) do update set %s',
        days, sets)
    using p_month, p_year;
    get diagnostics written = row_count;
    execute 'delete from accounts_dep.h_tabel h
              where h.month = $1 and h.year = $2 and h.i_type = 0
                and not exists (select 1 from pg_temp.rebuild_tally t where t.w_id = h.w_id and t.smena = h.smena)'
    using p_month, p_year;
    return written;
end $$;
-- The whole rebuild in one call.  Returns the number of days.
create or replace function accounts_dep.rebuild_month(p_month integer, p_year integer)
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
-- Time work: hours paid by the hour (kind 7777, auxiliary work at the
-- kind's fixed rate) or at the worker's average piece rate of the month
-- (kind 7778).  A record's save, change and deletion are one call each and
-- keep the person's time-work cells of the hour timesheet in step through
-- accounts_dep.put_hours.  Locks are taken in one order: the time-work
-- record, then the timesheet rows by person, kind and night flag.

-- The hourly rate of a kind of time work: its rate in the older operation list.
create or replace function accounts_dep.time_work_rate(p_kind integer)
returns numeric language sql stable as $$
    select n.price::numeric from accounts_dep.norm n
      join accounts_dep.oper o on o.id = n.o_id
     where o.vid = p_kind
     order by o.id, n.id limit 1;
$$;
-- The price of an hour of time work at hourly rate p_rate: twice on a day
-- off (p_holiday 1), 1.2 times at night (p_night 1), 2.4 times for a night
-- on a day off.  Every price a time-work record gets, from its save or from
-- the month's average rates, is made here; callers round it to what they keep.
create or replace function accounts_dep.time_work_price(p_rate numeric, p_holiday integer, p_night integer)
returns numeric language sql immutable as $$
    select p_rate * case when p_holiday = 1 then 2 else 1 end * case when p_night = 1 then 1.2 else 1 end;
$$;
-- The price of an hour of kind p_kind as a save writes it, on a day off when
-- p_holiday is 1, at night when p_night is 1 (the entry screen shows it
-- before the save).  Null when the kind has no rate.
create or replace function accounts_dep.time_work_hour_price(p_kind integer, p_holiday integer, p_night integer)
returns numeric language sql stable as $$
    select round(accounts_dep.time_work_price(accounts_dep.time_work_rate(p_kind), p_holiday, p_night), 4);
$$;
-- Saves time-work record p_id (0 or null: a new record of day p_date):
-- p_hours hours of person p_person of kind p_kind on nomenclature class
-- p_nom, on a day off when p_holiday is 1, at night when p_night is 1.  The
-- hourly price is accounts_dep.time_work_hour_price.
-- A change keeps the record's day.  The cells of the record before and after
-- are computed again.  Returns the record's id.
create or replace function accounts_dep.save_time_work(p_id integer, p_date date, p_smena integer, p_nom integer,
                                            p_kind integer, p_person integer, p_hours integer,
                                            p_holiday integer, p_night integer)
returns integer language plpgsql as $$
declare
    prev   accounts_dep.fatigue%rowtype;
    hourly numeric;
    rec    integer;
    c      record;
begin
    if coalesce(p_nom, 0) <= 0 or coalesce(p_person, 0) <= 0 or p_kind is null
       or (coalesce(p_id, 0) = 0 and p_date is null) then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if coalesce(p_hours, 0) < 1 then
        raise exception 'Нужно завести количество!';
    end if;
    -- A day's hours, as a work record's.
    if p_hours > 24 then
        raise exception 'Время не может быть больше 24 часов!';
    end if;
    if p_kind not in (7777, 7778) then
        raise exception 'Неизвестный вид работ!';
    end if;

    if coalesce(p_id, 0) <> 0 then
        select * into prev from accounts_dep.fatigue where id = p_id for update;
        if not found then
            raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
        end if;
    end if;
    perform 1 from accounts_dep.person where id = p_person for key share;
    if not found then
        raise exception 'Работник не найден: возможно, его удалил другой пользователь. Выберите его заново.';
    end if;
    perform 1 from cmn_classifier.item where id = p_nom and id_level = 2 for key share;
    if not found then
        raise exception 'Номенклатура не найдена: возможно, её удалил другой пользователь. Выберите её заново.';
    end if;
    hourly := accounts_dep.time_work_hour_price(p_kind, p_holiday, p_night);
    if hourly is null then
        raise exception 'Для вида работ нет часовой ставки!';
    end if;

    if prev.id is null then
        insert into accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price,
                                         i_holiday, i_night)
        values (p_nom, p_kind, p_person, p_date, extract(month from p_date), extract(year from p_date),
                coalesce(p_smena, 1), p_hours, hourly, case when p_holiday = 1 then 1 else 0 end,
                case when p_night = 1 then 1 else 0 end)
        returning id into rec;
    else
        update accounts_dep.fatigue
           set id_nom = p_nom, id_o = p_kind, id_p = p_person, cnt = p_hours, price = hourly,
               i_holiday = case when p_holiday = 1 then 1 else 0 end, i_night = case when p_night = 1 then 1 else 0 end
         where id = p_id;
        rec := p_id;
    end if;

    for c in
        select distinct x.w_id, x.kind, x.night, x.day
          from (values (prev.id_p::integer, prev.id_o::integer, prev.i_night, prev.d_date),
                       (p_person, p_kind, case when p_night = 1 then 1 else 0 end, coalesce(prev.d_date, p_date)))
               as x(w_id, kind, night, day)
         where x.w_id is not null
         order by x.w_id, x.kind, x.night
    loop
        perform accounts_dep.put_hours(c.w_id, c.kind, c.night, c.day);
    end loop;
    return rec;
end $$;
-- Deletes time-work record p_id; the person's cell of that day keeps the
-- hours of the records that remain (0 when none remain).
create or replace function accounts_dep.delete_time_work(p_id integer)
returns integer language plpgsql as $$
declare
    prev accounts_dep.fatigue%rowtype;
begin
    select * into prev from accounts_dep.fatigue where id = p_id for update;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    delete from accounts_dep.fatigue where id = p_id;
    perform accounts_dep.put_hours(prev.id_p::integer, prev.id_o::integer, prev.i_night, prev.d_date);
    return 1;
end $$;
-- The hourly price of every average-piece-rate record (kind 7778) of month
-- p_month of p_year: the person's piece-work pay of that month on items of
-- the record's nomenclature class divided by the hours of that work, priced
-- for the record's day off and night as a save prices them
-- (accounts_dep.time_work_price) and rounded to kopecks; 0 when there are no
-- such hours.  Returns the number of records priced.
create or replace function accounts_dep.average_rates(p_month integer, p_year integer)
returns integer language plpgsql as $$
declare
    m_first date;
    m_next  date;
    n       integer;
begin
    if p_month is null or p_month not between 1 and 12 or p_year is null or p_year not between 1900 and 9999 then
        raise exception 'Неверный месяц или год!';
    end if;
    m_first := make_date(p_year, p_month, 1);
    m_next := (m_first + interval '1 month')::date;
    update accounts_dep.fatigue f
       set price = coalesce((
           select case when coalesce(sum(s.time), 0) = 0 then 0
                       else round(accounts_dep.time_work_price(coalesce(sum((s.kol_vo - s.brak) * s.cena), 0)
                                                               / sum(s.time), f.i_holiday, f.i_night), 2) end
             from accounts_dep.smena s
             join accounts_dep.izdel z on z.id = s.i_id
             join cmn_classifier.item i on i.id = z.id_class_item
            where i.id_level = 2 and i.id = f.id_nom and s.w_id = f.id_p
              and s.data >= m_first and s.data < m_next), 0)
     where f.i_mnth = p_month and f.i_year = p_year and f.id_o = 7778;
    get diagnostics n = row_count;
    return n;
end $$;
