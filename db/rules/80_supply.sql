-- Supply: purchase requests and their lines taken into receipt orders.
-- Locks: the one lock order written at the top of 00_common.sql.

-- Opens an automatic purchase request (state 0, is_ai 1) for an employee and a
-- delivery date given as day.month.year; returns its id.
create or replace function stk_purchase.ins_purch_doc(p_id_person numeric, p_d_in text)
returns integer language sql as $$
    insert into stk_purchase.purchase_doc(id_person, d_in, state, is_ai)
    values (p_id_person, to_date(p_d_in, 'DD.MM.YYYY'), 0, 1)
    returning id;
$$;
-- An open automatic purchase request for the item, locked; a new one when
-- none is open any more.
create or replace function stk_purchase.open_auto_doc(p_id_gds numeric, p_id_person numeric, p_d_in date)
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
-- The purchase request of production request line p_line made on the shop
-- floor, locked: its header names the production request and the line, for
-- the employee and the production date of the request.  A new one when the
-- line has none in preparation.
create or replace function stk_purchase.line_request(p_line numeric, p_app_doc numeric, p_id_person numeric,
                                          p_d_in date)
returns integer language plpgsql as $$
declare
    doc integer;
begin
    for doc in
        select pd.id from stk_purchase.purchase_doc pd
         where pd.id_app_spec = p_line and pd.state = 0 and pd.is_ai = 0 order by pd.id
    loop
        perform 1 from stk_purchase.purchase_doc where id = doc and state = 0 for update;
        if found then
            return doc;
        end if;
    end loop;
    insert into stk_purchase.purchase_doc(id_person, d_in, id_app_doc, id_app_spec)
    values (coalesce(p_id_person, 0), p_d_in, p_app_doc, p_line)
    returning id into doc;
    return doc;
end $$;
-- Supply: purchase requests kept by the supply staff and their lines taken
-- into receipt orders.
--
-- Every write to a purchase request or its lines that depends on what the
-- request or the line is now goes through one of these functions, called
-- inside the screen's action.  Each locks before it looks, in the plant's one
-- order: receipt order, purchase request, purchase line.  A request is edited
-- while it is in preparation (state 0); it is released for buying (state 1)
-- once every line is priced and switched to buying; a line in buying (state
-- 1) is taken into one receipt order (state 2) and then no longer changes.
-- A refusal raises an exception whose text is what the user reads.

-- The request, locked; an exception when it is gone.
create or replace function stk_purchase.lock_request(p_doc integer)
returns stk_purchase.purchase_doc language plpgsql as $$
declare
    doc stk_purchase.purchase_doc%rowtype;
begin
    select * into doc from stk_purchase.purchase_doc where id = p_doc for update;
    if not found then
        raise exception 'Заявка на закупку удалена другим пользователем. Список обновлён.';
    end if;
    return doc;
end $$;
-- A line of a request in preparation, locked after its request; exceptions
-- when the line is gone or its request was released meanwhile.
create or replace function stk_purchase.lock_open_line(p_line integer)
returns stk_purchase.purchase_spec language plpgsql as $$
declare
    doc  stk_purchase.purchase_doc%rowtype;
    line stk_purchase.purchase_spec%rowtype;
begin
    select * into doc from stk_purchase.purchase_doc
     where id = (select id_purchase_doc from stk_purchase.purchase_spec where id = p_line) for update;
    select * into line from stk_purchase.purchase_spec where id = p_line for update;
    if not found then
        raise exception 'Строка уже удалена другим пользователем. Список обновлён.';
    end if;
    if doc.state <> 0 then
        raise exception 'Заявка уже передана в закупку: изменить её строки нельзя. Список обновлён.';
    end if;
    return line;
end $$;
-- The supplier of a request in preparation.
create or replace function stk_purchase.set_supplier(p_doc integer, p_jur_person numeric)
returns integer language plpgsql as $$
declare
    doc stk_purchase.purchase_doc%rowtype;
begin
    doc := stk_purchase.lock_request(p_doc);
    if doc.state <> 0 then
        raise exception 'Заявка уже передана в закупку: сменить контрагента здесь нельзя. Список обновлён.';
    end if;
    update stk_purchase.purchase_doc set id_jur_person = p_jur_person where id = p_doc;
    return p_doc;
end $$;
-- A typed line: the item once per request, only while the request is in
-- preparation, at a price above 0.  The quantity bought is at first the
-- quantity needed.  Returns the line's id.
create or replace function stk_purchase.add_line(p_doc integer, p_item numeric, p_cnt numeric, p_price numeric)
returns integer language plpgsql as $$
declare
    doc  stk_purchase.purchase_doc%rowtype;
    line integer;
begin
    if p_cnt is null or p_cnt <= 0 then
        raise exception 'Поле «Количество»: число должно быть больше нуля' using errcode = 'check_violation';
    end if;
    doc := stk_purchase.lock_request(p_doc);
    if doc.state <> 0 then
        raise exception 'Заявка уже передана в закупку: добавить строку нельзя. Список обновлён.';
    end if;
    if exists (select 1 from stk_purchase.purchase_spec where id_purchase_doc = p_doc and id_gds = p_item) then
        raise exception 'Такая позиция есть в спецификации!';
    end if;
    if p_price <= 0 then
        raise exception 'Цена не может быть 0';
    end if;
    insert into stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc, gds_price, cnt_need)
    values (p_item, p_cnt, p_doc, p_price, p_cnt)
    returning id into line;
    return line;
end $$;
-- Switches a line between preparation (0) and buying (1).  Buying needs a
-- price and the request's supplier.  A line taken into a receipt stays as it
-- is.  Returns the line's state afterwards.
create or replace function stk_purchase.toggle_line(p_line integer)
returns integer language plpgsql as $$
declare
    line stk_purchase.purchase_spec%rowtype;
    doc  stk_purchase.purchase_doc%rowtype;
begin
    line := stk_purchase.lock_open_line(p_line);
    select * into doc from stk_purchase.purchase_doc where id = line.id_purchase_doc;
    if line.gds_price <= 0 then
        raise exception 'Цена не может быть 0!';
    end if;
    if coalesce(doc.id_jur_person, 0) = 0 then
        raise exception 'Необходимо указать контрагента!';
    end if;
    if line.state = 2 then
        return 2;
    end if;
    update stk_purchase.purchase_spec set state = case when line.state = 0 then 1 else 0 end where id = p_line;
    return case when line.state = 0 then 1 else 0 end;
end $$;
-- The quantity to buy: not below the quantity needed, and not once the line
-- went into a receipt.
create or replace function stk_purchase.set_line_cnt(p_line integer, p_cnt numeric)
returns integer language plpgsql as $$
declare
    line stk_purchase.purchase_spec%rowtype;
begin
    if p_cnt is null or p_cnt <= 0 then
        raise exception 'Поле «Кол-во»: число должно быть больше нуля' using errcode = 'check_violation';
    end if;
    line := stk_purchase.lock_open_line(p_line);
    if line.state = 2 then
        raise exception 'Строка уже взята в приходный ордер: изменить её нельзя. Список обновлён.';
    end if;
    if line.cnt_need > p_cnt then
        raise exception 'Количество не может быть меньше потребности';
    end if;
    update stk_purchase.purchase_spec set cnt = p_cnt where id = p_line;
    return p_line;
end $$;
-- The agreed price: above 0 (a line in buying could otherwise be received at
-- nothing and pull the item's average cost down), and not once the line went
-- into a receipt.
create or replace function stk_purchase.set_line_price(p_line integer, p_price numeric)
returns integer language plpgsql as $$
declare
    line stk_purchase.purchase_spec%rowtype;
begin
    line := stk_purchase.lock_open_line(p_line);
    if line.state = 2 then
        raise exception 'Строка уже взята в приходный ордер: изменить её нельзя. Список обновлён.';
    end if;
    if p_price <= 0 then
        raise exception 'Цена не может быть 0';
    end if;
    update stk_purchase.purchase_spec set gds_price = p_price where id = p_line;
    return p_line;
end $$;
-- A line still in preparation leaves its request.
create or replace function stk_purchase.delete_line(p_line integer)
returns integer language plpgsql as $$
declare
    line stk_purchase.purchase_spec%rowtype;
begin
    line := stk_purchase.lock_open_line(p_line);
    if line.state <> 0 then
        raise exception 'Невозможно удалить принятую строку спецификации!';
    end if;
    delete from stk_purchase.purchase_spec where id = p_line;
    return p_line;
end $$;
-- Releases a request in preparation for buying: every line must be in buying
-- and priced (a request without lines goes as it is).  The count is read
-- after the request is locked, so a line added meanwhile by another user is
-- seen.
create or replace function stk_purchase.release_request(p_doc integer)
returns integer language plpgsql as $$
declare
    doc stk_purchase.purchase_doc%rowtype;
begin
    doc := stk_purchase.lock_request(p_doc);
    if doc.state <> 0 then
        raise exception 'Заявка уже передана в закупку другим пользователем.';
    end if;
    if exists (select 1 from stk_purchase.purchase_spec
                where id_purchase_doc = p_doc and (state = 0 or gds_price <= 0)) then
        raise exception 'В заявке есть строки в состоянии «Оформление» или без цены: заявка не передана в закупку. Список обновлён.';
    end if;
    update stk_purchase.purchase_doc set state = 1 where id = p_doc;
    return p_doc;
end $$;
-- Deletes a request with its lines, unless something of it went into a
-- receipt order (a line taken or accepted, or the request done).
create or replace function stk_purchase.delete_request(p_doc integer)
returns integer language plpgsql as $$
declare
    doc stk_purchase.purchase_doc%rowtype;
begin
    doc := stk_purchase.lock_request(p_doc);
    if doc.state = 2 or exists (select 1 from stk_purchase.purchase_spec
                                 where id_purchase_doc = p_doc and (state = 2 or accept)) then
        raise exception 'Строки заявки приняты на склад! Удаление невозможно.';
    end if;
    delete from stk_purchase.purchase_doc where id = p_doc;
    return p_doc;
end $$;
-- Takes purchase lines in buying into receipt order p_order, in the order
-- given: a receipt line per purchase line, for its quantity at its price, and
-- the purchase line is in the warehouse's hands (state 2).  One line that is
-- no longer in buying refuses the whole choice.  Returns the request of the
-- last line taken.
create or replace function stk_purchase.take_into_receipt(p_order integer, p_lines integer[])
returns integer language plpgsql as $$
declare
    l     integer;
    line  stk_purchase.purchase_spec%rowtype;
    item  cmn_inventory_items.inventory_items%rowtype;
    v_last integer;
begin
    perform 1 from stk_stocks.stock_in where id = p_order for update;
    if not found then
        raise exception 'Приходный ордер удалён другим пользователем.';
    end if;
    -- The requests of the lines, by id: every writer of a line locks its request first.
    perform 1 from stk_purchase.purchase_doc
     where id in (select id_purchase_doc from stk_purchase.purchase_spec where id = any(p_lines))
     order by id for update;
    foreach l in array p_lines loop
        update stk_purchase.purchase_spec set state = 2 where id = l and state = 1 returning * into line;
        if not found then
            select * into line from stk_purchase.purchase_spec where id = l;
            select * into item from cmn_inventory_items.inventory_items where id = line.id_gds;
            if line.id is null then
                raise exception 'Строка заявки на закупку удалена другим пользователем. Ни одна строка не взята, список обновлён.';
            elsif line.state = 2 then
                raise exception 'Строка заявки на закупку «%» уже взята в приходный ордер другим пользователем. Ни одна строка не взята, список обновлён.', item.marka;
            end if;
            raise exception 'Строка заявки на закупку «%» снята с закупки. Ни одна строка не взята, список обновлён.', item.marka;
        end if;
        select * into item from cmn_inventory_items.inventory_items where id = line.id_gds;
        insert into stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price, id_purchase_spec)
        values (line.id_gds, p_order, coalesce(item.id_msm, 0), line.cnt, line.gds_price, line.id);
        v_last := line.id_purchase_doc;
    end loop;
    return v_last;
end $$;
