-- Stock leaving a warehouse: transfers between warehouses, reservation of
-- material and paint for a request line, and its issue to production.
-- Each rule is one function that the screens call inside their action, so
-- that two users doing the same at once come out as if one acted after the
-- other.  Locks are taken in the order every writer of these rows keeps:
-- document line, request line, item, stock rows by id.

-- Moves p_cnt of a stock row into warehouse p_id_stock, onto the row of the
-- same item and colour there (made with the source's colour and costs when
-- the warehouse has none).  The reserve stays on the source.  Returns the
-- target row's id.
create function stk_stocks.transfer(p_id_source numeric, p_id_stock numeric, p_cnt numeric)
returns integer language plpgsql as $$
declare
    src    stk_stocks.stock%rowtype;
    target integer;
begin
    if p_id_stock is null or p_cnt is null or p_cnt <= 0 then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if not exists (select 1 from cmn_department.department d where d.id = p_id_stock and d.type >= 0) then
        raise exception 'Склад прихода не найден';
    end if;
    -- Item and colour of a stock row never change: read them unlocked to know
    -- what to lock.
    select * into src from stk_stocks.stock where id = p_id_source;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    -- The item first: two transfers into a warehouse without the item make
    -- one row, not two.
    perform 1 from cmn_inventory_items.inventory_items where id = src.id_ii for update;
    perform 1 from stk_stocks.stock s
      where s.id = p_id_source
         or (s.id_stock = p_id_stock and s.id_ii = src.id_ii and s.id_ral = src.id_ral)
      order by s.id for update;
    select * into src from stk_stocks.stock where id = p_id_source;
    if src.count - src.reserve < p_cnt then
        raise exception 'Недостаточно ресурсов для передачи!';
    end if;

    update stk_stocks.stock set count = count - p_cnt where id = p_id_source;
    select s.id into target from stk_stocks.stock s
      where s.id_stock = p_id_stock and s.id_ii = src.id_ii and s.id_ral = src.id_ral
      order by s.id limit 1;
    if target is null then
        insert into stk_stocks.stock(id_stock, id_ii, count, price, reserve, gds_price, job_price, ral_price, id_ral)
        values (p_id_stock, src.id_ii, p_cnt, src.price, 0, src.gds_price, src.job_price, src.ral_price, src.id_ral)
        returning id into target;
    else
        update stk_stocks.stock set count = count + p_cnt where id = target;
    end if;
    return target;
end $$;

-- Reserves material (and paint) for p_cnt products of request line
-- p_id_app_spec from the chosen warehouses.  When fewer products are taken
-- than the line still has to make, the line is split and the new line gets
-- the reservation.  Returns the reserved line.
create function stk_stocks.reserve(p_id_app_spec numeric, p_cnt numeric, p_id_stock numeric, p_id_ral_stock numeric)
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
    if p_cnt is null or p_cnt <= 0 or p_id_stock is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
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
    select (ii.massa)::t_money, ii.ral_cons into per_gds, per_ral
      from cmn_inventory_items.inventory_items ii where ii.id = line.id_ii;
    need_gds := per_gds * p_cnt;
    need_ral := coalesce(per_ral, 0) * p_cnt;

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

-- Issues the reserved material of request line p_id_app_spec to production:
-- the line gets its route (the operations of its product's process), its
-- material cost (the value of all its material lines) and status 2 "Пр-во";
-- its material lines are marked issued.  Returns the material cost.
create function stk_stocks.issue_to_production(p_id_app_spec numeric)
returns numeric language plpgsql as $$
declare
    line  mnf_app.app_spec%rowtype;
    cost  numeric;
    added integer;
begin
    perform 1 from stk_stocks.spec_out so
      where so.id_app_spec = p_id_app_spec and so.id_stock_out = 0 order by so.id for update;
    select * into line from mnf_app.app_spec where id = p_id_app_spec for update;
    if not found or line.state <> 1 or not exists (
            select 1 from stk_stocks.spec_out so
             where so.id_app_spec = p_id_app_spec and so.id_stock_out = 0 and not so.accept) then
        raise exception 'Материал уже отпущен в производство или резерв снят другим пользователем. Список обновлён.';
    end if;
    if exists (select 1 from stk_stocks.spec_out so
                where so.id_app_spec = p_id_app_spec and so.id_stock_out = 0
                  and so.id_gds <> line.id_ral and coalesce(so.id_stock, 0) = 0) then
        raise exception 'Необходимо указать склад отгрузки ТМЦ!';
    end if;
    if line.id_ral > 0 and not exists (
            select 1 from stk_stocks.spec_out so
             where so.id_app_spec = p_id_app_spec and so.id_stock_out = 0
               and so.id_gds = line.id_ral and coalesce(so.id_stock, 0) <> 0) then
        raise exception 'Необходимо указать склад отгрузки для краски!';
    end if;

    insert into mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, done, cnt, orderby)
    select line.id, pt.id, o.id, 0, line.cnt, o.orderby
      from mnf_proc_tech.proc_tech pt
      join mnf_operation.operation o on o.id_proc_tech = pt.id
      join mnf_operation.operation_type ot on ot.id = o.id_type
     where pt.id_inventory_items = line.id_ii
     order by pt.id, o.orderby, o.id;
    get diagnostics added = row_count;
    if added = 0 then
        raise exception 'Нет операций!';
    end if;

    update stk_stocks.spec_out set accept = true where id_app_spec = p_id_app_spec and id_stock_out = 0;
    select coalesce(sum((so.price * so.cnt_gds)::t_money), 0) into cost
      from stk_stocks.spec_out so where so.id_app_spec = p_id_app_spec and so.id_stock_out = 0;
    update mnf_app.app_spec set state = 2, gds_price = cost where id = p_id_app_spec and state = 1;
    return cost;
end $$;
