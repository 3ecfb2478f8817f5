-- Warehouse: the movement log, receipts at moving-average cost, transfers,
-- free balance and issue to production.
-- Locks: the one lock order written at the top of 00_common.sql.

-- Every change of a stock count leaves a row in the movement log.
create or replace function stk_stocks.log_stock_move() returns trigger
language plpgsql as $$
declare
    moved numeric;
begin
    if tg_op = 'INSERT' then
        moved := new.count;
    else
        moved := new.count - old.count;
    end if;
    if moved is distinct from 0 and moved is not null then
        insert into stk_stocks.stk_move(id_stock, id_ii, cnt, all_cnt, s_user, d_date)
        values (new.id_stock, new.id_ii, moved, new.count, session_user, clock_timestamp());
    end if;
    return new;
end $$;
create or replace trigger stock_move_log
    after insert or update of count on stk_stocks.stock
    for each row execute function stk_stocks.log_stock_move();
-- Acceptance of a purchase receipt line into stock.
--
-- Every screen that takes bought goods into a warehouse calls this function,
-- so the moving-average unit cost is computed in one place, under locks taken
-- in the plant's one order: receipt order, its line, purchase request, item,
-- stock rows by id.  The movement log is written by the stock trigger.
--
-- Returns 1 when the line was accepted now, 0 when it had been accepted
-- already (nothing else is done), -1 when the line no longer exists.

-- The unit cost after adding q units worth p_added in all to an item whose
-- stock rows hold the given total count and total value (price x count),
-- rounded to p_scale decimals.  Every average cost of the plant is this one
-- formula.  No total count: there is nothing to average.
create or replace function stk_stocks.average_cost(p_count numeric, p_value numeric, p_q numeric, p_added numeric,
                                        p_scale integer)
returns numeric language plpgsql immutable as $$
begin
    if coalesce(p_count, 0) + p_q = 0 then
        raise exception 'Количество ТМЦ на складах вместе с принимаемым равно нулю: цену нельзя усреднить'
            using errcode = 'check_violation';
    end if;
    return round((coalesce(p_value, 0) + p_added) / (coalesce(p_count, 0) + p_q), p_scale);
end $$;
-- The unit cost after adding q units at unit price p, rounded to the scale
-- of the stored price.
create or replace function stk_stocks.moving_average(p_count numeric, p_value numeric, p_q numeric, p_p numeric)
returns numeric language sql immutable as $$
    select stk_stocks.average_cost(p_count, p_value, p_q, p_p * p_q, 6);
$$;
-- A receipt line brings a quantity above zero, whoever writes it.
create or replace function stk_stocks.spec_in_quantity() returns trigger
language plpgsql as $$
begin
    if new.cnt_gds is null or new.cnt_gds <= 0 then
        raise exception 'Поле «Количество»: число должно быть больше нуля' using errcode = 'check_violation';
    end if;
    return new;
end $$;
create trigger spec_in_quantity before insert or update of cnt_gds on stk_stocks.spec_in
    for each row execute function stk_stocks.spec_in_quantity();

create or replace function stk_stocks.accept_spec_in(p_line integer) returns integer
language plpgsql as $$
declare
    v_order     integer;
    v_store     numeric;
    v_item      numeric;
    v_q         numeric;
    v_p         numeric;
    v_purchase  numeric;
    v_request   integer;
    v_count     numeric;
    v_value     numeric;
    v_avg       numeric;
begin
    select si.id_stock_in into v_order from stk_stocks.spec_in si where si.id = p_line;
    if not found then
        return -1;
    end if;
    -- The order first: a delete of the order waits for the acceptance and then
    -- sees the accepted line.
    select o.id_department into v_store from stk_stocks.stock_in o where o.id = v_order for update;
    if not found then
        return -1;
    end if;

    -- The line: accepted once; a second acceptance finds nothing to do.
    update stk_stocks.spec_in set accept = true
     where id = p_line and not accept
    returning id_gds, cnt_gds, price, id_purchase_spec into v_item, v_q, v_p, v_purchase;
    if not found then
        return case when exists (select 1 from stk_stocks.spec_in where id = p_line) then 0 else -1 end;
    end if;
    -- A line of nothing (entered before quantities were checked) is not taken in.
    if v_q <= 0 then
        raise exception 'Поле «Количество»: число должно быть больше нуля. Строка не принята.'
            using errcode = 'check_violation';
    end if;

    -- The purchase line the goods were bought under is accepted; its request
    -- is done once none of its lines is left to accept.  The request and all
    -- its lines are locked before they are counted: an acceptance of another
    -- of its lines waits here and then sees this one.
    if v_purchase <> 0 then
        select ps.id_purchase_doc into v_request from stk_purchase.purchase_spec ps where ps.id = v_purchase;
        if found then
            perform 1 from stk_purchase.purchase_doc where id = v_request for update;
            perform 1 from stk_purchase.purchase_spec where id_purchase_doc = v_request order by id for update;
            update stk_purchase.purchase_spec set accept = true where id = v_purchase;
            if not exists (select 1 from stk_purchase.purchase_spec
                            where id_purchase_doc = v_request and not accept) then
                update stk_purchase.purchase_doc set state = 2 where id = v_request;
            end if;
        end if;
    end if;

    -- The item, then its stock rows, before the average is read: two
    -- acceptances of one item come out as one after the other.
    perform 1 from cmn_inventory_items.inventory_items where id = v_item for update;
    perform 1 from stk_stocks.stock where id_ii = v_item order by id for update;
    select sum(count), sum(price * count) into v_count, v_value
      from stk_stocks.stock where id_ii = v_item;
    v_avg := stk_stocks.moving_average(v_count, v_value, v_q, v_p);

    insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, price)
    values (v_store, v_item, 0, v_q, v_avg)
    on conflict (id_ii, id_stock, id_ral) do update set count = stock.count + excluded.count;
    update stk_stocks.stock set price = v_avg where id_ii = v_item;
    update cmn_inventory_items.inventory_items set cost_price = v_avg where id = v_item;
    return 1;
end $$;
-- Stock leaving a warehouse: transfers between warehouses, reservation of
-- material and paint for a request line, and its issue to production.
-- Each rule is one function that the screens call inside their action, so
-- that two users doing the same at once come out as if one acted after the
-- other.

-- Moves p_cnt (above zero) of a stock row into another warehouse p_id_stock,
-- onto the row of the same item and colour there (made with the source's
-- colour and costs when the warehouse has none).  The reserve stays on the
-- source.  Returns the target row's id.
create or replace function stk_stocks.transfer(p_id_source numeric, p_id_stock numeric, p_cnt numeric)
returns integer language plpgsql as $$
declare
    src    stk_stocks.stock%rowtype;
    target integer;
begin
    if p_id_stock is null or p_cnt is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if p_cnt <= 0 then
        raise exception 'Поле «Кол-во для перемещения»: число должно быть больше нуля'
            using errcode = 'check_violation';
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
    -- A move within one warehouse moves nothing: it would only leave a
    -- minus and a plus of the same quantity in the movement log.
    if src.id_stock = p_id_stock then
        raise exception 'Склад прихода совпадает со складом списания: выберите другой склад'
            using errcode = 'check_violation';
    end if;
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
-- Issues the reserved material of request line p_id_app_spec to production:
-- the line gets its route (the operations of its product's process), its
-- material cost (the value of all its material lines) and status 2 "Пр-во";
-- its material lines are marked issued.  Returns the material cost.
create or replace function stk_stocks.issue_to_production(p_id_app_spec numeric)
returns numeric language plpgsql as $$
declare
    line  mnf_app.app_spec%rowtype;
    cost  numeric;
    added integer;
begin
    select * into line from mnf_app.app_spec where id = p_id_app_spec for update;
    perform 1 from stk_stocks.spec_out so
      where so.id_app_spec = p_id_app_spec and so.id_stock_out = 0 order by so.id for update;
    if not found or line.state <> 1 or not exists (
            select 1 from stk_stocks.spec_out so
             where so.id_app_spec = p_id_app_spec and so.id_stock_out = 0 and not so.accept) then
        raise exception 'Материал уже отпущен в производство или резерв снят другим пользователем. Список обновлён.';
    end if;
    -- A line of no products (written before quantities were checked) gets no route.
    if line.cnt <= 0 then
        raise exception 'Кол-во изделий строки заявки должно быть больше нуля. Материал не отпущен.'
            using errcode = 'check_violation';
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
-- Free quantity of an item over all its stock rows, each row once.
create or replace function stk_stocks.free_of(p_id_ii numeric)
returns numeric language sql stable as $$
    select coalesce(sum(s.count - s.reserve), 0) from stk_stocks.stock s where s.id_ii = p_id_ii;
$$;
-- Purchase receipt orders and their lines deleted while not accepted.  The
-- purchase lines they took go back to buying (state 1).  Locks in the plant's
-- one order: receipt order, its lines by id, purchase requests by id, their
-- lines by id; an acceptance of a line of the order waits for the delete or
-- is waited for, and the supply functions see the purchase lines as they
-- lock them.

-- The purchase lines taken by the given receipt lines, back in buying.
create or replace function stk_stocks.release_purchase_lines(p_lines integer[])
returns void language plpgsql as $$
begin
    perform 1 from stk_purchase.purchase_doc
     where id in (select ps.id_purchase_doc from stk_purchase.purchase_spec ps
                    join stk_stocks.spec_in si on si.id_purchase_spec = ps.id
                   where si.id = any(p_lines))
     order by id for update;
    perform 1 from stk_purchase.purchase_spec
     where id in (select si.id_purchase_spec from stk_stocks.spec_in si where si.id = any(p_lines))
     order by id for update;
    update stk_purchase.purchase_spec set state = 1
     where id in (select si.id_purchase_spec from stk_stocks.spec_in si
                   where si.id = any(p_lines) and si.id_purchase_spec <> 0);
end $$;
-- Deletes receipt order p_order with its lines.  Returns 1 when deleted, 0
-- when a line of it is accepted (nothing is done), -1 when it is gone.
create or replace function stk_stocks.delete_receipt_order(p_order integer)
returns integer language plpgsql as $$
declare
    lines integer[];
begin
    perform 1 from stk_stocks.stock_in where id = p_order for update;
    if not found then
        return -1;
    end if;
    select coalesce(array_agg(id order by id), '{}') into lines
      from (select si.id from stk_stocks.spec_in si where si.id_stock_in = p_order order by si.id for update) l;
    if exists (select 1 from stk_stocks.spec_in where id = any(lines) and accept) then
        return 0;
    end if;
    perform stk_stocks.release_purchase_lines(lines);
    delete from stk_stocks.stock_in where id = p_order;
    return 1;
end $$;
-- Deletes receipt line p_line.  Returns 1 when deleted, 0 when it is
-- accepted (nothing is done), -1 when it or its order is gone.
create or replace function stk_stocks.delete_receipt_line(p_line integer)
returns integer language plpgsql as $$
declare
    v_order integer;
    line    stk_stocks.spec_in%rowtype;
begin
    -- A line stays in its order: its order's key is read unlocked, to lock the order first.
    select si.id_stock_in into v_order from stk_stocks.spec_in si where si.id = p_line;
    perform 1 from stk_stocks.stock_in where id = v_order for update;
    if not found then
        return -1;
    end if;
    select * into line from stk_stocks.spec_in where id = p_line for update;
    if not found then
        return -1;
    end if;
    if line.accept then
        return 0;
    end if;
    perform stk_stocks.release_purchase_lines(array[p_line]);
    delete from stk_stocks.spec_in where id = p_line;
    return 1;
end $$;
