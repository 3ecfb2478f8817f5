-- Finished goods: made request lines received into the finished-goods store.
-- Locks: the one lock order written at the top of 00_common.sql.

-- The end of a request's road: made lines received into the finished-goods
-- warehouse at an averaged cost, placed on shipment documents (reserved in a
-- warehouse) and shipped out.
--
-- Each action is one function called inside the screen's action.  Locks are
-- taken in one order by every writer here: document header (receipt order or
-- shipment document), request lines by id, shipping ledger row, shipment
-- line, item, stock rows by id.

-- Good pieces of a request line: what its counter shows made, less the
-- defective pieces recorded at the operation the counter counts (the last of
-- its route; a line without a route, all its records).  What a receipt takes
-- into stock and what can be shipped.
create or replace function mnf_app.good_pieces(p_line integer)
returns numeric language sql stable as $$
    select a.done - coalesce((select sum(s.brak) from accounts_dep.smena s
                               where s.id_doc_item = a.id
                                 and (last_op.operation_id is null or s.o_id = last_op.operation_id)), 0)
      from mnf_app.app_spec a
      left join lateral (select t.operation_id from mnf_proc_tech.tp_operation t
                          where t.app_spec_id = a.id order by t.orderby desc, t.id desc limit 1) last_op on true
     where a.id = p_line;
$$;
-- Labour cost of a request line from its work records: the rate times the
-- good pieces (pieces less defective ones) of each, as the workers' pay counts it.
create or replace function mnf_app.labour_cost(p_line integer)
returns numeric language sql stable as $$
    select coalesce(sum(s.cena * (s.kol_vo - s.brak))::t_money, 0)
      from mnf_app.app_spec a
      join accounts_dep.smena s on s.id_doc_item = a.id and s.i_id = a.id_ii
     where a.id = p_line;
$$;
-- "Принять" on the screen of finished-goods receipt p_stock_in: a made line
-- not yet in stock is marked for this receipt with its labour cost fixed from
-- its work records, or this receipt's mark is taken back.  A line marked for
-- another receipt that can still be saved is refused; a mark whose receipt is
-- gone or already saved, or that belongs to no receipt, is taken over.  The
-- receipt, then the line.  Returns the new mark (1 or 0).
create or replace function mnf_app.mark_for_receipt(p_line integer, p_stock_in integer)
returns integer language plpgsql as $$
declare
    line mnf_app.app_spec%rowtype;
begin
    perform 1 from stk_stocks.stock_in si
      join cmn_department.department d on d.id = si.id_department and d.type in (0, 1)
     where si.id = p_stock_in for update of si;
    if not found then
        raise exception 'Приходный ордер изменён или удалён другим пользователем. Список обновлён.';
    end if;
    if exists (select 1 from stk_stocks.spec_in where id_stock_in = p_stock_in) then
        raise exception 'В ордер уже приняты строки другим пользователем. Список обновлён.';
    end if;
    select * into line from mnf_app.app_spec where id = p_line for update;
    if not found or line.state < 3 or line.done <= 0 or line.accept_stock = 2 then
        raise exception 'Строка уже принята на склад или изменена другим пользователем. Список обновлён.';
    end if;
    if line.accept_stock = 1 and line.id_stock_in_mark = p_stock_in then
        update mnf_app.app_spec set accept_stock = 0, job_price = 0, id_stock_in_mark = 0 where id = p_line;
        return 0;
    end if;
    if line.accept_stock = 1 and exists (
            select 1 from stk_stocks.stock_in si
             where si.id = line.id_stock_in_mark
               and not exists (select 1 from stk_stocks.spec_in x where x.id_stock_in = si.id)) then
        raise exception 'Строка отмечена для приходного ордера № % другим пользователем. Список обновлён.',
            line.id_stock_in_mark;
    end if;
    if mnf_app.good_pieces(p_line) <= 0 then
        raise exception 'Нет годных изделий: строку нельзя принять на склад.';
    end if;
    update mnf_app.app_spec
       set accept_stock = 1, job_price = mnf_app.labour_cost(p_line), id_stock_in_mark = p_stock_in
     where id = p_line;
    return 1;
end $$;
-- Receives line p_line, marked for finished-goods receipt p_stock_in, into
-- it: a receipt line at the line's total cost, its good pieces into the stock
-- row of its product and colour in the receipt's warehouse, and the unit
-- cost, labour part and material part of that product and colour averaged
-- over all its stock rows (written to all of them and to the product's cost
-- price).  The line is in stock and its work records are accepted.  With
-- p_first the receipt must not have lines yet (a receipt gets all its lines
-- in one save).  Returns the receipt line's id.
create or replace function stk_stocks.receive_finished(p_stock_in integer, p_line integer, p_first boolean)
returns integer language plpgsql as $$
declare
    store    numeric;
    line     mnf_app.app_spec%rowtype;
    good     numeric;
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
    if not found or line.accept_stock <> 1 or line.id_stock_in_mark <> p_stock_in or line.state < 3
       or line.done <= 0 then
        raise exception 'Строка уже принята на склад или снята с приёма другим пользователем. Список обновлён.';
    end if;
    -- Its work records are accepted: they come before the items and stock rows.
    update accounts_dep.smena set ok = 'ok' where id_doc_item = line.id;
    good := mnf_app.good_pieces(line.id);
    n := round(good, 4);
    if n <= 0 then
        raise exception 'Нет годных изделий: строку нельзя принять на склад.';
    end if;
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
    values (line.id_ii, p_stock_in, 4, good, x, line.id, true)
    returning id into received;
    insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, price, job_price, gds_price)
    values (store, line.id_ii, line.id_ral, good, p_new, j_new, g_new)
    on conflict (id_ii, id_stock, id_ral) do update set count = stock.count + excluded.count;
    update stk_stocks.stock set price = p_new, job_price = j_new, gds_price = g_new
     where id_ii = line.id_ii and id_ral = line.id_ral;
    update cmn_inventory_items.inventory_items set cost_price = p_new where id = line.id_ii;
    update mnf_app.app_spec set accept_stock = 2, id_stock_in = p_stock_in where id = line.id and accept_stock = 1;
    return received;
end $$;
