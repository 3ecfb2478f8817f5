-- Production request lines as the shop master sees them: the whole line
-- reserved from the fullest warehouses, and a line's recorded work cleared.

-- One row per request line with what it needs and what the warehouses hold
-- free (count - reserve summed over the item's stock rows).  The material
-- need is what a material line for the whole line carries.
create view mnf_app.v_app_spec55 as
select v.id, v.ii_s_caption, v.id_app_doc, v.ad_id_app_doc, v.done, v.cnt_done, v.msm_s_caption, v.yesno,
       v.ral_s_caption, v.ral_need, v.stk_ral, v.gds_s_caption, v.gds_need, v.stk_gds, v.yesno_stk, v.accept,
       v.accept_stock, v.id_ii, v.id_gds, v.id_ral, v.id_type_gds, v.gds_need as massa_gds, v.d_mnf, v.d_out,
       v.id_person, v.id_jur_person, v.state, v.s_state, v.cnt
  from mnf_app.v_app_spec v;

grant select on mnf_app.v_app_spec55 to zelvar_user;

-- Reserves the material and paint of the whole request line p_line, each
-- from the warehouse whose stock row holds the most of it free; the
-- reservation itself (lines with that warehouse, the reserve raised on that
-- row only, refusals when the row does not cover the need) is
-- stk_stocks.reserve's.  Returns the line.
create function stk_stocks.reserve_from_fullest(p_line integer)
returns integer language plpgsql as $$
declare
    line      mnf_app.app_spec%rowtype;
    store     numeric;
    ral_store numeric;
begin
    select * into line from mnf_app.app_spec where id = p_line;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if line.accept then
        raise exception 'Позиция уже в работе!';
    end if;
    select s.id_stock into store from stk_stocks.stock s
      where s.id_ii = line.id_gds order by s.count - s.reserve desc, (s.id_ral <> 0), s.id limit 1;
    if store is null then
        raise exception 'Недостаточно ТМЦ!';
    end if;
    if line.id_ral >= 1 then
        select s.id_stock into ral_store from stk_stocks.stock s
          where s.id_ii = line.id_ral order by s.count - s.reserve desc, s.id limit 1;
        if ral_store is null then
            raise exception 'Недостаточно краски!';
        end if;
    end if;
    return stk_stocks.reserve(p_line, line.cnt - line.done, store, ral_store);
end $$;

-- Clears the recorded work of request line p_line, in production or made
-- but not yet in stock: the material and paint its records wrote off go
-- back to the stock rows they came from, its route starts again, the line
-- is in production with nothing done and no finished-goods mark, the
-- records go and the hour cells they filled are computed again.  Returns
-- the number of records cleared.
create function mnf_app.clear_works(p_line integer)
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
    if line.state not in (2, 3) or line.accept_stock = 2 then
        raise exception 'Очистить работы можно только у строки в производстве, ещё не принятой на склад!';
    end if;
    perform 1 from accounts_dep.smena where id_doc_item = p_line order by id for update;
    perform 1 from mnf_proc_tech.tp_operation where app_spec_id = p_line order by id for update;
    perform 1 from stk_stocks.stock s
     where s.id in (select w.id_stock_row from accounts_dep.smena_write_off w
                     join accounts_dep.smena r on r.id = w.id_smena where r.id_doc_item = p_line)
     order by s.id for update;

    update stk_stocks.stock s set count = s.count + w.cnt, reserve = s.reserve + w.reserve
      from (select w.id_stock_row, sum(w.cnt) as cnt, sum(w.reserve) as reserve
              from accounts_dep.smena_write_off w join accounts_dep.smena r on r.id = w.id_smena
             where r.id_doc_item = p_line group by w.id_stock_row) w
     where s.id = w.id_stock_row;
    update mnf_proc_tech.tp_operation set done = 0 where app_spec_id = p_line;
    update mnf_app.app_spec set done = 0, state = 2, accept_stock = 0, job_price = 0 where id = p_line;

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

grant execute on function stk_stocks.reserve_from_fullest(integer) to zelvar_user;
grant execute on function mnf_app.clear_works(integer) to zelvar_user;
