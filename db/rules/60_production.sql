-- Production: reservation of material and paint, supply requests for what is
-- missing, work records that drive a request line along its route, write-off
-- of material, brigades, and the shop-floor request list.
-- Locks: the one lock order written at the top of 00_common.sql.

create or replace function accounts_dep.smena_drop_gds_use() returns trigger
language plpgsql as $$
begin
    if tg_op = 'TRUNCATE' then
        truncate table accounts_dep.smena_gds_use;
        return null;
    end if;
    delete from accounts_dep.smena_gds_use where id_smena = old.id;
    return old;
end $$;
create or replace trigger smena_gds_use_follow after delete on accounts_dep.smena
    for each row execute function accounts_dep.smena_drop_gds_use();
create or replace trigger smena_gds_use_follow_truncate after truncate on accounts_dep.smena
    for each statement execute function accounts_dep.smena_drop_gds_use();
-- The material (or paint) p_cnt products take at p_per a piece, to the
-- fourth decimal.  Reservations, write-offs, supply requests and the lists
-- all compute a need with this one expression, so what is reserved for a
-- line is exactly what its work takes off again.
create or replace function mnf_app.material_need(p_per numeric, p_cnt numeric)
returns t_money language sql immutable as $$
    select (p_per * p_cnt)::t_money;
$$;
-- What is missing of need p_need when p_free is free, to the fourth decimal,
-- ties to even: 0.00004 and 0.00005 are nothing, 0.00006 is 0.0001.  Above 0
-- only when something is short.  The lists show it and the supply requests
-- are made for it, so a screen asks for a request exactly when the server
-- would make one.
create or replace function mnf_app.shortage(p_need numeric, p_free numeric)
returns numeric language sql immutable as $$
    select case when abs(x - trunc(x)) = 0.5
                then (trunc(x) + case when mod(trunc(x), 2) = 0 then 0 else sign(x) end) / 10000
                else round(x) / 10000 end
      from (select (coalesce(p_need, 0) - coalesce(p_free, 0)) * 10000 as x) d;
$$;
-- Reserves material (and paint) for p_cnt products of request line
-- p_id_app_spec from the chosen warehouses.  When fewer products are taken
-- than the line still has to make, the line is split and the new line gets
-- the reservation.  Returns the reserved line.
create or replace function stk_stocks.reserve(p_id_app_spec numeric, p_cnt numeric, p_id_stock numeric, p_id_ral_stock numeric)
returns integer language plpgsql as $$
declare
    line      mnf_app.app_spec%rowtype;
    per_gds   numeric;
    per_ral   numeric;
    need_gds  numeric;
    need_ral  numeric;
    gds_row   stk_stocks.stock%rowtype;
    ral_row   stk_stocks.stock%rowtype;
    gds_id    integer;
    ral_id    integer;
    target    integer;
begin
    if p_cnt is null or p_id_stock is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if p_cnt <= 0 then
        raise exception 'Поле «Кол-во изделий»: число должно быть больше нуля' using errcode = 'check_violation';
    end if;
    -- The request before its line, as the supply request takes them: the
    -- split's new line refers to the request, so taking the line first
    -- would meet a supply request of the same line the other way round.
    perform 1 from mnf_app.app_doc
     where id = (select id_app_doc from mnf_app.app_spec where id = p_id_app_spec) for update;
    select * into line from mnf_app.app_spec where id = p_id_app_spec for update;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if line.accept then
        raise exception 'Позиция уже в работе!';
    end if;
    if line.id_ral >= 1 and p_id_ral_stock is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if line.cnt - line.done < p_cnt then
        raise exception 'Указано избыточное кол-во изделий!';
    end if;
    select ii.massa, ii.ral_cons into per_gds, per_ral
      from cmn_inventory_items.inventory_items ii where ii.id = line.id_ii;
    need_gds := mnf_app.material_need(per_gds, p_cnt);
    need_ral := mnf_app.material_need(coalesce(per_ral, 0), p_cnt);

    -- The warehouse's row of the material (its unpainted one first), and of the paint.
    select s.id into gds_id from stk_stocks.stock s
      where s.id_stock = p_id_stock and s.id_ii = line.id_gds order by (s.id_ral <> 0), s.id limit 1;
    if line.id_ral >= 1 then
        select s.id into ral_id from stk_stocks.stock s
          where s.id_stock = p_id_ral_stock and s.id_ii = line.id_ral order by s.id limit 1;
    end if;
    perform 1 from stk_stocks.stock s where s.id in (gds_id, ral_id) order by s.id for update;
    select * into gds_row from stk_stocks.stock where id = gds_id;
    -- A need above the free balance by less than half a hundredth is no shortage.
    if gds_id is null or round(need_gds - (gds_row.count - gds_row.reserve), 2) > 0 then
        raise exception 'Недостаточно ТМЦ!';
    end if;
    if line.id_ral >= 1 then
        select * into ral_row from stk_stocks.stock where id = ral_id;
        if ral_id is null or ral_row.count - ral_row.reserve < need_ral then
            raise exception 'Недостаточно краски!';
        end if;
    end if;
    if not exists (select 1 from mnf_proc_tech.proc_tech pt where pt.id_inventory_items = line.id_ii) then
        raise exception 'Техпроцесс не найден!';
    end if;

    if p_cnt = line.cnt - line.done then
        target := line.id;
    else
        target := mnf_app.ins_app_spec(line.id_ii, p_cnt, line.id_app_doc, line.id_ral, line.id_gds,
                                       line.price, line.cost_price);
        update mnf_app.app_spec set cnt = cnt - p_cnt where id = line.id;
    end if;

    insert into stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec, id_stock)
    values (line.id_gds, 0, need_gds, gds_row.price, now()::t_datetime, false, line.id_app_doc, target, p_id_stock);
    update mnf_app.app_spec set accept = true, state = 1 where id = target;
    update stk_stocks.stock set reserve = reserve + need_gds where id = gds_id;
    if line.id_ral >= 1 then
        insert into stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec, id_stock)
        values (line.id_ral, 0, need_ral, ral_row.price, now()::t_datetime, false, line.id_app_doc, target, p_id_ral_stock);
        update stk_stocks.stock set reserve = reserve + need_ral where id = ral_id;
    end if;
    return target;
end $$;
-- Current production and reservation: the request lines with what they need
-- and what the warehouses hold free, the requests that bring a missing
-- quantity, and the reservation of extra material when more is made than a
-- line asked for.

-- One row per request line.  The material is the one of the product's first
-- process.  Free stock is count - reserve summed over the item's stock rows,
-- every row once: two warehouses with 50 free each hold 100.  gds_short and
-- ral_short are what a supply request for the line would be made for (0 when
-- nothing is short; a line without a colour needs no paint).
create or replace view mnf_app.v_app_spec as
select as1.id,
       case when exists (select 1 from mnf_app.app_doc a where a.id_app_spec = as1.id) then 'В работе' else '' end as id_ad,
       case when exists (select 1 from stk_purchase.purchase_spec p where p.id_app_spec = as1.id) then 'В закупке' else '' end as id_ps,
       as1.cnt - as1.done as cnt_done,
       as1.cnt as sum_all,
       as1.cnt, as1.done, as1.id_ii, as1.price, as1.id_app_doc, as1.job_price, as1.gds_price, as1.cost_price,
       as1.id_ral, as1.accept, as1.accept_stock, as1.state,
       ii.marka as ii_s_caption,
       m.s_identification as msm_s_caption,
       ii.ral_cons,
       need.ral as ral_need,
       ii2.marka as ral_s_caption,
       need.gds as gds_need,
       g.marka as gds_s_caption, g.id as id_gds, g.id_type as id_type_gds,
       case when ad.id_app_doc = 0 then null else ad.id_app_doc end as ad_id_app_doc,
       ad.d_mnf, ad.d_out, ad.id_jur_person, ad.id_person, ad.id_app_spec,
       free_gds.qty as stk_gds,
       free_ral.qty as stk_ral,
       case when as1.accept then 'Да' else 'Нет' end as yesno,
       (ii.massa)::t_money as massa_1gds,
       case when as1.accept_stock = 2 then 'Да' else 'Нет' end as yesno_stk,
       case as1.state when 0 then 'Оформление' when 1 then 'Склад' when 2 then 'Пр-во' when 3 then 'Готово'
                      when 4 then 'Отгрузка' when 5 then 'Отгружено' else '' end as s_state,
       greatest(mnf_app.shortage(need.gds, free_gds.qty), 0) as gds_short,
       case when as1.id_ral = 0 then 0 else greatest(mnf_app.shortage(need.ral, free_ral.qty), 0) end as ral_short
  from mnf_app.app_spec as1
  join cmn_inventory_items.inventory_items ii on ii.id = as1.id_ii
  join cmn_msm.msm m on m.id = ii.id_msm
  join lateral (select pt.id_gds from mnf_proc_tech.proc_tech pt
                 where pt.id_inventory_items = ii.id order by pt.id limit 1) pt on true
  join cmn_inventory_items.inventory_items g on g.id = pt.id_gds
  cross join lateral (select mnf_app.material_need(ii.massa, as1.cnt) as gds,
                             mnf_app.material_need(ii.ral_cons, as1.cnt) as ral) need
  cross join lateral (select coalesce(sum(s.count - s.reserve), 0) as qty from stk_stocks.stock s
                       where s.id_ii = g.id) free_gds
  cross join lateral (select coalesce(sum(s.count - s.reserve), 0) as qty from stk_stocks.stock s
                       where as1.id_ral <> 0 and s.id_ii = as1.id_ral) free_ral
  left join mnf_app.app_doc ad on ad.id = as1.id_app_doc
  left join cmn_inventory_items.inventory_items ii2 on ii2.id = as1.id_ral;
-- Creates what brings the missing quantity of request line p_id_app_spec:
-- kind 0 a blank-production request (the material is made in the plant) or
-- a purchase line for bought material, kind 1 a purchase line for its paint.
-- The request and then the line are locked first and everything is decided
-- from the rows read under that lock.  Result:
--   0 nothing is short;  1 blank request made;  2 material purchase made;
--   3 paint purchase made;  10 blank request already there;
--   11 material purchase already there;  12 paint purchase already there;
--   13 no process to make the blank by;  14 the line is reserved already;
--   15 the line is gone.
-- With p_mark_line the line goes to "Склад" when something was made for it.
-- Purchases collect in the open automatic request of the item; with
-- p_line_request (the shop floor's way) they go into a request of the line's
-- own instead, whose header names the production request and the line.
create or replace function mnf_app.create_supply_request(p_id_app_spec numeric, p_kind integer,
                                              p_mark_line boolean default true,
                                              p_line_request boolean default false)
returns integer language plpgsql as $$
declare
    line     mnf_app.app_spec%rowtype;
    hdr      mnf_app.app_doc%rowtype;
    item     cmn_inventory_items.inventory_items%rowtype;
    gds      cmn_inventory_items.inventory_items%rowtype;
    mat      numeric;
    buy      numeric;
    short    numeric;
    blank_of numeric;
    new_doc  integer;
    pdoc     integer;
begin
    select * into hdr from mnf_app.app_doc
     where id = (select id_app_doc from mnf_app.app_spec where id = p_id_app_spec) for update;
    select * into line from mnf_app.app_spec where id = p_id_app_spec for update;
    if not found then
        return 15;
    end if;
    if line.accept then
        return 14;
    end if;
    select * into item from cmn_inventory_items.inventory_items where id = line.id_ii;
    select pt.id_gds into mat from mnf_proc_tech.proc_tech pt
     where pt.id_inventory_items = line.id_ii order by pt.id limit 1;
    select * into gds from cmn_inventory_items.inventory_items where id = mat;

    if p_kind = 0 then
        short := mnf_app.shortage(mnf_app.material_need(item.massa, line.cnt), stk_stocks.free_of(mat));
        if short <= 0 then
            return 0;
        end if;
        if gds.id_type <> 0 then
            if exists (select 1 from mnf_app.app_doc a where a.id_app_spec = line.id) then
                return 10;
            end if;
            select pt.id_gds into blank_of from mnf_proc_tech.proc_tech pt
             where pt.id_inventory_items = mat order by pt.id limit 1;
            if not found then
                return 13;
            end if;
            insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out, id_app_doc, id_app_spec)
            values (hdr.id_jur_person, hdr.id_person, hdr.d_mnf, hdr.d_out, line.id_app_doc, line.id)
            returning id into new_doc;
            insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price, master_id)
            values (mat, short, new_doc, 0, blank_of, line.price, coalesce(gds.cost_price, 0), -1);
            if p_mark_line then
                update mnf_app.app_spec set state = 1 where id = line.id;
            end if;
            return 1;
        end if;
        buy := mat;
    else
        if line.id_ral = 0 then
            return 0;
        end if;
        short := mnf_app.shortage(mnf_app.material_need(item.ral_cons, line.cnt), stk_stocks.free_of(line.id_ral));
        if short <= 0 then
            return 0;
        end if;
        buy := line.id_ral;
    end if;

    if exists (select 1 from stk_purchase.purchase_spec ps
                where ps.id_app_spec = line.id and ps.id_gds = buy) then
        return case when p_kind = 0 then 11 else 12 end;
    end if;
    if p_line_request then
        pdoc := stk_purchase.line_request(line.id, line.id_app_doc, hdr.id_person, hdr.d_mnf);
    else
        pdoc := stk_purchase.open_auto_doc(buy, hdr.id_person, hdr.d_mnf);
    end if;
    insert into stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc, cnt_need, id_app_spec)
    values (buy, short, pdoc, short, line.id);
    if p_kind = 0 and p_mark_line then
        update mnf_app.app_spec set state = 1 where id = line.id;
    end if;
    return case when p_kind = 0 then 2 else 3 end;
end $$;
-- What is reserved (and issued) of item p_id_ii for request line p_line:
-- its material lines of that item.
create or replace function stk_stocks.reserved_for(p_line numeric, p_id_ii numeric)
returns numeric language sql stable as $$
    select coalesce(sum(so.cnt_gds), 0) from stk_stocks.spec_out so
     where so.id_app_spec = p_line and so.id_gds = p_id_ii and so.id_stock_out = 0;
$$;
-- What a work record on route operation p_op (a mnf_proc_tech.tp_operation)
-- writes off, and how much of it a piece takes: the material of the
-- operation's process at the route's first operation, the line's paint at a
-- painting one (the type compared trimmed and in upper case); 0 for an item
-- it does not take.  The save writes off by it, and pieces beyond the line
-- are reserved by it, so nothing is reserved that no record takes.
create or replace function accounts_dep.operation_takes(p_op integer)
returns table(id_gds numeric, per_gds numeric, id_ral numeric, per_ral numeric)
language sql stable as $$
    select case when t.orderby = (select min(f.orderby) from mnf_proc_tech.tp_operation f
                                   where f.app_spec_id = t.app_spec_id)
                 and coalesce(pt.id_gds, 0) > 0 then pt.id_gds else 0 end,
           coalesce(ii.massa, 0),
           case when upper(trim(coalesce(ot.s_caption, ''))) = 'ПОКРАСКА' and a.id_ral > 0 then a.id_ral else 0 end,
           coalesce(ii.ral_cons, 0)
      from mnf_proc_tech.tp_operation t
      join mnf_app.app_spec a on a.id = t.app_spec_id
      left join mnf_proc_tech.proc_tech pt on pt.id = t.tp_id
      left join cmn_inventory_items.inventory_items ii on ii.id = coalesce(pt.id_inventory_items, a.id_ii)
      left join mnf_operation.operation o on o.id = t.operation_id
      left join mnf_operation.operation_type ot on ot.id = o.id_type
     where t.id = p_op;
$$;
-- The stock row of item p_id_ii a line takes from warehouse p_id_stock: its
-- unpainted one first.
create or replace function stk_stocks.warehouse_row(p_id_stock numeric, p_id_ii numeric)
returns integer language sql stable as $$
    select s.id from stk_stocks.stock s where s.id_stock = p_id_stock and s.id_ii = p_id_ii
     order by (s.id_ral <> 0), s.id limit 1;
$$;
-- The stock row pieces beyond line p_line take item p_id_ii from: the row
-- the line takes it from, or, when the line has no material line of the
-- item, the row of the warehouse that holds most of it free.
create or replace function stk_stocks.excess_row(p_line integer, p_id_ii numeric)
returns integer language sql stable as $$
    select coalesce(accounts_dep.line_stock_row(p_line, p_id_ii),
                    stk_stocks.warehouse_row((select s.id_stock from stk_stocks.stock s where s.id_ii = p_id_ii
                                               order by (s.id_ral <> 0), s.count - s.reserve desc, s.id limit 1),
                                             p_id_ii));
$$;
-- When route operation p_op of line p_line has done p_done pieces, more
-- than the line asked for, what its records write off beyond the line's
-- reservation is reserved and marked issued: of each item the operation
-- takes (accounts_dep.operation_takes), the need of p_done pieces less what
-- is reserved for the line already, on the stock row of stk_stocks.excess_row.
-- An item the operation does not take is not reserved, its free stock not
-- asked for.  The caller holds the line and the operation.  Result: 1 done
-- (or nothing to reserve), -1 material short, -2 paint short; nothing is
-- reserved unless both suffice.
create or replace function stk_stocks.reserve_for_operation(p_line integer, p_op integer, p_done numeric)
returns integer language plpgsql as $$
declare
    line     mnf_app.app_spec%rowtype;
    takes    record;
    need_gds numeric := 0;
    need_ral numeric := 0;
    gds_id   integer;
    ral_id   integer;
    gds_row  stk_stocks.stock%rowtype;
    ral_row  stk_stocks.stock%rowtype;
begin
    select * into line from mnf_app.app_spec where id = p_line;
    select * into takes from accounts_dep.operation_takes(p_op);
    if coalesce(takes.id_gds, 0) > 0 then
        need_gds := greatest(mnf_app.material_need(takes.per_gds, p_done)
                             - stk_stocks.reserved_for(line.id, takes.id_gds), 0);
    end if;
    if coalesce(takes.id_ral, 0) > 0 then
        need_ral := greatest(mnf_app.material_need(takes.per_ral, p_done)
                             - stk_stocks.reserved_for(line.id, takes.id_ral), 0);
    end if;
    if need_gds > 0 then
        gds_id := stk_stocks.excess_row(line.id, takes.id_gds);
    end if;
    if need_ral > 0 then
        ral_id := stk_stocks.excess_row(line.id, takes.id_ral);
    end if;
    perform 1 from stk_stocks.stock s where s.id in (gds_id, ral_id) order by s.id for update;
    if need_gds > 0 then
        select * into gds_row from stk_stocks.stock where id = gds_id;
        if gds_id is null or mnf_app.shortage(need_gds, gds_row.count - gds_row.reserve) > 0 then
            return -1;
        end if;
    end if;
    if need_ral > 0 then
        select * into ral_row from stk_stocks.stock where id = ral_id;
        if ral_id is null or mnf_app.shortage(need_ral, ral_row.count - ral_row.reserve) > 0 then
            return -2;
        end if;
    end if;

    if need_gds > 0 then
        insert into stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc,
                                        id_app_spec, id_stock)
        values (takes.id_gds, 0, need_gds, gds_row.price, now()::t_datetime, true, line.id_app_doc, line.id,
                gds_row.id_stock);
        update stk_stocks.stock set reserve = reserve + need_gds where id = gds_id;
    end if;
    if need_ral > 0 then
        insert into stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc,
                                        id_app_spec, id_stock)
        values (takes.id_ral, 0, need_ral, ral_row.price, now()::t_datetime, true, line.id_app_doc, line.id,
                ral_row.id_stock);
        update stk_stocks.stock set reserve = reserve + need_ral where id = ral_id;
    end if;
    return 1;
end $$;
-- When a master records more pieces than line p_id_app_spec still has to
-- make (p_excess pieces beyond it), what the record's operation, the first
-- open one of the route, writes off for them is reserved and marked issued
-- (stk_stocks.reserve_for_operation).  The save of a record with extra
-- pieces does this itself; a reservation made here first is counted there.
-- The line itself is left as it is.  Result: 1 done, -1 material short,
-- -2 paint short.
create or replace function stk_stocks.reserve_excess(p_id_app_spec numeric, p_excess numeric)
returns integer language plpgsql as $$
declare
    line mnf_app.app_spec%rowtype;
    op   mnf_proc_tech.tp_operation%rowtype;
begin
    select * into line from mnf_app.app_spec where id = p_id_app_spec for update;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if p_excess is null or p_excess <= 0 then
        return 1;
    end if;
    select * into op from mnf_proc_tech.tp_operation t
     where t.app_spec_id = line.id and t.cnt > t.done order by t.orderby, t.id limit 1 for update;
    if not found then
        return 1;
    end if;
    return stk_stocks.reserve_for_operation(line.id, op.id, op.done + line.cnt - line.done + p_excess);
end $$;
-- Gives back what line p_line holds reserved beyond what its work takes,
-- when records go (a delete, the line's work cleared): of each item, the
-- line's own reservation (its first material line of the item) stays, and
-- what was reserved later for pieces beyond the line stays only as far as
-- the operation that takes the item (accounts_dep.operation_takes) has still
-- done more than that: the latest of those lines go first.  The caller holds
-- the line, its material lines and their stock rows.
create or replace function stk_stocks.release_excess(p_line integer)
returns void language plpgsql as $$
declare
    it    record;
    so    record;
    keep  numeric;
    done  numeric;
    per   numeric;
    extra numeric;
    part  numeric;
begin
    for it in select x.id_gds, min(x.id) as first_id, sum(x.cnt_gds) as reserved
                from stk_stocks.spec_out x where x.id_app_spec = p_line and x.id_stock_out = 0
               group by x.id_gds having count(*) > 1 order by x.id_gds loop
        select x.cnt_gds into keep from stk_stocks.spec_out x where x.id = it.first_id;
        select max(t.done), max(case when k.id_gds = it.id_gds then k.per_gds else k.per_ral end) into done, per
          from mnf_proc_tech.tp_operation t cross join lateral accounts_dep.operation_takes(t.id) k
         where t.app_spec_id = p_line and it.id_gds in (k.id_gds, k.id_ral);
        extra := round(it.reserved - greatest(keep, coalesce(mnf_app.material_need(per, done), 0)), 6);
        for so in select x.id, x.id_stock, x.cnt_gds from stk_stocks.spec_out x
                   where x.id_app_spec = p_line and x.id_stock_out = 0 and x.id_gds = it.id_gds
                     and x.id <> it.first_id order by x.id desc loop
            exit when extra <= 0;
            part := least(so.cnt_gds, extra);
            if part = so.cnt_gds then
                delete from stk_stocks.spec_out where id = so.id;
            else
                update stk_stocks.spec_out set cnt_gds = cnt_gds - part where id = so.id;
            end if;
            update stk_stocks.stock set reserve = reserve - part
             where id = stk_stocks.warehouse_row(so.id_stock, it.id_gds);
            extra := extra - part;
        end loop;
    end loop;
end $$;
create or replace function accounts_dep.smena_drop_write_off() returns trigger
language plpgsql as $$
begin
    if tg_op = 'TRUNCATE' then
        truncate table accounts_dep.smena_write_off;
        return null;
    end if;
    delete from accounts_dep.smena_write_off where id_smena = old.id;
    delete from accounts_dep.person_temp where id_smena = old.id;
    return old;
end $$;
create or replace trigger smena_write_off_follow after delete on accounts_dep.smena
    for each row execute function accounts_dep.smena_drop_write_off();
create or replace trigger smena_write_off_follow_truncate after truncate on accounts_dep.smena
    for each statement execute function accounts_dep.smena_drop_write_off();
-- The line's progress from its route: its counter is what the first open
-- operation has done (every operation starts from nothing), or what the last
-- one did once all are done.  A line whose operations are all done is
-- "Готово"; one whose last operation opens again goes back to "Пр-во" and
-- loses a finished-goods mark it had.
create or replace function mnf_app.line_progress(p_line integer)
returns void language plpgsql as $$
declare
    open_done numeric;
    last_done numeric;
begin
    select t.done into open_done from mnf_proc_tech.tp_operation t
     where t.app_spec_id = p_line and t.cnt > t.done order by t.orderby, t.id limit 1;
    if found then
        update mnf_app.app_spec
           set done = open_done,
               state = case when state = 3 then 2 else state end,
               job_price = case when state = 3 and accept_stock = 1 then 0 else job_price end,
               accept_stock = case when state = 3 and accept_stock = 1 then 0 else accept_stock end
         where id = p_line;
    else
        select t.done into last_done from mnf_proc_tech.tp_operation t
         where t.app_spec_id = p_line order by t.orderby desc, t.id desc limit 1;
        update mnf_app.app_spec
           set done = coalesce(last_done, done),
               state = case when state = 2 then 3 else state end
         where id = p_line;
    end if;
end $$;
-- Takes p_cnt of stock row p_row (locked by the caller) for work record
-- p_smena and keeps what was taken.
create or replace function accounts_dep.write_off(p_smena integer, p_row integer, p_cnt numeric)
returns void language plpgsql as $$
declare
    s      stk_stocks.stock%rowtype;
    from_reserve numeric;
begin
    select * into s from stk_stocks.stock where id = p_row;
    -- The store never goes below nothing; the master reads what is short where.
    if round(s.count - p_cnt, 6) < 0 then
        raise exception 'Недостаточно ТМЦ на складе «%»: «%» нужно %, на складе %.',
            coalesce((select trim(d.s_caption) from cmn_department.department d where d.id = s.id_stock),
                     s.id_stock::text),
            (select trim(ii.marka) from cmn_inventory_items.inventory_items ii where ii.id = s.id_ii),
            trim_scale(round(p_cnt, 4)), trim_scale(round(s.count, 4));
    end if;
    from_reserve := least(greatest(s.reserve, 0), p_cnt);
    update stk_stocks.stock set count = count - p_cnt, reserve = reserve - from_reserve where id = p_row;
    insert into accounts_dep.smena_write_off(id_smena, id_stock_row, cnt, reserve)
    values (p_smena, p_row, p_cnt, from_reserve);
end $$;
-- The stock row a line takes item p_id_ii from: the warehouse of the line's
-- first issue line of that item, its row of the item (unpainted first).
create or replace function accounts_dep.line_stock_row(p_line integer, p_id_ii numeric)
returns integer language sql stable as $$
    select s.id from stk_stocks.stock s
     where s.id_ii = p_id_ii
       and s.id_stock = (select so.id_stock from stk_stocks.spec_out so
                          where so.id_gds = p_id_ii and so.id_app_spec = p_line order by so.id limit 1)
     order by (s.id_ral <> 0), s.id limit 1;
$$;
-- What a new work record on operation p_op of line p_line takes of item
-- p_id_ii when the operation has done p_done pieces with it: the need of
-- those pieces less what the line's records of that operation took of the
-- item already.  However the pieces are split among records, the records of
-- a finished operation have taken the need of the whole line, which is what
-- its reservation holds.
create or replace function accounts_dep.work_take(p_line integer, p_op integer, p_id_ii numeric, p_per numeric,
                                       p_done numeric)
returns numeric language sql stable as $$
    select greatest(mnf_app.material_need(p_per, p_done) - coalesce((
        select sum(w.cnt) from accounts_dep.smena_write_off w
          join accounts_dep.smena r on r.id = w.id_smena
          join stk_stocks.stock s on s.id = w.id_stock_row
         where r.id_doc_item = p_line and r.o_id = p_op and s.id_ii = p_id_ii), 0), 0);
$$;
-- Saves a new work record of p_kol_vo pieces of request line p_line, made by
-- worker p_w_id on p_data in shift p_smena, on the first open operation of
-- the line's route, with the operation's rate.  Adds the pieces to the
-- operation and the line, closes the line at its last operation, writes off
-- what the operation takes (accounts_dep.operation_takes: the material at
-- the route's first operation, the paint at a painting one), and puts the
-- worker's hours into the timesheet.  More pieces than the operation still
-- needs only when p_excess, and only while no other line of the product is
-- in production: what the operation writes off for them beyond the line's
-- reservation is reserved here first (stk_stocks.reserve_for_operation).
-- p_op, when given, is the route operation the master saw as the first open
-- one: if it was completed meanwhile the record is refused rather than
-- booked on the next one.  Returns the record's id.
create or replace function accounts_dep.save_work(p_line integer, p_w_id integer, p_data date, p_smena integer,
                                       p_kol_vo numeric, p_brak integer, p_time integer, p_excess boolean,
                                       p_op integer default 0)
returns integer language plpgsql as $$
declare
    line      mnf_app.app_spec%rowtype;
    op        mnf_proc_tech.tp_operation%rowtype;
    oper      mnf_operation.operation%rowtype;
    pt        mnf_proc_tech.proc_tech%rowtype;
    takes     record;
    excess    boolean;
    rec       integer;
    gds_need  numeric := 0;
    ral_need  numeric := 0;
    gds_row   integer;
    ral_row   integer;
begin
    if p_w_id is null or p_w_id <= 0 or p_data is null or p_smena is null or p_smena not between 1 and 4
       or p_kol_vo is null or p_brak is null or p_time is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if p_kol_vo <= 0 then
        raise exception 'Кол-во должно быть больше 0!';
    end if;
    if p_brak < 0 or p_time < 0 then
        raise exception 'Брак и время не могут быть меньше 0!';
    end if;
    if p_brak > p_kol_vo then
        raise exception 'Брак не может быть больше кол-ва!';
    end if;
    if p_time > 24 then
        raise exception 'Время не может быть больше 24 часов!';
    end if;

    -- With extra pieces the product's other lines in production decide too:
    -- they are locked with the line, by id.
    perform 1 from mnf_app.app_spec a
     where a.id = p_line
        or (coalesce(p_excess, false) and a.state = 2
            and a.id_ii = (select l.id_ii from mnf_app.app_spec l where l.id = p_line))
     order by a.id for update;
    select * into line from mnf_app.app_spec where id = p_line;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if line.state <> 2 then
        raise exception 'Строка заявки уже не в производстве!';
    end if;
    select * into op from mnf_proc_tech.tp_operation t
     where t.app_spec_id = line.id and t.cnt > t.done order by t.orderby, t.id limit 1 for update;
    if not found then
        raise exception 'Нет операций!';
    end if;
    if coalesce(p_op, 0) > 0 and op.id <> p_op then
        raise exception 'Операция «%» уже выполнена другим пользователем! Выберите строку заново.',
            (select trim(ot.s_caption) from mnf_proc_tech.tp_operation t
               join mnf_operation.operation o on o.id = t.operation_id
               join mnf_operation.operation_type ot on ot.id = o.id_type where t.id = p_op);
    end if;
    excess := p_kol_vo > op.cnt - op.done;
    if excess and not coalesce(p_excess, false) then
        raise exception 'Указано больше требуемого кол-ва изделий! Осталось сделать: %.', trim_scale(op.cnt - op.done);
    end if;
    if excess and exists (select 1 from mnf_app.app_spec a
                           where a.id_ii = line.id_ii and a.state = 2 and a.id <> line.id) then
        raise exception 'Указано кол-во изделий больше требуемого и есть невыполненные заявки. Необходимо выполнить все заявки.';
    end if;
    select * into oper from mnf_operation.operation where id = op.operation_id;
    select * into pt from mnf_proc_tech.proc_tech where id = op.tp_id;
    select * into takes from accounts_dep.operation_takes(op.id);

    insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, prize,
                                   id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
    values (p_w_id, line.id_ii, op.operation_id, round(coalesce(oper.price, 0), 4), p_kol_vo, p_brak, p_data,
            p_smena, 0, p_time, now(), 'no', 0, line.id_app_doc, line.id, 0, coalesce(pt.id_gds, 0), 0)
    returning id into rec;

    if takes.id_gds > 0 then
        gds_need := accounts_dep.work_take(line.id, op.operation_id, takes.id_gds, takes.per_gds, op.done + p_kol_vo);
        if gds_need > 0 then
            gds_row := case when excess then stk_stocks.excess_row(line.id, takes.id_gds)
                            else accounts_dep.line_stock_row(line.id, takes.id_gds) end;
            if gds_row is null then
                raise exception 'Материал строки заявки не найден на складе: «%»!',
                    (select ii.marka from cmn_inventory_items.inventory_items ii where ii.id = takes.id_gds);
            end if;
        end if;
    end if;
    if takes.id_ral > 0 then
        ral_need := accounts_dep.work_take(line.id, op.operation_id, takes.id_ral, takes.per_ral, op.done + p_kol_vo);
        if ral_need > 0 then
            ral_row := case when excess then stk_stocks.excess_row(line.id, takes.id_ral)
                            else accounts_dep.line_stock_row(line.id, takes.id_ral) end;
            if ral_row is null then
                raise exception 'Краска строки заявки не найдена на складе: «%»!',
                    (select ii.marka from cmn_inventory_items.inventory_items ii where ii.id = takes.id_ral);
            end if;
        end if;
    end if;
    perform 1 from stk_stocks.stock s where s.id in (gds_row, ral_row) order by s.id for update;
    if excess then
        case stk_stocks.reserve_for_operation(line.id, op.id, op.done + p_kol_vo)
            when -1 then raise exception 'Заготовок на складе недостаточно!';
            when -2 then raise exception 'Краски на складе недостаточно!';
            else null;
        end case;
    end if;

    update mnf_proc_tech.tp_operation set done = done + p_kol_vo where id = op.id;
    perform mnf_app.line_progress(line.id);
    if gds_row is not null then
        perform accounts_dep.write_off(rec, gds_row, gds_need);
    end if;
    if ral_row is not null then
        perform accounts_dep.write_off(rec, ral_row, ral_need);
    end if;

    perform accounts_dep.put_hours(p_w_id, 0, p_smena, p_data);
    return rec;
end $$;
-- The request line of work record p_id and the record, both locked, in the
-- order every writer keeps.  Refuses a record that is gone or accepted.
create or replace function accounts_dep.lock_work(p_id integer)
returns accounts_dep.smena language plpgsql as $$
declare
    r accounts_dep.smena%rowtype;
begin
    select * into r from accounts_dep.smena where id = p_id;
    if found then
        perform 1 from mnf_app.app_spec where id = r.id_doc_item for update;
        select * into r from accounts_dep.smena where id = p_id for update;
    end if;
    if r.id is null then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if r.ok = 'ok' then
        raise exception 'Работа уже принята! Изменение и удаление невозможны.';
    end if;
    return r;
end $$;
-- Deletes work record p_id and reverses what its save did: the pieces come
-- off its route operation, the line's progress is derived again (a finished
-- line whose last operation reopens is in production again), the material
-- and paint go back to the stock rows they came from, what was reserved for
-- pieces beyond the line that are no longer made is given back
-- (stk_stocks.release_excess), and the worker's hour cell is computed again.
create or replace function accounts_dep.delete_work(p_id integer)
returns integer language plpgsql as $$
declare
    r      accounts_dep.smena%rowtype;
    line   mnf_app.app_spec%rowtype;
    op_id  integer;
    back   integer;
    wanted integer;
begin
    -- The line and its material lines before the record, in the one order.
    select * into r from accounts_dep.smena where id = p_id;
    perform 1 from mnf_app.app_spec where id = r.id_doc_item for update;
    perform 1 from stk_stocks.spec_out so
     where so.id_app_spec = r.id_doc_item and so.id_stock_out = 0 order by so.id for update;
    r := accounts_dep.lock_work(p_id);
    select * into line from mnf_app.app_spec where id = r.id_doc_item;
    if found and line.accept_stock = 2 then
        raise exception 'Продукция строки заявки уже принята на склад! Удаление невозможно.';
    end if;
    if line.id is not null then
        select t.id into op_id from mnf_proc_tech.tp_operation t
         where t.app_spec_id = line.id and t.operation_id = r.o_id
         order by (t.done >= r.kol_vo) desc, t.orderby desc, t.id desc limit 1
           for update;
        if op_id is not null then
            update mnf_proc_tech.tp_operation set done = done - r.kol_vo where id = op_id;
        end if;
        perform mnf_app.line_progress(line.id);
    end if;

    perform 1 from stk_stocks.stock s
     where s.id in (select w.id_stock_row from accounts_dep.smena_write_off w where w.id_smena = p_id
                    union
                    select stk_stocks.warehouse_row(so.id_stock, so.id_gds) from stk_stocks.spec_out so
                     where so.id_app_spec = line.id and so.id_stock_out = 0)
     order by s.id for update;
    select count(distinct w.id_stock_row) into wanted from accounts_dep.smena_write_off w where w.id_smena = p_id;
    update stk_stocks.stock s set count = s.count + w.cnt, reserve = s.reserve + w.reserve
      from (select id_stock_row, sum(cnt) as cnt, sum(reserve) as reserve
              from accounts_dep.smena_write_off where id_smena = p_id group by id_stock_row) w
     where s.id = w.id_stock_row;
    get diagnostics back = row_count;
    if back <> wanted then
        raise exception 'Складская запись материала работы удалена! Удаление невозможно.';
    end if;
    if line.id is not null then
        perform stk_stocks.release_excess(line.id);
    end if;

    delete from accounts_dep.smena where id = p_id;
    perform accounts_dep.put_hours(r.w_id, 0, r.smena, r.data);
    return 1;
end $$;
-- Changes the worker, hours and defects of work record p_id (quantity,
-- rate and line stay) and computes the hour cells of the old and the new
-- worker again.
create or replace function accounts_dep.change_work(p_id integer, p_w_id integer, p_time integer, p_brak integer)
returns integer language plpgsql as $$
declare
    r accounts_dep.smena%rowtype;
    w integer;
begin
    if p_w_id is null or p_w_id <= 0 or p_time is null or p_brak is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if p_brak < 0 or p_time < 0 then
        raise exception 'Брак и время не могут быть меньше 0!';
    end if;
    if p_time > 24 then
        raise exception 'Время не может быть больше 24 часов!';
    end if;
    r := accounts_dep.lock_work(p_id);
    if p_brak > r.kol_vo then
        raise exception 'Брак не может быть больше кол-ва!';
    end if;
    update accounts_dep.smena set w_id = p_w_id, time = p_time, brak = p_brak, vvod = now() where id = p_id;
    for w in select distinct x from unnest(array[r.w_id, p_w_id]) as x order by x loop
        perform accounts_dep.put_hours(w, 0, r.smena, r.data);
    end loop;
    return 1;
end $$;
-- Accepts work record p_id.  1 accepted now, 0 accepted before, -1 no
-- material booked against it, -2 the record is gone.
create or replace function accounts_dep.smena__accept_row_hwo(p_id integer)
returns integer language plpgsql as $$
declare
    r accounts_dep.smena%rowtype;
begin
    select * into r from accounts_dep.smena where id = p_id for update;
    if not found then
        return -2;
    end if;
    if r.ok = 'ok' then
        return 0;
    end if;
    if not exists (select 1 from accounts_dep.smena_gds_use u where u.id_smena = p_id) then
        return -1;
    end if;
    update accounts_dep.smena set ok = 'ok' where id = p_id and ok <> 'ok';
    return 1;
end $$;
-- Divides work record p_id among its worker and the brigade members listed
-- for it: each gets an equal share of the good pieces (the record's worker
-- the remainder of the rounding), whole defective pieces as evenly as they
-- go, the record's hours, and his share of the material written off and
-- booked.  The route and the line
-- keep their counts.  The list is emptied.  Returns the number of people.
create or replace function accounts_dep.divide_between_person(p_id integer)
returns integer language plpgsql as $$
declare
    r       accounts_dep.smena%rowtype;
    members integer[];
    n       integer;
    share   numeric;
    good    numeric;
    defects integer;
    given_pieces  numeric := 0;
    given_defects integer := 0;
    copy_id integer;
    m       integer;
    w       integer;
begin
    r := accounts_dep.lock_work(p_id);
    select array_agg(distinct pt.id_person order by pt.id_person) into members
      from accounts_dep.person_temp pt where pt.id_smena = p_id and pt.id_person <> r.w_id;
    delete from accounts_dep.person_temp where id_smena = p_id;
    if members is null then
        return 1;
    end if;
    n := array_length(members, 1) + 1;
    -- The good pieces are shared equally (pay is rate times good pieces), the
    -- defective ones whole, one more to the first members while some are
    -- left; each member's pieces are his good share and his defects, so no
    -- share has more defects than pieces.  The record's own worker keeps what
    -- is left of both.
    good := round(greatest(r.kol_vo - r.brak, 0) / n, 6);
    foreach m in array members loop
        defects := r.brak / n + case when array_position(members, m) <= r.brak % n then 1 else 0 end;
        share := good + defects;
        given_pieces := given_pieces + share;
        given_defects := given_defects + defects;
        insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok,
                                       prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
        values (m, r.i_id, r.o_id, r.cena, share, defects, r.data, r.smena, r.color, r.time, now(), r.ok,
                r.prize, r.id_doc, r.id_doc_item, r.f_gds_qty_use, r.id_gds_use, r.id_cons_use)
        returning id into copy_id;
        insert into accounts_dep.smena_write_off(id_smena, id_stock_row, cnt, reserve)
        select copy_id, w.id_stock_row, round(w.cnt / n, 6), round(w.reserve / n, 6)
          from accounts_dep.smena_write_off w where w.id_smena = p_id;
        insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use, id_cons_use)
        select copy_id, u.id_gds_use, u.f_qty_use / n, u.id_cons_use
          from accounts_dep.smena_gds_use u where u.id_smena = p_id;
    end loop;
    update accounts_dep.smena
       set kol_vo = r.kol_vo - given_pieces, brak = r.brak - given_defects, vvod = now()
     where id = p_id;
    update accounts_dep.smena_write_off
       set cnt = cnt - round(cnt / n, 6) * (n - 1), reserve = reserve - round(reserve / n, 6) * (n - 1)
     where id_smena = p_id;
    update accounts_dep.smena_gds_use set f_qty_use = f_qty_use - (f_qty_use / n) * (n - 1) where id_smena = p_id;
    for w in select x from unnest(members || r.w_id) as x order by x loop
        perform accounts_dep.put_hours(w, 0, r.smena, r.data);
    end loop;
    return n;
end $$;
-- Materials that may be booked against work record p_id: what was issued
-- to its request line and the material of its operation's process; the
-- line's paint is marked 1.
create or replace function accounts_dep.get_gds_from_by_smena(p_id integer)
returns table(id numeric(15,0), s_caption varchar(254), b_is_color varchar(5))
language sql stable as $$
    with r as (
        select s.id_doc_item, s.id_gds_use, coalesce(a.id_ral, 0) as id_ral
          from accounts_dep.smena s left join mnf_app.app_spec a on a.id = s.id_doc_item
         where s.id = p_id
    ), g as (
        select so.id_gds as id from stk_stocks.spec_out so, r where so.id_app_spec = r.id_doc_item
        union
        select r.id_gds_use from r where r.id_gds_use > 0
    )
    select ii.id::numeric(15,0), ii.marka, (case when ii.id = r.id_ral then '1' else '0' end)::varchar(5)
      from g join cmn_inventory_items.inventory_items ii on ii.id = g.id cross join r
     order by 3, ii.marka;
$$;
-- Per-piece norm of material p_gds for work record p_id's product.  Paint:
-- the product's colour consumption (its attribute row, else its own paint
-- consumption).  Other material: the operation that turns it into the
-- product, else the product's mass when its process is made of it.
create or replace function accounts_dep.material_norm(p_id integer, p_gds numeric)
returns numeric language sql stable as $$
    select case
        when p_gds = coalesce(a.id_ral, 0) then
            coalesce(nullif((select ga.f_color_qty from cmn_gds_and_srv.gds_attr ga
                              where ga.i_id = s.i_id order by ga.id limit 1), 0), ii.ral_cons, 0)
        else
            coalesce(nullif((select o.f_qty_from from mnf_operation.operation o
                              where o.id_gds_to = s.i_id and o.id_gds_from = p_gds order by o.id limit 1), 0),
                     (select ii.massa where exists (select 1 from mnf_proc_tech.proc_tech pt
                                                     where pt.id_inventory_items = s.i_id and pt.id_gds = p_gds)),
                     0)
        end
      from accounts_dep.smena s
      left join mnf_app.app_spec a on a.id = s.id_doc_item
      left join cmn_inventory_items.inventory_items ii on ii.id = s.i_id
     where s.id = p_id;
$$;
-- Free or reserved quantity of material p_gds for work record p_id.  Free:
-- what the warehouses hold beyond their reserves.  Reserved: what was issued
-- to the record's line and is not yet booked against its records.
create or replace function accounts_dep.get_reminder_qty_by_smena(p_id integer, p_gds numeric, p_kind text)
returns table(s_full_caption text, f_qty numeric)
language plpgsql stable as $$
declare
    line  numeric;
    unit  text;
    qty   numeric;
begin
    select s.id_doc_item into line from accounts_dep.smena s where s.id = p_id;
    if not found or p_gds is null then
        return;
    end if;
    select m.s_identification into unit from cmn_inventory_items.inventory_items ii
      join cmn_msm.msm m on m.id = ii.id_msm where ii.id = p_gds;
    if p_kind = 'free' then
        qty := stk_stocks.free_of(p_gds);
        return query select format('Свободно на складах: %s %s', trim_scale(round(qty, 3)), coalesce(unit, '')), qty;
    else
        qty := greatest(
            coalesce((select sum(so.cnt_gds) from stk_stocks.spec_out so
                       where so.id_app_spec = line and so.id_gds = p_gds), 0)
          - coalesce((select sum(u.f_qty_use)::numeric from accounts_dep.smena_gds_use u
                        join accounts_dep.smena s on s.id = u.id_smena
                       where s.id_doc_item = line and u.id_gds_use = p_gds), 0), 0);
        return query select format('Выдано по заявке: %s %s', trim_scale(round(qty, 3)), coalesce(unit, '')), qty;
    end if;
end $$;
-- Books p_qty of material p_gds against work record p_id.  The record's
-- request line and then the record are locked (the batch is the line's, so
-- two records of one line book one after the other), and the booked total
-- is checked against the norm and the batch again.
create or replace function accounts_dep.book_material(p_id integer, p_gds numeric, p_qty numeric)
returns integer language plpgsql as $$
declare
    r         accounts_dep.smena%rowtype;
    norm      numeric;
    used      numeric;
    available numeric;
    booked    integer;
begin
    r := accounts_dep.lock_work(p_id);
    if p_gds is null or not exists (select 1 from accounts_dep.get_gds_from_by_smena(p_id) g where g.id = p_gds) then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if p_qty is null or p_qty <= 0 then
        raise exception 'Расход ТМЦ не может быть 0!';
    end if;
    norm := round(accounts_dep.material_norm(p_id, p_gds) * r.kol_vo, 4);
    select coalesce(sum(u.f_qty_use), 0) into used from accounts_dep.smena_gds_use u
     where u.id_smena = p_id and u.id_gds_use = p_gds;
    if round(used + p_qty - norm, 4) > 0 then
        raise exception 'Расход ТМЦ не может быть больше нормы! По норме осталось: %.',
            trim_scale(round(greatest(norm - used, 0), 4));
    end if;
    select coalesce(sum(q.f_qty), 0) into available from (
        select f_qty from accounts_dep.get_reminder_qty_by_smena(p_id, p_gds, 'free')
        union all
        select f_qty from accounts_dep.get_reminder_qty_by_smena(p_id, p_gds, 'reserved')) q;
    if round(available, 3) < round(p_qty, 3) then
        raise exception 'Расход ТМЦ не может быть больше партии! Доступно: %.', trim_scale(round(available, 3));
    end if;
    insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use)
    values (p_id, p_gds, p_qty) returning id into booked;
    return booked;
end $$;
-- Captions of work record p_id's request and line, for the read-only view.
create or replace function accounts_dep.get_doc_item_caption_by_smena(p_id integer)
returns table(id integer, s_caption text)
language sql stable as $$
    select 1, format('Заявка № %s от %s', ad.id, to_char(ad.d_date, 'dd.mm.yyyy'))
      from accounts_dep.smena s join mnf_app.app_doc ad on ad.id = s.id_doc
     where s.id = p_id
    union all
    select 2, format('%s - %s %s%s', ii.marka, trim_scale(a.cnt), coalesce(m.s_identification, ''),
                     case when a.id_ral > 0 then ', цвет ' || coalesce(r.marka, '') else '' end)
      from accounts_dep.smena s
      join mnf_app.app_spec a on a.id = s.id_doc_item
      join cmn_inventory_items.inventory_items ii on ii.id = a.id_ii
      left join cmn_msm.msm m on m.id = ii.id_msm
      left join cmn_inventory_items.inventory_items r on r.id = a.id_ral
     where s.id = p_id
     order by 1;
$$;
-- The request line of a work record, for its change and its view.
create or replace view accounts_dep.v_mnf_requisition as
select s.id as s_id,
       ad.id as id_app_doc,
       as1.id as id_app_spec,
       as1.cnt - as1.done as cnt_done,
       as1.cnt as sum_all,
       as1.done,
       as1.id_ii,
       ii.marka as ii_s_caption,
       m.s_identification as msm_s_caption,
       format('%s - %s %s'::text, ii.marka, trim_scale(s.kol_vo)::text, m.s_identification) as s_full_caption,
       as1.cnt - as1.done + s.kol_vo as f_qty_need
  from accounts_dep.smena s
  join mnf_app.app_spec as1 on as1.id = s.id_doc_item
  join mnf_app.app_doc ad on ad.id = as1.id_app_doc
  join cmn_inventory_items.inventory_items ii on ii.id = as1.id_ii
  join cmn_msm.msm m on m.id = ii.id_msm;
-- Production request lines as the shop master sees them: the whole line
-- reserved from the fullest warehouses, and a line's recorded work cleared.

-- One row per request line with what it needs and what the warehouses hold
-- free (count - reserve summed over the item's stock rows).  The material
-- need is what a material line for the whole line carries.
create or replace view mnf_app.v_app_spec55 as
select v.id, v.ii_s_caption, v.id_app_doc, v.ad_id_app_doc, v.done, v.cnt_done, v.msm_s_caption, v.yesno,
       v.ral_s_caption, v.ral_need, v.stk_ral, v.gds_s_caption, v.gds_need, v.stk_gds, v.yesno_stk, v.accept,
       v.accept_stock, v.id_ii, v.id_gds, v.id_ral, v.id_type_gds, v.gds_need as massa_gds, v.d_mnf, v.d_out,
       v.id_person, v.id_jur_person, v.state, v.s_state, v.cnt, v.gds_short, v.ral_short
  from mnf_app.v_app_spec v;
-- Reserves the material and paint of the whole request line p_line, each
-- from the warehouse whose stock row holds the most of it free; the
-- reservation itself (lines with that warehouse, the reserve raised on that
-- row only, refusals when the row does not cover the need) is
-- stk_stocks.reserve's.  When no row covers the need while the rows together
-- would, the refusal says so: the stock is to be moved onto one warehouse
-- first, there is nothing to buy.  Returns the line.
create or replace function stk_stocks.reserve_from_fullest(p_line integer)
returns integer language plpgsql as $$
declare
    line      mnf_app.app_spec%rowtype;
    item      cmn_inventory_items.inventory_items%rowtype;
    need      numeric;
    store     numeric;
    ral_store numeric;
    free      numeric;
begin
    select * into line from mnf_app.app_spec where id = p_line;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if line.accept then
        raise exception 'Позиция уже в работе!';
    end if;
    select * into item from cmn_inventory_items.inventory_items where id = line.id_ii;
    select s.id_stock, s.count - s.reserve into store, free from stk_stocks.stock s
      where s.id_ii = line.id_gds order by s.count - s.reserve desc, (s.id_ral <> 0), s.id limit 1;
    need := mnf_app.material_need(item.massa, line.cnt - line.done);
    -- The warehouse row is short as stk_stocks.reserve counts it.
    if store is null or round(need - free, 2) > 0 then
        if store is not null and mnf_app.shortage(need, stk_stocks.free_of(line.id_gds)) <= 0 then
            raise exception 'Свободного ТМЦ «%» хватает только на нескольких складах вместе: на одном складе свободно '
                            'не больше %, а нужно %. Переместите ТМЦ на один склад.',
                (select trim(g.marka) from cmn_inventory_items.inventory_items g where g.id = line.id_gds),
                trim_scale(round(free, 3)), trim_scale(round(need, 3));
        end if;
        raise exception 'Недостаточно ТМЦ!';
    end if;
    if line.id_ral >= 1 then
        select s.id_stock, s.count - s.reserve into ral_store, free from stk_stocks.stock s
          where s.id_ii = line.id_ral order by s.count - s.reserve desc, s.id limit 1;
        need := mnf_app.material_need(coalesce(item.ral_cons, 0), line.cnt - line.done);
        if ral_store is null or free < need then
            if ral_store is not null and mnf_app.shortage(need, stk_stocks.free_of(line.id_ral)) <= 0 then
                raise exception 'Свободной краски «%» хватает только на нескольких складах вместе: на одном складе '
                                'свободно не больше %, а нужно %. Переместите краску на один склад.',
                    (select trim(r.marka) from cmn_inventory_items.inventory_items r where r.id = line.id_ral),
                    trim_scale(round(free, 3)), trim_scale(round(need, 3));
            end if;
            raise exception 'Недостаточно краски!';
        end if;
    end if;
    return stk_stocks.reserve(p_line, line.cnt - line.done, store, ral_store);
end $$;
-- Clears the recorded work of request line p_line, in production or made
-- but not yet in stock, none of it accepted: the material and paint its
-- records wrote off go back to the stock rows they came from, what was
-- reserved for pieces beyond the line is given back, its route starts
-- again, the line is in production with nothing done and no finished-goods
-- mark, the records go and the hour cells they filled are computed again.
-- Returns the number of records cleared.
create or replace function mnf_app.clear_works(p_line integer)
returns integer language plpgsql as $$
declare
    line    mnf_app.app_spec%rowtype;
    cleared integer;
    ws      integer[];
    ss      integer[];
    ds      date[];
    i       integer;
begin
    select * into line from mnf_app.app_spec where id = p_line for update;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    perform 1 from stk_stocks.spec_out so
     where so.id_app_spec = p_line and so.id_stock_out = 0 order by so.id for update;
    if line.state not in (2, 3) or line.accept_stock = 2 then
        raise exception 'Очистить работы можно только у строки в производстве, ещё не принятой на склад!';
    end if;
    perform 1 from accounts_dep.smena where id_doc_item = p_line order by id for update;
    -- Accepted work has its hours and pay: the journal keeps it, and so does this.
    if exists (select 1 from accounts_dep.smena where id_doc_item = p_line and ok = 'ok') then
        raise exception 'Работы по строке заявки уже приняты! Очистить их невозможно.';
    end if;
    perform 1 from mnf_proc_tech.tp_operation where app_spec_id = p_line order by id for update;
    perform 1 from stk_stocks.stock s
     where s.id in (select w.id_stock_row from accounts_dep.smena_write_off w
                     join accounts_dep.smena r on r.id = w.id_smena where r.id_doc_item = p_line
                    union
                    select stk_stocks.warehouse_row(so.id_stock, so.id_gds) from stk_stocks.spec_out so
                     where so.id_app_spec = p_line and so.id_stock_out = 0)
     order by s.id for update;

    update stk_stocks.stock s set count = s.count + w.cnt, reserve = s.reserve + w.reserve
      from (select w.id_stock_row, sum(w.cnt) as cnt, sum(w.reserve) as reserve
              from accounts_dep.smena_write_off w join accounts_dep.smena r on r.id = w.id_smena
             where r.id_doc_item = p_line group by w.id_stock_row) w
     where s.id = w.id_stock_row;
    update mnf_proc_tech.tp_operation set done = 0 where app_spec_id = p_line;
    update mnf_app.app_spec set done = 0, state = 2, accept_stock = 0, job_price = 0 where id = p_line;
    perform stk_stocks.release_excess(p_line);

    -- The cells the records filled, in the order every cell writer keeps.
    select array_agg(c.w_id order by c.w_id, c.smena, c.data), array_agg(c.smena order by c.w_id, c.smena, c.data),
           array_agg(c.data order by c.w_id, c.smena, c.data)
      into ws, ss, ds
      from (select distinct w_id, smena, data from accounts_dep.smena where id_doc_item = p_line) c;
    delete from accounts_dep.smena where id_doc_item = p_line;
    get diagnostics cleared = row_count;
    for i in 1..coalesce(array_length(ws, 1), 0) loop
        perform accounts_dep.put_hours(ws[i], 0, ss[i], ds[i]);
    end loop;
    return cleared;
end $$;
