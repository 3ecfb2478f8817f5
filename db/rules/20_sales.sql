-- Sales: production requests, their lines and the shipping ledger.
-- Locks: the one lock order written at the top of 00_common.sql.

-- Creates a request line (status 0) and returns its id.  No ledger row: the
-- line shares the one of its request, product and colour (a reservation of
-- part of a line splits it here).  Lines typed by sales go through
-- mnf_app.add_request_line.
create or replace function mnf_app.ins_app_spec(p_id_ii numeric, p_cnt numeric, p_id_app_doc numeric,
                                     p_id_ral numeric, p_id_gds numeric, p_price numeric,
                                     p_cost_price numeric)
returns integer language sql as $$
    insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price)
    values (p_id_ii, p_cnt, p_id_app_doc, p_id_ral, p_id_gds, p_price, p_cost_price)
    returning id;
$$;
-- A line typed by sales (status 0) with its shipping-ledger row: the quantity
-- to ship is the quantity ordered.  Only while the request is in preparation,
-- and one line per product and colour.  The header is locked first, so two
-- users adding the same product and colour come out one after the other.
-- Returns the line's id.
create or replace function mnf_app.add_request_line(p_id_app_doc integer, p_id_ii numeric, p_cnt numeric,
                                                    p_id_ral numeric, p_id_gds numeric, p_price numeric,
                                                    p_cost_price numeric)
returns integer language plpgsql as $$
declare
    doc  mnf_app.app_doc%rowtype;
    line integer;
begin
    select * into doc from mnf_app.app_doc where id = p_id_app_doc for update;
    if not found then
        raise exception 'Заявка уже удалена другим пользователем. Список обновлён.';
    end if;
    if doc.state <> 0 then
        raise exception 'Заявка уже отгружена: добавить строку нельзя. Список обновлён.';
    end if;
    if p_cnt is null or p_cnt <= 0 then
        raise exception 'Количество должно быть больше нуля!';
    end if;
    if exists (select 1 from mnf_app.app_spec
                where id_app_doc = p_id_app_doc and id_ii = p_id_ii and id_ral = p_id_ral) then
        raise exception 'Такая позиция есть в спецификации!';
    end if;
    insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price, master_id)
    values (p_id_ii, p_cnt, p_id_app_doc, p_id_ral, p_id_gds, p_price, p_cost_price, 0)
    returning id into line;
    -- A ledger row left without lines (deleted by an earlier version) starts again.
    insert into mnf_app.app_spec_ship(id_ii, id_app_doc, id_ral, cnt)
    values (p_id_ii, p_id_app_doc, p_id_ral, p_cnt)
    on conflict (id_app_doc, id_ii, id_ral) do update set cnt = excluded.cnt;
    return line;
end $$;
-- Deletes the lines of one product and colour of a request with their ledger
-- row, while every one of them is in preparation.  The header, then the lines
-- by id: a reservation that took one of them meanwhile is waited for and then
-- seen.  Returns 1 when deleted, 0 when a line is in work (nothing deleted),
-- -1 when the request or the lines are gone.
create or replace function mnf_app.delete_request_lines(p_id_app_doc integer, p_id_ii numeric, p_id_ral numeric)
returns integer language plpgsql as $$
begin
    perform 1 from mnf_app.app_doc where id = p_id_app_doc for update;
    if not found then
        return -1;
    end if;
    perform 1 from mnf_app.app_spec
     where id_app_doc = p_id_app_doc and id_ii = p_id_ii and id_ral = p_id_ral order by id for update;
    if not found then
        return -1;
    end if;
    if exists (select 1 from mnf_app.app_spec
                where id_app_doc = p_id_app_doc and id_ii = p_id_ii and id_ral = p_id_ral and state <> 0) then
        return 0;
    end if;
    delete from mnf_app.app_spec where id_app_doc = p_id_app_doc and id_ii = p_id_ii and id_ral = p_id_ral;
    delete from mnf_app.app_spec_ship where id_app_doc = p_id_app_doc and id_ii = p_id_ii and id_ral = p_id_ral;
    return 1;
end $$;
-- Deletes a request with its lines and ledger rows, while none of its lines
-- has left preparation.  The header, then its lines by id, as above.
-- Returns 1 when deleted, 0 when a line is in work, -1 when the request is gone.
create or replace function mnf_app.delete_request(p_id_app_doc integer)
returns integer language plpgsql as $$
begin
    perform 1 from mnf_app.app_doc where id = p_id_app_doc for update;
    if not found then
        return -1;
    end if;
    perform 1 from mnf_app.app_spec where id_app_doc = p_id_app_doc order by id for update;
    if exists (select 1 from mnf_app.app_spec where id_app_doc = p_id_app_doc and state <> 0) then
        return 0;
    end if;
    delete from mnf_app.app_doc where id = p_id_app_doc;
    return 1;
end $$;
-- ---------------------------------------------------------------- request documents

-- A production request is the document of its work records; its number is
-- the request's number.
create or replace function mnf_doc.app_doc_follow() returns trigger
language plpgsql as $$
begin
    if tg_op = 'TRUNCATE' then
        truncate table mnf_doc.doc;
        return null;
    end if;
    if tg_op = 'DELETE' or (tg_op = 'UPDATE' and new.id <> old.id) then
        delete from mnf_doc.doc where id = old.id;
    end if;
    if tg_op = 'DELETE' then
        return old;
    end if;
    insert into mnf_doc.doc(id, s_number, d_date) values (new.id, new.id::text, new.d_date::date)
    on conflict (id) do update set s_number = excluded.s_number, d_date = excluded.d_date;
    return new;
end $$;
create or replace trigger app_doc_old_relation after insert or update of id, d_date or delete on mnf_app.app_doc
    for each row execute function mnf_doc.app_doc_follow();
create or replace trigger app_doc_old_relation_truncate after truncate on mnf_app.app_doc
    for each statement execute function mnf_doc.app_doc_follow();
