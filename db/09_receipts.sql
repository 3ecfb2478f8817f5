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
create function stk_stocks.average_cost(p_count numeric, p_value numeric, p_q numeric, p_added numeric,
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
create function stk_stocks.moving_average(p_count numeric, p_value numeric, p_q numeric, p_p numeric)
returns numeric language sql immutable as $$
    select stk_stocks.average_cost(p_count, p_value, p_q, p_p * p_q, 6);
$$;

create function stk_stocks.accept_spec_in(p_line integer) returns integer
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

    -- The purchase request the line was bought under is done.
    if v_purchase <> 0 then
        select ps.id_purchase_doc into v_request from stk_purchase.purchase_spec ps where ps.id = v_purchase;
        if found then
            perform 1 from stk_purchase.purchase_doc where id = v_request for update;
            update stk_purchase.purchase_spec set accept = true where id = v_purchase;
            update stk_purchase.purchase_doc set state = 2 where id = v_request;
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

grant execute on function stk_stocks.average_cost(numeric, numeric, numeric, numeric, integer) to zelvar_user;
grant execute on function stk_stocks.moving_average(numeric, numeric, numeric, numeric) to zelvar_user;
grant execute on function stk_stocks.accept_spec_in(integer) to zelvar_user;
