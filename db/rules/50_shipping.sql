-- Shipping: request lines placed on shipment documents and shipped.
-- Locks: the one lock order written at the top of 00_common.sql.

-- The request lines of one request, product and colour, locked, and the
-- ledger row of that triple, locked after them.
create or replace function stk_stocks.lock_ledger(p_id_app_doc numeric, p_id_ii numeric, p_id_ral numeric)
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
-- Places p_qty (above zero) of request p_id_app_doc's product p_id_ii in
-- colour p_id_ral on shipment document p_stock_out, from warehouse
-- p_id_stock: a shipment line, the request lines to "Отгрузка", the ledger's
-- shipped quantity and the warehouse's reserve raised.  The request must be
-- the document's counterparty's.  What is placed stays within what was
-- ordered and what was made good and taken into stock; the warehouse must
-- hold it free.  Returns the shipment line's id.
create or replace function stk_stocks.place_shipment(p_stock_out integer, p_id_app_doc numeric, p_id_ii numeric,
                                          p_id_ral numeric, p_qty numeric, p_id_stock numeric, p_price numeric)
returns integer language plpgsql as $$
declare
    doc     stk_stocks.stock_out%rowtype;
    request mnf_app.app_doc%rowtype;
    ledger  mnf_app.app_spec_ship%rowtype;
    made    numeric;
    row_id integer;
    free   numeric;
    placed integer;
begin
    if p_qty is null or p_id_stock is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if p_qty <= 0 then
        raise exception 'Поле «Количество»: число должно быть больше нуля' using errcode = 'check_violation';
    end if;
    select * into doc from stk_stocks.stock_out where id = p_stock_out for update;
    if not found then
        raise exception 'Документ отгрузки изменён или удалён другим пользователем. Список обновлён.';
    end if;
    if doc.state <> 0 then
        raise exception 'Документ уже отгружен!';
    end if;
    select * into request from mnf_app.app_doc where id = p_id_app_doc for update;
    if not found then
        raise exception 'Строка заявки изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if request.id_jur_person is distinct from doc.id_jur_pers then
        raise exception 'Заявка № % другого контрагента: по этому документу её отгрузить нельзя.', request.id;
    end if;
    ledger := stk_stocks.lock_ledger(p_id_app_doc, p_id_ii, p_id_ral);
    select coalesce(sum(mnf_app.good_pieces(a.id)), 0) into made from mnf_app.app_spec a
     where a.id_app_doc = p_id_app_doc and a.id_ii = p_id_ii and a.id_ral = p_id_ral
       and a.state in (3, 4) and a.accept_stock = 2;
    -- Nothing left to place: the screen offered the line from a list read
    -- before someone else placed the rest of it.
    if round(ledger.shipped - least(ledger.cnt, made), 6) >= 0 then
        raise exception 'Строка заявки уже размещена на отгрузку другим пользователем. Список обновлён.';
    end if;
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
-- The shipment line p_line with its document, request, request lines and
-- ledger locked in order.
create or replace function stk_stocks.lock_shipment_line(p_line integer)
returns stk_stocks.spec_out language plpgsql as $$
declare
    so stk_stocks.spec_out%rowtype;
begin
    select * into so from stk_stocks.spec_out where id = p_line and id_stock_out <> 0;
    if found then
        perform 1 from stk_stocks.stock_out where id = so.id_stock_out for update;
        perform 1 from mnf_app.app_doc where id = so.id_app_doc for update;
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
create or replace function stk_stocks.delete_shipment_line(p_line integer)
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
-- reserve.  Once the shipped lines of the request's product and colour hold
-- the whole quantity to ship (placed on documents is not enough: placed may
-- still lie in the store), its request lines are "Отгружено", and the request
-- is closed once all its lines are; the document is closed once all its
-- lines are shipped.  Returns 1, or 0 when the line had been shipped already.
create or replace function stk_stocks.ship_line(p_line integer)
returns integer language plpgsql as $$
declare
    so      stk_stocks.spec_out%rowtype;
    ledger  mnf_app.app_spec_ship%rowtype;
    have    stk_stocks.stock%rowtype;
    shipped numeric;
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
    update stk_stocks.spec_out set so_state = 1 where id = p_line and so_state = 0;
    update stk_stocks.stock set count = count - so.cnt_gds, reserve = reserve - so.cnt_gds where id = have.id;
    select coalesce(sum(x.cnt_gds), 0) into shipped from stk_stocks.spec_out x
     where x.id_stock_out <> 0 and x.so_state = 1 and coalesce(x.id_app_spec, 0) = 0
       and x.id_app_doc = so.id_app_doc and x.id_gds = so.id_gds and x.id_ral = so.id_ral;
    if round(shipped - ledger.cnt, 6) >= 0 then
        update mnf_app.app_spec set state = 5
         where id_ii = so.id_gds and id_ral = so.id_ral and id_app_doc = so.id_app_doc and state = 4;
        if (select min(a.state) from mnf_app.app_spec a where a.id_app_doc = so.id_app_doc) = 5 then
            update mnf_app.app_doc set state = 1 where id = so.id_app_doc;
        end if;
    end if;
    if (select min(x.so_state) from stk_stocks.spec_out x where x.id_stock_out = so.id_stock_out) = 1 then
        update stk_stocks.stock_out set state = 1 where id = so.id_stock_out;
    end if;
    return 1;
end $$;
