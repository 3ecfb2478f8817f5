-- The end of a request's road: made lines received into the finished-goods
-- warehouse at an averaged cost, placed on shipment documents (reserved in a
-- warehouse) and shipped out.
--
-- Each action is one function called inside the screen's action.  Locks are
-- taken in one order by every writer here: document header (receipt order or
-- shipment document), request lines by id, shipping ledger row, shipment
-- line, item, stock rows by id.

-- "Принять" on the receipt screen: a made line not yet in stock is marked
-- for the receipt with its labour cost fixed from its work records, or the
-- mark is taken back.  Returns the new mark (1 or 0).
create function mnf_app.mark_for_receipt(p_line integer)
returns integer language plpgsql as $$
declare
    line mnf_app.app_spec%rowtype;
begin
    select * into line from mnf_app.app_spec where id = p_line for update;
    if not found or line.state < 3 or line.done <= 0 or line.accept_stock = 2 then
        raise exception 'Строка уже принята на склад или изменена другим пользователем. Список обновлён.';
    end if;
    if line.accept_stock = 0 then
        update mnf_app.app_spec
           set accept_stock = 1,
               job_price = coalesce((select sum(s.cena * s.kol_vo)::t_money from accounts_dep.smena s
                                      where s.i_id = line.id_ii and s.id_doc_item = line.id), 0)
         where id = p_line;
        return 1;
    end if;
    update mnf_app.app_spec set accept_stock = 0, job_price = 0 where id = p_line;
    return 0;
end $$;

-- Receives marked line p_line into finished-goods receipt p_stock_in: a
-- receipt line at the line's total cost, its made quantity into the stock
-- row of its product and colour in the receipt's warehouse, and the unit
-- cost, labour part and material part of that product and colour averaged
-- over all its stock rows (written to all of them and to the product's cost
-- price).  The line is in stock and its work records are accepted.  With
-- p_first the receipt must not have lines yet (a receipt gets all its lines
-- in one save).  Returns the receipt line's id.
create function stk_stocks.receive_finished(p_stock_in integer, p_line integer, p_first boolean)
returns integer language plpgsql as $$
declare
    store    numeric;
    line     mnf_app.app_spec%rowtype;
    n        numeric;
    x        numeric;
    xj       numeric;
    xg       numeric;
    c        numeric;
    v        numeric;
    vj       numeric;
    vg       numeric;
    p_new    numeric;
    j_new    numeric;
    g_new    numeric;
    received integer;
begin
    select si.id_department into store from stk_stocks.stock_in si
      join cmn_department.department d on d.id = si.id_department and d.type in (0, 1)
     where si.id = p_stock_in for update of si;
    if not found then
        raise exception 'Приходный ордер изменён или удалён другим пользователем. Список обновлён.';
    end if;
    if p_first and exists (select 1 from stk_stocks.spec_in where id_stock_in = p_stock_in) then
        raise exception 'В ордер уже приняты строки другим пользователем. Список обновлён.';
    end if;
    select * into line from mnf_app.app_spec where id = p_line for update;
    if not found or line.accept_stock <> 1 or line.state < 3 or line.done <= 0 then
        raise exception 'Строка уже принята на склад или снята с приёма другим пользователем. Список обновлён.';
    end if;
    n := round(line.done, 4);
    xj := round(coalesce(line.job_price, 0), 4);
    xg := round(coalesce(line.gds_price, 0), 4);
    x := round((coalesce(line.job_price, 0) + coalesce(line.gds_price, 0))::t_money, 4);

    -- The product, then its stock rows of this colour, before the averages are read.
    perform 1 from cmn_inventory_items.inventory_items where id = line.id_ii for update;
    perform 1 from stk_stocks.stock where id_ii = line.id_ii and id_ral = line.id_ral order by id for update;
    select coalesce(sum(s.count), 0), coalesce(sum(s.price * s.count), 0),
           coalesce(sum(s.job_price * s.count), 0), coalesce(sum(s.gds_price * s.count), 0)
      into c, v, vj, vg
      from stk_stocks.stock s where s.id_ii = line.id_ii and s.id_ral = line.id_ral;
    -- The stock's unit costs as they are shown: rounded first, as the line's are.
    c := round(c, 4);
    if c <> 0 then
        v := round(v / c, 4) * c;
        vj := round(vj / c, 4) * c;
        vg := round(vg / c, 4) * c;
    end if;
    p_new := stk_stocks.average_cost(c, v, n, x, 4);
    j_new := stk_stocks.average_cost(c, vj, n, xj, 4);
    g_new := stk_stocks.average_cost(c, vg, n, xg, 4);

    insert into stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price, id_app_spec, accept)
    values (line.id_ii, p_stock_in, 4, line.done, x, line.id, true)
    returning id into received;
    insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, price, job_price, gds_price)
    values (store, line.id_ii, line.id_ral, line.done, p_new, j_new, g_new)
    on conflict (id_ii, id_stock, id_ral) do update set count = stock.count + excluded.count;
    update stk_stocks.stock set price = p_new, job_price = j_new, gds_price = g_new
     where id_ii = line.id_ii and id_ral = line.id_ral;
    update cmn_inventory_items.inventory_items set cost_price = p_new where id = line.id_ii;
    update mnf_app.app_spec set accept_stock = 2, id_stock_in = p_stock_in where id = line.id and accept_stock = 1;
    update accounts_dep.smena set ok = 'ok' where id_doc_item = line.id;
    return received;
end $$;

-- The request lines of one request, product and colour, locked, and the
-- ledger row of that triple, locked after them.
create function stk_stocks.lock_ledger(p_id_app_doc numeric, p_id_ii numeric, p_id_ral numeric)
returns mnf_app.app_spec_ship language plpgsql as $$
declare
    ledger mnf_app.app_spec_ship%rowtype;
begin
    perform 1 from mnf_app.app_spec
     where id_app_doc = p_id_app_doc and id_ii = p_id_ii and id_ral = p_id_ral order by id for update;
    select * into ledger from mnf_app.app_spec_ship
     where id_app_doc = p_id_app_doc and id_ii = p_id_ii and id_ral = p_id_ral for update;
    if not found then
        raise exception 'Строка заявки изменена или удалена другим пользователем. Список обновлён.';
    end if;
    return ledger;
end $$;

-- Places p_qty of request p_id_app_doc's product p_id_ii in colour p_id_ral
-- on shipment document p_stock_out, from warehouse p_id_stock: a shipment
-- line, the request lines to "Отгрузка", the ledger's shipped quantity and
-- the warehouse's reserve raised.  What is placed stays within what was
-- ordered and what is made and in stock; the warehouse must hold it free.
-- Returns the shipment line's id.
create function stk_stocks.place_shipment(p_stock_out integer, p_id_app_doc numeric, p_id_ii numeric,
                                          p_id_ral numeric, p_qty numeric, p_id_stock numeric, p_price numeric)
returns integer language plpgsql as $$
declare
    doc    stk_stocks.stock_out%rowtype;
    ledger mnf_app.app_spec_ship%rowtype;
    made   numeric;
    row_id integer;
    free   numeric;
    placed integer;
begin
    if p_qty is null or p_qty <= 0 or p_id_stock is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    select * into doc from stk_stocks.stock_out where id = p_stock_out for update;
    if not found then
        raise exception 'Документ отгрузки изменён или удалён другим пользователем. Список обновлён.';
    end if;
    if doc.state <> 0 then
        raise exception 'Документ уже отгружен!';
    end if;
    ledger := stk_stocks.lock_ledger(p_id_app_doc, p_id_ii, p_id_ral);
    select coalesce(sum(a.done), 0) into made from mnf_app.app_spec a
     where a.id_app_doc = p_id_app_doc and a.id_ii = p_id_ii and a.id_ral = p_id_ral
       and a.state in (3, 4) and a.accept_stock = 2;
    if round(ledger.shipped + p_qty - least(ledger.cnt, made), 6) > 0 then
        raise exception 'Количество не может быть больше потребности';
    end if;
    select s.id, s.count - s.reserve into row_id, free from stk_stocks.stock s
     where s.id_stock = p_id_stock and s.id_ii = p_id_ii and s.id_ral = p_id_ral for update;
    if row_id is null or round(free - p_qty, 6) < 0 then
        raise exception 'Недостаточно ресурсов!';
    end if;

    insert into stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, id_app_spec, id_app_doc, id_stock, id_ral)
    values (p_id_ii, p_stock_out, p_qty, coalesce(p_price, 0), 0, p_id_app_doc, p_id_stock, p_id_ral)
    returning id into placed;
    update mnf_app.app_spec set state = 4
     where id_ii = p_id_ii and id_ral = p_id_ral and id_app_doc = p_id_app_doc and state = 3;
    update mnf_app.app_spec_ship set shipped = shipped + p_qty where id = ledger.id;
    update stk_stocks.stock set reserve = reserve + p_qty where id = row_id;
    return placed;
end $$;

-- The shipment line p_line with its document and ledger locked in order.
create function stk_stocks.lock_shipment_line(p_line integer)
returns stk_stocks.spec_out language plpgsql as $$
declare
    so stk_stocks.spec_out%rowtype;
begin
    select * into so from stk_stocks.spec_out where id = p_line and id_stock_out <> 0;
    if found then
        perform 1 from stk_stocks.stock_out where id = so.id_stock_out for update;
        perform stk_stocks.lock_ledger(so.id_app_doc, so.id_gds, so.id_ral);
        select * into so from stk_stocks.spec_out where id = p_line for update;
    end if;
    if so.id is null then
        raise exception 'Строка спецификации изменена или удалена другим пользователем. Список обновлён.';
    end if;
    return so;
end $$;

-- Deletes unshipped shipment line p_line: the ledger and the warehouse's
-- reserve get its quantity back.  When the ledger is no longer fully placed,
-- request lines that went to "Отгружено" are back at "Отгрузка" and the
-- request is open again.  A document whose other lines are all shipped is
-- shipped.
create function stk_stocks.delete_shipment_line(p_line integer)
returns integer language plpgsql as $$
declare
    so     stk_stocks.spec_out%rowtype;
    ledger mnf_app.app_spec_ship%rowtype;
begin
    so := stk_stocks.lock_shipment_line(p_line);
    if so.so_state <> 0 then
        raise exception 'Невозможно удалить принятую в работу строку спецификации!';
    end if;
    perform 1 from stk_stocks.stock
     where id_ii = so.id_gds and id_ral = so.id_ral and id_stock = so.id_stock order by id for update;
    delete from stk_stocks.spec_out where id = p_line and so_state = 0;
    update mnf_app.app_spec_ship set shipped = shipped - so.cnt_gds
     where id_app_doc = so.id_app_doc and id_ii = so.id_gds and id_ral = so.id_ral
    returning * into ledger;
    update stk_stocks.stock set reserve = reserve - so.cnt_gds
     where id_ii = so.id_gds and id_ral = so.id_ral and id_stock = so.id_stock;
    if ledger.cnt - ledger.shipped > 0 then
        update mnf_app.app_spec set state = 4
         where id_app_doc = so.id_app_doc and id_ii = so.id_gds and id_ral = so.id_ral and state = 5;
        if found then
            update mnf_app.app_doc set state = 0 where id = so.id_app_doc and state = 1;
        end if;
    end if;
    -- The last unshipped line gone: what is left of the document is shipped.
    if (select min(x.so_state) from stk_stocks.spec_out x where x.id_stock_out = so.id_stock_out) = 1 then
        update stk_stocks.stock_out set state = 1 where id = so.id_stock_out;
    end if;
    return 1;
end $$;

-- Ships shipment line p_line: it goes out of its warehouse's stock and
-- reserve.  When the ledger shows nothing left to place, the request lines
-- of the product and colour are "Отгружено", and the request is closed once
-- all its lines are; the document is closed once all its lines are shipped.
-- Returns 1, or 0 when the line had been shipped already.
create function stk_stocks.ship_line(p_line integer)
returns integer language plpgsql as $$
declare
    so     stk_stocks.spec_out%rowtype;
    ledger mnf_app.app_spec_ship%rowtype;
    row_id integer;
    have   stk_stocks.stock%rowtype;
begin
    so := stk_stocks.lock_shipment_line(p_line);
    if so.so_state <> 0 then
        return 0;
    end if;
    select * into ledger from mnf_app.app_spec_ship
     where id_app_doc = so.id_app_doc and id_ii = so.id_gds and id_ral = so.id_ral;
    select * into have from stk_stocks.stock
     where id_ii = so.id_gds and id_ral = so.id_ral and id_stock = so.id_stock order by id limit 1 for update;
    if have.id is null or round(have.count - so.cnt_gds, 6) < 0 or round(have.reserve - so.cnt_gds, 6) < 0 then
        raise exception 'Недостаточно ресурсов!';
    end if;
    if ledger.cnt - ledger.shipped = 0 then
        update mnf_app.app_spec set state = 5
         where id_ii = so.id_gds and id_ral = so.id_ral and id_app_doc = so.id_app_doc and state = 4;
        if (select min(a.state) from mnf_app.app_spec a where a.id_app_doc = so.id_app_doc) = 5 then
            update mnf_app.app_doc set state = 1 where id = so.id_app_doc;
        end if;
    end if;
    update stk_stocks.spec_out set so_state = 1 where id = p_line and so_state = 0;
    update stk_stocks.stock set count = count - so.cnt_gds, reserve = reserve - so.cnt_gds where id = have.id;
    if (select min(x.so_state) from stk_stocks.spec_out x where x.id_stock_out = so.id_stock_out) = 1 then
        update stk_stocks.stock_out set state = 1 where id = so.id_stock_out;
    end if;
    return 1;
end $$;

grant execute on function mnf_app.mark_for_receipt(integer) to zelvar_user;
grant execute on function stk_stocks.receive_finished(integer, integer, boolean) to zelvar_user;
grant execute on function stk_stocks.lock_ledger(numeric, numeric, numeric) to zelvar_user;
grant execute on function stk_stocks.place_shipment(integer, numeric, numeric, numeric, numeric, numeric, numeric) to zelvar_user;
grant execute on function stk_stocks.lock_shipment_line(integer) to zelvar_user;
grant execute on function stk_stocks.delete_shipment_line(integer) to zelvar_user;
grant execute on function stk_stocks.ship_line(integer) to zelvar_user;
