-- Benchmark data set: ten years of the plant (runs after demo.sql and
-- large.sql in the same database).  The nine years before the large set's
-- year are made at that year's volume, each a closed year: every request of
-- the year made, shipped and closed, its lines' routes done by the work
-- records that did them, received into the finished-goods store and
-- shipped; the receipt orders and purchase requests of bought material; time
-- work and every month's timesheet; the movement log of the year ending in
-- the year's stocktake (each warehouse's item back at what it held when the
-- year began, so today's stock stays what the movement log says); and the
-- history of changes of every row written, dated when it was written.
--
-- Year k (1..9) is the large set's year moved back by k times 364 days, so a
-- working day stays a working day.  The random numbers start from a fixed
-- value (setseed), so every build made on the same day gets the same rows
-- (each row drawn at random is drawn in an order fixed by an "order by").  The triggers are off while it runs: the
-- rows are written whole, as the program would have left them, and the
-- history is written here with its own dates instead of today's.

select setseed(0.2010);
set session_replication_role = replica;

-- The day columns d1..d31 of a timesheet row and, for each, the sum of
-- `value` over the rows whose `day` falls on it.
create function pg_temp.ty_day_sums(value text, day text, out cols text, out vals text) language sql as $$
    select string_agg(format('d%s', d), ', ' order by d),
           string_agg(format('sum(%s) filter (where extract(day from %s) = %s)', value, day, d), ', ' order by d)
      from generate_series(1, 31) d
$$;

create temp table ty_year as
select k, 364 * k as shift from generate_series(1, 9) k;

-- What existed before: the ids above these are this generator's.
create temp table ty_before as
select (select max(id) from mnf_app.app_doc) as app_doc, (select max(id) from mnf_app.app_spec) as app_spec,
       (select max(id) from mnf_app.app_spec_ship) as app_spec_ship,
       (select max(id) from mnf_proc_tech.tp_operation) as tp_operation,
       (select max(id) from accounts_dep.smena) as smena, (select max(id) from stk_stocks.stock_in) as stock_in,
       (select max(id) from stk_stocks.spec_in) as spec_in, (select max(id) from stk_stocks.stock_out) as stock_out,
       (select max(id) from stk_stocks.spec_out) as spec_out,
       (select max(id) from stk_purchase.purchase_doc) as purchase_doc,
       (select max(id) from stk_purchase.purchase_spec) as purchase_spec,
       (select max(id) from accounts_dep.fatigue) as fatigue;

-- ---------------------------------------------------------------------------
-- Requests and their lines: the large set's (those with a route), once per
-- year, all made and shipped.

create temp table ty_src_line as
select a.id, a.id_app_doc from mnf_app.app_spec a
 where exists (select 1 from mnf_proc_tech.tp_operation t where t.app_spec_id = a.id);
alter table ty_src_line add primary key (id);

create temp table ty_doc as
select nextval('mnf_app.app_doc_id_seq')::integer as id, x.*
  from (select y.k, y.shift, d.id as src, d.d_date - y.shift * interval '1 day' as d_date,
               coalesce(d.d_mnf, d.d_date::date + 14) - y.shift as d_mnf,
               coalesce(d.d_out, d.d_date::date + 20) - y.shift as d_out, d.id_jur_person, d.id_person
          from ty_year y
          cross join mnf_app.app_doc d
         where d.id in (select id_app_doc from ty_src_line)
         order by y.k desc, d.d_date, d.id) x;
alter table ty_doc add primary key (id);
create index on ty_doc (src, k);

create temp table ty_line as
select nextval('mnf_app.app_spec_id_seq')::integer as id, x.*
  from (select d.k, d.shift, d.id as id_doc, a.id as src, a.id_ii, a.id_ral, a.id_gds, a.cnt, a.price,
               a.cost_price, d.d_date::date as d_from, d.d_out as d_to
          from ty_doc d
          join mnf_app.app_spec a on a.id_app_doc = d.src
         where a.id in (select id from ty_src_line)
         order by d.id, a.id) x;
alter table ty_line add primary key (id);
analyze ty_doc;
analyze ty_line;

insert into mnf_app.app_doc(id, d_date, id_jur_person, id_person, d_mnf, d_out, state)
select id, d_date, id_jur_person, id_person, d_mnf, d_out, 1 from ty_doc order by id;
insert into mnf_doc.doc(id, s_number, d_date)
select id, id::text, d_date::date from ty_doc order by 1;

insert into mnf_app.app_spec(id, id_app_doc, id_ii, id_ral, id_gds, cnt, done, price, cost_price, job_price,
                             gds_price, master_id, state, accept, accept_stock)
select id, id_doc, id_ii, id_ral, id_gds, cnt, cnt, price, cost_price, round(cost_price * 0.3, 2),
       round(cost_price * 0.5, 2), 0, 5, true, 2
  from ty_line order by id;

insert into mnf_app.app_spec_ship(id_app_doc, id_ii, id_ral, cnt, shipped)
select id_doc, id_ii, id_ral, sum(cnt), sum(cnt)
  from ty_line group by id_doc, id_ii, id_ral order by id_doc, min(id);

-- The route of every line, done.
create temp table ty_tp as
select l.id as line, l.id_doc, l.id_ii, l.id_ral, l.cnt, l.d_from, l.d_to, t.tp_id, t.operation_id, t.orderby,
       o.price, ot.s_caption as optype,
       count(*) over (partition by l.id)::integer as n_op,
       row_number() over (partition by l.id order by t.orderby, t.id)::integer as k_op
  from ty_line l
  join mnf_proc_tech.tp_operation t on t.app_spec_id = l.src
  join mnf_operation.operation o on o.id = t.operation_id
  join mnf_operation.operation_type ot on ot.id = o.id_type
 order by l.id, t.orderby, t.id;

insert into mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, cnt, done, orderby)
select line, tp_id, operation_id, cnt, cnt, orderby from ty_tp order by line, orderby, k_op;

-- ---------------------------------------------------------------------------
-- Work records: each operation of a line done by a worker of its section in
-- one record, or two for three hundred pieces and more, in the order of the
-- route between the request's date and its due date.

create temp table ty_worker as
select v.optype, row_number() over (partition by v.optype order by p.id)::integer as k, p.id
  from (values
    ('Резка', 'Заготовительный участок'),
    ('Гибка', 'Сборочный участок'),
    ('Сборка', 'Сборочный участок'),
    ('Упаковка', 'Сборочный участок'),
    ('Сварка', 'Сварочный участок'),
    ('Покраска', 'Покрасочный участок')
  ) as v(optype, dep)
  join cmn_department.department d on d.s_caption = v.dep
  join cmn_contractor.person p on p.id_department = d.id and p.b_employee and p.s_code !~ '^2[0-9]{3}$';
alter table ty_worker add primary key (optype, k);
create temp table ty_worker_n as
select optype, count(*)::integer as n from ty_worker group by optype;

insert into accounts_dep.smena(data, smena, i_id, o_id, w_id, cena, kol_vo, brak, time, ok, vvod,
                               prize, color, id_doc, id_doc_item)
select w.data, w.smena, w.id_ii, w.operation_id, wk.id, w.price, w.kol_vo, 0, w.time, 'ok',
       w.data + time '17:00' + w.r_vvod * interval '3 hours', 0, w.id_ral, w.id_doc, w.line
  from (select t.*, p.p,
               t.d_from + least(t.d_to - t.d_from,
                                floor((t.d_to - t.d_from + 1) * (t.k_op - 1 + random()) / t.n_op)::integer) as data,
               case when random() < 0.45 then 1 when random() < 0.7 then 2 else 3 end as smena,
               case when p.p = 1 then t.cnt - (p.n - 1) * floor(t.cnt / p.n) else floor(t.cnt / p.n) end as kol_vo,
               30 + 10 * floor(random() * 46)::integer as time,
               random() as r_vvod, random() as r_worker
          from ty_tp t
          cross join lateral (select 1 + (t.cnt >= 300)::integer as n) n
          cross join lateral (select g as p, n.n from generate_series(1, n.n) g) p) w
  join ty_worker_n wn on wn.optype = w.optype
  join ty_worker wk on wk.optype = w.optype and wk.k = 1 + floor(w.r_worker * wn.n)::integer
 order by w.data, w.smena, w.line, w.k_op, w.p;

-- ---------------------------------------------------------------------------
-- Finished goods received once a week, each line once; shipped on the
-- request's due date, one shipment line per product and colour of the
-- request, as the shipment screens write them.

create temp table ty_store as
select type, row_number() over (partition by type order by id)::integer as k, id
  from cmn_department.department where type in (0, 1, 2);

create temp table ty_fg_receipt as
select nextval('stk_stocks.stock_in_id_seq')::integer as id, w.week,
       (select id from ty_store where type = 0 and k = 1 + (w.week - date '2000-01-03') / 7 % 2) as store
  from (select distinct date_trunc('week', d_to)::date as week from ty_line order by 1) w
 order by w.week;

insert into stk_stocks.stock_in(id, date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department)
select r.id, r.week + 4, (r.week + 4) + time '15:30', 'ГП-' || to_char(r.week, 'IYYY-IW'),
       (select id from cmn_department.department where s_caption = 'Сборочный участок'), r.store
  from ty_fg_receipt r order by r.id;

insert into stk_stocks.spec_in(id_stock_in, id_gds, id_msm, cnt_gds, price, nds, d_datetime, accept, id_app_spec)
select r.id, l.id_ii, ii.id_msm, l.cnt, round(l.cnt * l.cost_price * 0.8, 2), 0, r.week + 4, true, l.id
  from ty_line l
  join cmn_inventory_items.inventory_items ii on ii.id = l.id_ii::integer
  join ty_fg_receipt r on r.week = date_trunc('week', l.d_to)::date
 order by r.id, l.id;

create temp table ty_ship as
select nextval('stk_stocks.stock_out_id_seq')::integer as id, x.*
  from (select d.id as id_doc, d.d_out, d.id_jur_person from ty_doc d order by d.d_out, d.id) x;

insert into stk_stocks.stock_out(id, id_person, id_jur_pers, id_accomp_doc, date_out, d_datetime, id_department, state)
select sh.id, (select id from cmn_contractor.person where s_code = '102'), sh.id_jur_person, 'ТН-' || sh.id,
       sh.d_out, sh.d_out + time '11:00', (select id from ty_store where type = 0 and k = 1), 1
  from ty_ship sh order by sh.id;

insert into stk_stocks.spec_out(id_stock_out, id_gds, id_stock, cnt_gds, price, d_datetime, accept, id_app_doc,
                                id_app_spec, id_ral, so_state)
select sh.id, s.id_ii, (select id from ty_store where type = 0 and k = 1), s.cnt, p.price,
       sh.d_out + time '11:00', true, s.id_app_doc, 0, s.id_ral, 1
  from ty_ship sh
  join mnf_app.app_spec_ship s on s.id_app_doc = sh.id_doc
  join (select id_doc, id_ii, id_ral, max(price) as price from ty_line group by 1, 2, 3) p
    on p.id_doc = s.id_app_doc and p.id_ii = s.id_ii and p.id_ral = s.id_ral
 order by sh.id, s.id;

-- ---------------------------------------------------------------------------
-- Bought material: the year's receipt orders of the raw-material stores and
-- its purchase requests, accepted and done.

create temp table ty_rdoc as
select nextval('stk_stocks.stock_in_id_seq')::integer as id, x.*
  from (select y.k, y.shift, i.id as src, i.date_in - y.shift as date_in,
               i.d_datetime - y.shift * interval '1 day' as d_datetime, i.id_accomp_doc, i.id_jur_pers, i.id_department
          from ty_year y
          cross join stk_stocks.stock_in i
          join cmn_department.department d on d.id = i.id_department
         where d.type = 2 and i.date_in > current_date - 366 and i.id <= (select stock_in from ty_before)
         order by y.k desc, i.date_in, i.id) x;

insert into stk_stocks.stock_in(id, date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department)
select id, date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department from ty_rdoc order by id;

insert into stk_stocks.spec_in(id_stock_in, id_gds, id_msm, cnt_gds, price, nds, d_datetime, accept)
select r.id, s.id_gds, s.id_msm, s.cnt_gds, s.price, s.nds, s.d_datetime - r.shift, true
  from ty_rdoc r join stk_stocks.spec_in s on s.id_stock_in = r.src
 order by r.id, s.id;

create temp table ty_pdoc as
select nextval('stk_purchase.purchase_doc_id_seq')::integer as id, x.*
  from (select y.k, y.shift, p.id as src, p.d_date - y.shift * interval '1 day' as d_date, p.id_jur_person,
               p.id_person, p.d_in - y.shift as d_in, p.is_ai
          from ty_year y
          cross join stk_purchase.purchase_doc p
         where p.d_date > current_date - 366
         order by y.k desc, p.d_date, p.id) x;

insert into stk_purchase.purchase_doc(id, d_date, id_jur_person, id_person, d_in, state, is_ai)
select id, d_date, case when id_jur_person = 0 then (select min(id) from cmn_contractor.jur_person) else id_jur_person end,
       id_person, d_in, 2, is_ai
  from ty_pdoc order by id;

insert into stk_purchase.purchase_spec(id_purchase_doc, id_gds, id_item, cnt, cnt_need, gds_price, state, accept)
select p.id, s.id_gds, s.id_item, s.cnt, s.cnt_need, s.gds_price, 2, false
  from ty_pdoc p join stk_purchase.purchase_spec s on s.id_purchase_doc = p.src
 order by p.id, s.id;

-- ---------------------------------------------------------------------------
-- Time work of each year, as the large set's year.

insert into accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)
select f.id_nom, f.id_o, f.id_p, f.d_date - y.shift, extract(month from f.d_date - y.shift)::integer,
       extract(year from f.d_date - y.shift)::integer, f.i_smena, f.cnt, f.price, f.i_holiday, f.i_night
  from ty_year y
  cross join accounts_dep.fatigue f
 where f.d_date > current_date - 366
 order by y.k desc, f.d_date, f.id;

-- ---------------------------------------------------------------------------
-- The movement log of each year: bought material and finished goods in,
-- material written off by the work records, goods shipped, and at the end
-- of the year the stocktake that brings each warehouse's item back to where
-- the year began.

create temp table ty_holder as
select distinct on (s.id_ii) s.id_ii, s.id_stock from stk_stocks.stock s order by s.id_ii, s.count desc, s.id_stock;
alter table ty_holder add primary key (id_ii);

create temp table ty_move as
select r.k, si.id_department as id_stock, s.id_gds as id_ii, s.cnt_gds as cnt, si.d_datetime::timestamp as d_date
  from stk_stocks.spec_in s
  join stk_stocks.stock_in si on si.id = s.id_stock_in
  join ty_rdoc r on r.id = si.id
union all
select l.k, r.store, s.id_gds, s.cnt_gds, (r.week + 4) + time '15:30'
  from stk_stocks.spec_in s join ty_fg_receipt r on r.id = s.id_stock_in join ty_line l on l.id = s.id_app_spec
union all
select d.k, o.id_stock, o.id_gds, -o.cnt_gds, o.d_datetime
  from stk_stocks.spec_out o join ty_ship sh on sh.id = o.id_stock_out join ty_doc d on d.id = sh.id_doc
union all
select l.k, h.id_stock, m.id_gds, -m.cnt, l.d_from + 2 + time '08:10'
  from ty_line l
  cross join lateral (select l.id_gds, round(l.cnt * ii.massa, 3) as cnt
                        from cmn_inventory_items.inventory_items ii where ii.id = l.id_ii::integer
                      union all
                      select l.id_ral, round(l.cnt * ii.ral_cons, 3)
                        from cmn_inventory_items.inventory_items ii
                       where ii.id = l.id_ii::integer and l.id_ral <> 0) m
  join ty_holder h on h.id_ii = m.id_gds
 where m.cnt > 0;

insert into stk_stocks.stk_move(id_stock, id_ii, cnt, all_cnt, s_user, d_date)
select m.id_stock, m.id_ii, m.cnt, greatest(m.cnt, 0) + 100, m.s_user, m.d_date
  from (select id_stock, id_ii, cnt, 'talvina' as s_user, d_date from ty_move
        union all
        select m.id_stock, m.id_ii, -sum(m.cnt), 'talvina', e.d_date + interval '1 hour'
          from ty_move m
          join (select k, max(d_date) as d_date from ty_move group by k) e on e.k = m.k
         group by m.k, m.id_stock, m.id_ii, e.d_date
        having sum(m.cnt) <> 0) m
 order by m.d_date;

-- ---------------------------------------------------------------------------
-- Every month's timesheet before this one, from its work records and time
-- work, as the rebuild fills it (the large set's months are made again
-- with the records of the year before that reach into them).

do $$
declare
    cols text;
    vals text;
    first_month constant date := date_trunc('month', current_date)::date;
begin
    delete from accounts_dep.h_tabel
     where i_type in (0, 7777, 7778) and make_date(year, month, 1) < first_month;
    select * into cols, vals from pg_temp.ty_day_sums('f.cnt', 'f.d_date');
    execute format(
        'insert into accounts_dep.h_tabel(w_id, i_type, month, year, i_night, %s)
         select f.id_p, f.id_o, extract(month from f.d_date)::integer, extract(year from f.d_date)::integer,
                f.i_night, %s
           from accounts_dep.fatigue f
          where f.d_date < %L and f.id_o in (7777, 7778)
          group by f.id_p, f.id_o, extract(month from f.d_date), extract(year from f.d_date), f.i_night', cols, vals,
        first_month);
    select * into cols, vals from pg_temp.ty_day_sums('s.time', 's.data');
    execute format(
        'insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type, %s)
         select s.w_id, s.smena, extract(month from s.data)::integer, extract(year from s.data)::integer, 0, %s
           from accounts_dep.smena s
          where s.data < %L
          group by s.w_id, s.smena, extract(month from s.data), extract(year from s.data)', cols, vals, first_month);
end $$;

-- ---------------------------------------------------------------------------
-- The history of changes of every row written above, dated when it was
-- written, in the partitions of its years (made here for the years before
-- the schema's own, as they were made when those years began).

do $$
declare
    y integer;
begin
    for y in extract(year from current_date - 364 * 10 - 400)::integer .. extract(year from current_date)::integer loop
        if to_regclass(format('adm_history.%I', 'changes_' || y)) is null then
            execute format('create table adm_history.%I partition of adm_history.changes for values from (%L) to (%L)',
                           'changes_' || y, make_date(y, 1, 1), make_date(y + 1, 1, 1));
        end if;
    end loop;
end $$;

insert into adm_history.changes(changed_at, table_name, rec_id, op, new_values, login, action)
select x.changed_at, x.table_name, x.rec_id, 'I', x.new_values, x.login, ''
  from (select d.d_date::timestamptz as changed_at, 'mnf_app.app_doc' as table_name, d.id::bigint as rec_id,
               to_jsonb(d) as new_values, 'milvena' as login
          from mnf_app.app_doc d where d.id > (select app_doc from ty_before)
        union all
        select l.d_from + time '09:00', 'mnf_app.app_spec', a.id, to_jsonb(a) || '{"state": 0, "done": 0}', 'milvena'
          from mnf_app.app_spec a join ty_line l on l.id = a.id
        union all
        select d.d_date + interval '5 minutes', 'mnf_app.app_spec_ship', s.id, to_jsonb(s) || '{"shipped": 0}',
               'milvena'
          from mnf_app.app_spec_ship s join ty_doc d on d.id = s.id_app_doc
        union all
        select l.d_from + time '09:10', 'mnf_proc_tech.tp_operation', t.id, to_jsonb(t) || '{"done": 0}', 'milvena'
          from mnf_proc_tech.tp_operation t join ty_line l on l.id = t.app_spec_id
        union all
        select s.vvod, 'accounts_dep.smena', s.id, to_jsonb(s), 'econom'
          from accounts_dep.smena s where s.id > (select smena from ty_before)
        union all
        select i.d_datetime, 'stk_stocks.stock_in', i.id, to_jsonb(i), 'talvina'
          from stk_stocks.stock_in i where i.id > (select stock_in from ty_before)
        union all
        select s.d_datetime + time '12:00', 'stk_stocks.spec_in', s.id, to_jsonb(s), 'talvina'
          from stk_stocks.spec_in s where s.id > (select spec_in from ty_before)
        union all
        select o.d_datetime, 'stk_stocks.stock_out', o.id, to_jsonb(o), 'talvina'
          from stk_stocks.stock_out o where o.id > (select stock_out from ty_before)
        union all
        select o.d_datetime, 'stk_stocks.spec_out', o.id, to_jsonb(o), 'talvina'
          from stk_stocks.spec_out o where o.id > (select spec_out from ty_before)
        union all
        select p.d_date, 'stk_purchase.purchase_doc', p.id, to_jsonb(p), 'econom'
          from stk_purchase.purchase_doc p where p.id > (select purchase_doc from ty_before)
        union all
        select p.d_date + interval '5 minutes', 'stk_purchase.purchase_spec', s.id, to_jsonb(s), 'econom'
          from stk_purchase.purchase_spec s join stk_purchase.purchase_doc p on p.id = s.id_purchase_doc
         where s.id > (select purchase_spec from ty_before)
        union all
        select f.d_date + time '16:00', 'accounts_dep.fatigue', f.id, to_jsonb(f), 'econom'
          from accounts_dep.fatigue f where f.id > (select fatigue from ty_before)) x
 order by x.changed_at;

-- What changed after a row was written: a line made (its route done) and
-- shipped, a request closed.
insert into adm_history.changes(changed_at, table_name, rec_id, op, old_values, new_values, login, action)
select x.changed_at, x.table_name, x.rec_id, 'U', x.was, x.now_is, x.login, ''
  from (select l.d_to + time '16:00' as changed_at, 'mnf_proc_tech.tp_operation' as table_name, t.id::bigint as rec_id,
               '{"done": 0}'::jsonb as was, jsonb_build_object('done', t.done) as now_is, 'econom' as login
          from mnf_proc_tech.tp_operation t join ty_line l on l.id = t.app_spec_id
        union all
        select l.d_to + time '11:00', 'mnf_app.app_spec', l.id,
               '{"state": 0, "done": 0, "accept": false, "accept_stock": 0}',
               jsonb_build_object('state', 5, 'done', l.cnt, 'accept', true, 'accept_stock', 2), 'talvina'
          from ty_line l
        union all
        select d.d_out + time '11:05', 'mnf_app.app_doc', d.id, '{"state": 0}', '{"state": 1}', 'talvina'
          from ty_doc d) x
 order by x.changed_at;

reset session_replication_role;

drop table ty_year, ty_before, ty_src_line, ty_doc, ty_line, ty_tp, ty_worker, ty_worker_n, ty_store,
           ty_fg_receipt, ty_ship, ty_rdoc, ty_pdoc, ty_holder, ty_move;

vacuum analyze;
