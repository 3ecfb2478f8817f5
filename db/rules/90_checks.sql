-- Checks: the invariants of the data.
-- Locks: the one lock order written at the top of 00_common.sql.

-- What must always hold between the tables, whatever the users did and in
-- whatever order.  Each row returned is one violation: the rule broken and
-- where.  None on a sound database.  `scripts/db.sh check NAME` prints them;
-- the tests run the same function after their actions.

create or replace function public.check_invariants()
returns table(rule text, detail text) language sql stable as $$
    -- Stock counts against the movement log, per warehouse and item.
    with stock as (
        select id_stock, id_ii, sum(count) as cnt from stk_stocks.stock group by id_stock, id_ii
    ), logged as (
        select id_stock, id_ii, sum(cnt) as cnt from stk_stocks.stk_move group by id_stock, id_ii
    )
    select 'остаток не равен журналу движения'::text,
           format('склад %s, позиция %s: остаток %s, по журналу %s', coalesce(s.id_stock, l.id_stock),
                  coalesce(s.id_ii, l.id_ii), coalesce(s.cnt, 0), coalesce(l.cnt, 0))
      from stock s full join logged l on l.id_stock = s.id_stock and l.id_ii = s.id_ii
     where round(coalesce(s.cnt, 0) - coalesce(l.cnt, 0), 6) <> 0

    union all
    -- No negative count, reserve or free balance (free compared to hundredths,
    -- as the reservation compares it).
    select 'отрицательный остаток или резерв',
           format('строка склада %s (склад %s, позиция %s, цвет %s): остаток %s, резерв %s',
                  id, id_stock, id_ii, id_ral, count, reserve)
      from stk_stocks.stock
     where count < 0 or reserve < 0 or round(count - reserve, 2) < 0

    union all
    -- Every hour cell of the work records equals the hours of that worker's
    -- records of that shift and day.
    (with cells as (
        select t.w_id, t.smena, t.month, t.year, c.d::integer as day, coalesce(c.h, 0) as hours
          from accounts_dep.h_tabel t
          cross join lateral unnest(array[t.d1, t.d2, t.d3, t.d4, t.d5, t.d6, t.d7, t.d8, t.d9, t.d10, t.d11,
                                          t.d12, t.d13, t.d14, t.d15, t.d16, t.d17, t.d18, t.d19, t.d20, t.d21,
                                          t.d22, t.d23, t.d24, t.d25, t.d26, t.d27, t.d28, t.d29, t.d30, t.d31])
                            with ordinality as c(h, d)
         where t.i_type = 0
    ), worked as (
        select s.w_id, s.smena, extract(month from s.data)::integer as month,
               extract(year from s.data)::integer as year, extract(day from s.data)::integer as day,
               sum(s.time) as hours
          from accounts_dep.smena s group by 1, 2, 3, 4, 5
    )
    select 'часы табеля не равны часам записей',
           format('работник %s, смена %s, %s.%s.%s: в табеле %s, по записям %s',
                  coalesce(c.w_id, w.w_id), coalesce(c.smena, w.smena), coalesce(c.day, w.day),
                  coalesce(c.month, w.month), coalesce(c.year, w.year), coalesce(c.hours, 0), coalesce(w.hours, 0))
      from cells c
      full join worked w on w.w_id = c.w_id and w.smena = c.smena and w.month = c.month and w.year = c.year
                        and w.day = c.day
     where coalesce(c.hours, 0) <> coalesce(w.hours, 0))

    union all
    -- The same for the time-work rows (kinds 7777 and 7778, day and night).
    (with cells as (
        select t.w_id, t.i_type, coalesce(t.i_night, 0) as night, t.month, t.year, c.d::integer as day,
               coalesce(c.h, 0) as hours
          from accounts_dep.h_tabel t
          cross join lateral unnest(array[t.d1, t.d2, t.d3, t.d4, t.d5, t.d6, t.d7, t.d8, t.d9, t.d10, t.d11,
                                          t.d12, t.d13, t.d14, t.d15, t.d16, t.d17, t.d18, t.d19, t.d20, t.d21,
                                          t.d22, t.d23, t.d24, t.d25, t.d26, t.d27, t.d28, t.d29, t.d30, t.d31])
                            with ordinality as c(h, d)
         where t.i_type in (7777, 7778)
    ), worked as (
        select f.id_p as w_id, f.id_o as i_type, f.i_night as night, extract(month from f.d_date)::integer as month,
               extract(year from f.d_date)::integer as year, extract(day from f.d_date)::integer as day,
               sum(f.cnt) as hours
          from accounts_dep.fatigue f where f.id_o in (7777, 7778) group by 1, 2, 3, 4, 5, 6
    )
    select 'часы повременного табеля не равны записям',
           format('работник %s, вид %s, ночь %s, %s.%s.%s: в табеле %s, по записям %s',
                  coalesce(c.w_id, w.w_id), coalesce(c.i_type, w.i_type), coalesce(c.night, w.night),
                  coalesce(c.day, w.day), coalesce(c.month, w.month), coalesce(c.year, w.year),
                  coalesce(c.hours, 0), coalesce(w.hours, 0))
      from cells c
      full join worked w on w.w_id = c.w_id and w.i_type = c.i_type and w.night = c.night and w.month = c.month
                        and w.year = c.year and w.day = c.day
     where coalesce(c.hours, 0) <> coalesce(w.hours, 0))

    union all
    -- Each route operation has done what its work records say.
    select 'операция маршрута не равна записям',
           format('строка заявки %s, операция %s: сделано %s, по записям %s', t.app_spec_id, t.operation_id,
                  t.done, coalesce(w.done, 0))
      from mnf_proc_tech.tp_operation t
      left join (select s.id_doc_item, s.o_id, sum(s.kol_vo) as done from accounts_dep.smena s
                  group by s.id_doc_item, s.o_id) w on w.id_doc_item = t.app_spec_id and w.o_id = t.operation_id
     where round(t.done - coalesce(w.done, 0), 6) <> 0
       and (select count(*) from mnf_proc_tech.tp_operation o
             where o.app_spec_id = t.app_spec_id and o.operation_id = t.operation_id) = 1

    union all
    -- A line in production or made counts what its first open operation has
    -- done, or once all are done what its last one did.
    select 'счётчик строки заявки не равен маршруту',
           format('строка заявки %s: сделано %s, по маршруту %s', a.id, a.done, r.done)
      from mnf_app.app_spec a
      cross join lateral (
          select coalesce((select t.done from mnf_proc_tech.tp_operation t
                            where t.app_spec_id = a.id and t.cnt > t.done order by t.orderby, t.id limit 1),
                          (select t.done from mnf_proc_tech.tp_operation t
                            where t.app_spec_id = a.id order by t.orderby desc, t.id desc limit 1)) as done
      ) r
     where a.state in (2, 3) and r.done is not null and round(a.done - r.done, 6) <> 0

    union all
    -- The shipping ledger has placed what its shipment lines hold.
    select 'отгрузка по заявке не равна строкам отгрузки',
           format('заявка %s, позиция %s, цвет %s: в учёте %s, в документах %s', l.id_app_doc, l.id_ii, l.id_ral,
                  l.shipped, coalesce(o.cnt, 0))
      from mnf_app.app_spec_ship l
      left join (select so.id_app_doc, so.id_gds, so.id_ral, sum(so.cnt_gds) as cnt
                   from stk_stocks.spec_out so
                  where coalesce(so.id_app_spec, 0) = 0 and coalesce(so.id_app_doc, 0) <> 0
                  group by 1, 2, 3) o
             on o.id_app_doc = l.id_app_doc and o.id_gds = l.id_ii and o.id_ral = l.id_ral
     where round(l.shipped - coalesce(o.cnt, 0), 6) <> 0

    union all
    -- A made line is received into the finished-goods store once, and marked so.
    select 'строка заявки оприходована не один раз',
           format('строка заявки %s: строк прихода %s, отметка %s', a.id, r.n, a.accept_stock)
      from mnf_app.app_spec a
      join (select si.id_app_spec, count(*) as n from stk_stocks.spec_in si
             where coalesce(si.id_app_spec, 0) <> 0 group by 1) r on r.id_app_spec = a.id
     where r.n <> 1 or a.accept_stock <> 2

    union all
    -- A bought line is accepted once: its purchase line is marked accepted.
    select 'принятая строка прихода не отмечена в заявке на закупку',
           format('строка прихода %s, строка закупки %s', si.id, si.id_purchase_spec)
      from stk_stocks.spec_in si
      join stk_purchase.purchase_spec ps on ps.id = si.id_purchase_spec
     where si.accept and not ps.accept

    union all
    -- A made line keeps no reserve: what was reserved for it in a warehouse
    -- (its issue lines not on a document) was all taken from the reserve by
    -- the write-offs of its work records.
    (with reserved as (
        select so.id_app_spec as line, so.id_stock, so.id_gds as id_ii, sum(so.cnt_gds) as cnt
          from stk_stocks.spec_out so
         where coalesce(so.id_stock_out, 0) = 0 and coalesce(so.id_app_spec, 0) <> 0
         group by 1, 2, 3
    ), taken as (
        select sm.id_doc_item as line, st.id_stock, st.id_ii, sum(w.reserve) as cnt
          from accounts_dep.smena_write_off w
          join accounts_dep.smena sm on sm.id = w.id_smena
          join stk_stocks.stock st on st.id = w.id_stock_row
         group by 1, 2, 3
    )
    select 'резерв остался на готовой строке заявки',
           format('строка заявки %s, склад %s, позиция %s: зарезервировано %s, списано из резерва %s',
                  a.id, r.id_stock, r.id_ii, r.cnt, coalesce(t.cnt, 0))
      from mnf_app.app_spec a
      join reserved r on r.line = a.id
      left join taken t on t.line = r.line and t.id_stock = r.id_stock and t.id_ii = r.id_ii
     where a.state >= 3 and round(r.cnt - coalesce(t.cnt, 0), 6) <> 0)

    union all
    -- A shipped request has shipped, product by product and colour by colour,
    -- what it ordered: no more, no less.
    select 'отгруженная заявка отгружена не полностью',
           format('заявка %s, позиция %s, цвет %s: заказано %s, отгружено %s', o.id_app_doc, o.id_ii, o.id_ral,
                  o.cnt, coalesce(s.cnt, 0))
      from (select a.id_app_doc, a.id_ii, a.id_ral, sum(a.cnt) as cnt
              from mnf_app.app_spec a join mnf_app.app_doc d on d.id = a.id_app_doc
             where d.state = 1 group by 1, 2, 3) o
      left join (select so.id_app_doc, so.id_gds, so.id_ral, sum(so.cnt_gds) as cnt
                   from stk_stocks.spec_out so
                  where so.so_state = 1 and coalesce(so.id_app_spec, 0) = 0 and coalesce(so.id_stock_out, 0) <> 0
                  group by 1, 2, 3) s
             on s.id_app_doc = o.id_app_doc and s.id_gds = o.id_ii and s.id_ral = o.id_ral
     where round(o.cnt - coalesce(s.cnt, 0), 6) <> 0
$$;
