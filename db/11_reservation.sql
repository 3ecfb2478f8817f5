-- Current production and reservation: the request lines with what they need
-- and what the warehouses hold free, the requests that bring a missing
-- quantity, and the reservation of extra material when more is made than a
-- line asked for.

-- One row per request line.  The material is the one of the product's first
-- process.  Free stock is count - reserve summed over the item's stock rows,
-- every row once: two warehouses with 50 free each hold 100.
create view mnf_app.v_app_spec as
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
       (ii.ral_cons * as1.cnt)::t_money as ral_need,
       ii2.marka as ral_s_caption,
       (ii.massa * as1.cnt)::t_money as gds_need,
       g.marka as gds_s_caption, g.id as id_gds, g.id_type as id_type_gds,
       case when ad.id_app_doc = 0 then null else ad.id_app_doc end as ad_id_app_doc,
       ad.d_mnf, ad.d_out, ad.id_jur_person, ad.id_person, ad.id_app_spec,
       (select coalesce(sum(s.count - s.reserve), 0) from stk_stocks.stock s where s.id_ii = g.id) as stk_gds,
       (select coalesce(sum(s.count - s.reserve), 0) from stk_stocks.stock s
         where as1.id_ral <> 0 and s.id_ii = as1.id_ral) as stk_ral,
       case when as1.accept then 'Да' else 'Нет' end as yesno,
       (ii.massa)::t_money as massa_1gds,
       case when as1.accept_stock = 2 then 'Да' else 'Нет' end as yesno_stk,
       case as1.state when 0 then 'Оформление' when 1 then 'Склад' when 2 then 'Пр-во' when 3 then 'Готово'
                      when 4 then 'Отгрузка' when 5 then 'Отгружено' else '' end as s_state
  from mnf_app.app_spec as1
  join cmn_inventory_items.inventory_items ii on ii.id = as1.id_ii
  join cmn_msm.msm m on m.id = ii.id_msm
  join lateral (select pt.id_gds from mnf_proc_tech.proc_tech pt
                 where pt.id_inventory_items = ii.id order by pt.id limit 1) pt on true
  join cmn_inventory_items.inventory_items g on g.id = pt.id_gds
  left join mnf_app.app_doc ad on ad.id = as1.id_app_doc
  left join cmn_inventory_items.inventory_items ii2 on ii2.id = as1.id_ral;

grant select on mnf_app.v_app_spec to zelvar_user;

-- Free quantity of an item over all its stock rows, each row once.
create function stk_stocks.free_of(p_id_ii numeric)
returns numeric language sql stable as $$
    select coalesce(sum(s.count - s.reserve), 0) from stk_stocks.stock s where s.id_ii = p_id_ii;
$$;

-- An open automatic purchase request for the item, locked; a new one when
-- none is open any more.
create function stk_purchase.open_auto_doc(p_id_gds numeric, p_id_person numeric, p_d_in date)
returns integer language plpgsql as $$
declare
    doc integer;
begin
    for doc in
        select distinct pd.id from stk_purchase.purchase_doc pd
          join stk_purchase.purchase_spec ps on ps.id_purchase_doc = pd.id
         where ps.id_gds = p_id_gds and pd.state = 0 and pd.is_ai = 1 order by pd.id
    loop
        -- Someone may have closed it meanwhile: only a still open one is used.
        perform 1 from stk_purchase.purchase_doc where id = doc and state = 0 and is_ai = 1 for update;
        if found then
            return doc;
        end if;
    end loop;
    return stk_purchase.ins_purch_doc(coalesce(p_id_person, 0), to_char(coalesce(p_d_in, current_date), 'DD.MM.YYYY'));
end $$;

-- Creates what brings the missing quantity of request line p_id_app_spec:
-- kind 0 a blank-production request (the material is made in the plant) or
-- a purchase line for bought material, kind 1 a purchase line for its paint.
-- The line is locked first and everything is decided from the rows read
-- under that lock.  Result:
--   0 nothing is short;  1 blank request made;  2 material purchase made;
--   3 paint purchase made;  10 blank request already there;
--   11 material purchase already there;  12 paint purchase already there;
--   13 no process to make the blank by;  14 the line is reserved already;
--   15 the line is gone.
-- With p_mark_line the line goes to "Склад" when something was made for it.
create function mnf_app.create_supply_request(p_id_app_spec numeric, p_kind integer,
                                              p_mark_line boolean default true)
returns integer language plpgsql as $$
declare
    line     mnf_app.app_spec%rowtype;
    hdr      mnf_app.app_doc%rowtype;
    item     cmn_inventory_items.inventory_items%rowtype;
    gds      cmn_inventory_items.inventory_items%rowtype;
    mat      numeric;
    need     numeric;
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
        need := (item.massa * line.cnt)::t_money;
        short := round(need - stk_stocks.free_of(mat), 4);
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
        if exists (select 1 from stk_purchase.purchase_spec ps
                    where ps.id_app_spec = line.id and ps.id_gds = mat) then
            return 11;
        end if;
        pdoc := stk_purchase.open_auto_doc(mat, hdr.id_person, hdr.d_mnf);
        insert into stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc, cnt_need, id_app_spec)
        values (mat, short, pdoc, short, line.id);
        if p_mark_line then
            update mnf_app.app_spec set state = 1 where id = line.id;
        end if;
        return 2;
    end if;

    if line.id_ral = 0 then
        return 0;
    end if;
    need := (item.ral_cons * line.cnt)::t_money;
    short := round(need - stk_stocks.free_of(line.id_ral), 4);
    if short <= 0 then
        return 0;
    end if;
    if exists (select 1 from stk_purchase.purchase_spec ps
                where ps.id_app_spec = line.id and ps.id_gds = line.id_ral) then
        return 12;
    end if;
    pdoc := stk_purchase.open_auto_doc(line.id_ral, hdr.id_person, hdr.d_mnf);
    insert into stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc, cnt_need, id_app_spec)
    values (line.id_ral, short, pdoc, short, line.id);
    return 3;
end $$;

-- When a master records more pieces than line p_id_app_spec still has to
-- make, the material and paint of the excess are reserved and marked issued,
-- from the warehouse the line already takes its material (paint) from.  The
-- line itself is left as it is.  Result: 1 done, -1 material short,
-- -2 paint short.
create function stk_stocks.reserve_excess(p_id_app_spec numeric, p_excess numeric)
returns integer language plpgsql as $$
declare
    line     mnf_app.app_spec%rowtype;
    item     cmn_inventory_items.inventory_items%rowtype;
    need_gds numeric;
    need_ral numeric;
    gds_row  stk_stocks.stock%rowtype;
    ral_row  stk_stocks.stock%rowtype;
    gds_id   integer;
    ral_id   integer;
begin
    select * into line from mnf_app.app_spec where id = p_id_app_spec for update;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if p_excess is null or p_excess <= 0 then
        return 1;
    end if;
    select * into item from cmn_inventory_items.inventory_items where id = line.id_ii;
    need_gds := (item.massa * p_excess)::t_money;
    need_ral := (coalesce(item.ral_cons, 0) * p_excess)::t_money;

    -- The warehouse of the line's own material line; the fullest one when it has none.
    select s.id into gds_id from stk_stocks.stock s
      join stk_stocks.spec_out so on so.id_stock = s.id_stock and so.id_gds = s.id_ii
     where so.id_app_spec = line.id and s.id_ii = line.id_gds order by so.id, (s.id_ral <> 0), s.id limit 1;
    if gds_id is null then
        select s.id into gds_id from stk_stocks.stock s where s.id_ii = line.id_gds
         order by s.count - s.reserve desc, s.id limit 1;
    end if;
    if line.id_ral >= 1 then
        select s.id into ral_id from stk_stocks.stock s
          join stk_stocks.spec_out so on so.id_stock = s.id_stock and so.id_gds = s.id_ii
         where so.id_app_spec = line.id and s.id_ii = line.id_ral order by so.id, s.id limit 1;
        if ral_id is null then
            select s.id into ral_id from stk_stocks.stock s where s.id_ii = line.id_ral
             order by s.count - s.reserve desc, s.id limit 1;
        end if;
    end if;
    perform 1 from stk_stocks.stock s where s.id in (gds_id, ral_id) order by s.id for update;
    select * into gds_row from stk_stocks.stock where id = gds_id;
    if gds_id is null or round(need_gds - (gds_row.count - gds_row.reserve), 4) > 0 then
        return -1;
    end if;
    if line.id_ral >= 1 then
        select * into ral_row from stk_stocks.stock where id = ral_id;
        if ral_id is null or round(need_ral - (ral_row.count - ral_row.reserve), 4) > 0 then
            return -2;
        end if;
    end if;

    insert into stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec, id_stock)
    values (line.id_gds, 0, need_gds, gds_row.price, now()::t_datetime, true, line.id_app_doc, line.id, gds_row.id_stock);
    update stk_stocks.stock set reserve = reserve + need_gds where id = gds_id;
    if line.id_ral >= 1 and need_ral > 0 then
        insert into stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec, id_stock)
        values (line.id_ral, 0, need_ral, ral_row.price, now()::t_datetime, true, line.id_app_doc, line.id, ral_row.id_stock);
        update stk_stocks.stock set reserve = reserve + need_ral where id = ral_id;
    end if;
    return 1;
end $$;

grant execute on function stk_stocks.free_of(numeric) to zelvar_user;
grant execute on function stk_purchase.open_auto_doc(numeric, numeric, date) to zelvar_user;
grant execute on function mnf_app.create_supply_request(numeric, integer, boolean) to zelvar_user;
grant execute on function stk_stocks.reserve_excess(numeric, numeric) to zelvar_user;
