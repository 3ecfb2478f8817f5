-- The plant's database of the first release (schema version 1), worked on: the
-- release's tables, rules and required rows with the demo's rows, as pg_dump
-- wrote it from an install of that release.  The upgrade tests start from it.
--
-- PostgreSQL database dump
--


-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: accounts_dep; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA accounts_dep;


--
-- Name: adm_role; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA adm_role;


--
-- Name: adm_user; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA adm_user;


--
-- Name: cmn_classifier; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_classifier;


--
-- Name: cmn_contractor; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_contractor;


--
-- Name: cmn_department; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_department;


--
-- Name: cmn_gds_and_srv; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_gds_and_srv;


--
-- Name: cmn_inventory_items; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_inventory_items;


--
-- Name: cmn_msm; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_msm;


--
-- Name: hrms_staffpos; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA hrms_staffpos;


--
-- Name: mnf_app; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA mnf_app;


--
-- Name: mnf_doc; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA mnf_doc;


--
-- Name: mnf_operation; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA mnf_operation;


--
-- Name: mnf_proc_tech; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA mnf_proc_tech;


--
-- Name: stk_purchase; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA stk_purchase;


--
-- Name: stk_stocks; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA stk_stocks;


--
-- Name: t_boolean; Type: DOMAIN; Schema: public; Owner: -
--

CREATE DOMAIN public.t_boolean AS boolean;


--
-- Name: t_date; Type: DOMAIN; Schema: public; Owner: -
--

CREATE DOMAIN public.t_date AS date;


--
-- Name: t_datetime; Type: DOMAIN; Schema: public; Owner: -
--

CREATE DOMAIN public.t_datetime AS timestamp(0) without time zone;


--
-- Name: t_id; Type: DOMAIN; Schema: public; Owner: -
--

CREATE DOMAIN public.t_id AS integer;


--
-- Name: t_integer; Type: DOMAIN; Schema: public; Owner: -
--

CREATE DOMAIN public.t_integer AS integer;


--
-- Name: t_money; Type: DOMAIN; Schema: public; Owner: -
--

CREATE DOMAIN public.t_money AS numeric(15,4);


--
-- Name: average_rates(integer, integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.average_rates(p_month integer, p_year integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    m_first date;
    m_next  date;
    n       integer;
begin
    if p_month is null or p_month not between 1 and 12 or p_year is null or p_year not between 1900 and 9999 then
        raise exception 'Неверный месяц или год!';
    end if;
    m_first := make_date(p_year, p_month, 1);
    m_next := (m_first + interval '1 month')::date;
    update accounts_dep.fatigue f
       set price = coalesce((
           select case when coalesce(sum(s.time), 0) = 0 then 0
                       else round(coalesce(sum((s.kol_vo - s.brak) * (s.cena + s.cena * f.i_holiday)), 0)
                                  / sum(s.time), 2) end
             from accounts_dep.smena s
             join accounts_dep.izdel z on z.id = s.i_id
             join cmn_classifier.item i on i.id = z.id_class_item
            where i.id_level = 2 and i.id = f.id_nom and s.w_id = f.id_p
              and s.data >= m_first and s.data < m_next), 0)
     where f.i_mnth = p_month and f.i_year = p_year and f.id_o = 7778;
    get diagnostics n = row_count;
    return n;
end $$;


--
-- Name: book_material(integer, numeric, numeric); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.book_material(p_id integer, p_gds numeric, p_qty numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    r         accounts_dep.smena%rowtype;
    norm      numeric;
    used      numeric;
    available numeric;
    booked    integer;
begin
    select * into r from accounts_dep.smena where id = p_id for update;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if r.ok = 'ok' then
        raise exception 'Работа уже принята! Изменение и удаление невозможны.';
    end if;
    if p_gds is null or not exists (select 1 from accounts_dep.get_gds_from_by_smena(p_id) g where g.id = p_gds) then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if p_qty is null or p_qty <= 0 then
        raise exception 'Расход ТМЦ не может быть 0!';
    end if;
    norm := round(accounts_dep.material_norm(p_id, p_gds) * r.kol_vo, 4);
    select coalesce(sum(u.f_qty_use), 0) into used from accounts_dep.smena_gds_use u
     where u.id_smena = p_id and u.id_gds_use = p_gds;
    if round(used + p_qty - norm, 4) > 0 then
        raise exception 'Расход ТМЦ не может быть больше нормы! По норме осталось: %.',
            trim_scale(round(greatest(norm - used, 0), 4));
    end if;
    select coalesce(sum(q.f_qty), 0) into available from (
        select f_qty from accounts_dep.get_reminder_qty_by_smena(p_id, p_gds, 'free')
        union all
        select f_qty from accounts_dep.get_reminder_qty_by_smena(p_id, p_gds, 'reserved')) q;
    if round(available, 3) < round(p_qty, 3) then
        raise exception 'Расход ТМЦ не может быть больше партии! Доступно: %.', trim_scale(round(available, 3));
    end if;
    insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use)
    values (p_id, p_gds, p_qty) returning id into booked;
    return booked;
end $$;


--
-- Name: change_work(integer, integer, integer, integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.change_work(p_id integer, p_w_id integer, p_time integer, p_brak integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    r accounts_dep.smena%rowtype;
    w integer;
begin
    if p_w_id is null or p_w_id <= 0 or p_time is null or p_brak is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if p_brak < 0 or p_time < 0 then
        raise exception 'Брак и время не могут быть меньше 0!';
    end if;
    if p_time > 24 then
        raise exception 'Время не может быть больше 24 часов!';
    end if;
    r := accounts_dep.lock_work(p_id);
    if p_brak > r.kol_vo then
        raise exception 'Брак не может быть больше кол-ва!';
    end if;
    update accounts_dep.smena set w_id = p_w_id, time = p_time, brak = p_brak, vvod = now() where id = p_id;
    for w in select distinct x from unnest(array[r.w_id, p_w_id]) as x order by x loop
        perform accounts_dep.put_hours(w, 0, r.smena, r.data);
    end loop;
    return 1;
end $$;


--
-- Name: delete_time_work(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.delete_time_work(p_id integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    prev accounts_dep.fatigue%rowtype;
begin
    select * into prev from accounts_dep.fatigue where id = p_id for update;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    delete from accounts_dep.fatigue where id = p_id;
    perform accounts_dep.put_hours(prev.id_p::integer, prev.id_o::integer, prev.i_night, prev.d_date);
    return 1;
end $$;


--
-- Name: delete_work(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.delete_work(p_id integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    r      accounts_dep.smena%rowtype;
    line   mnf_app.app_spec%rowtype;
    op_id  integer;
    back   integer;
    wanted integer;
begin
    r := accounts_dep.lock_work(p_id);
    select * into line from mnf_app.app_spec where id = r.id_doc_item;
    if found and line.accept_stock = 2 then
        raise exception 'Продукция строки заявки уже принята на склад! Удаление невозможно.';
    end if;
    if line.id is not null then
        select t.id into op_id from mnf_proc_tech.tp_operation t
         where t.app_spec_id = line.id and t.operation_id = r.o_id
         order by (t.done >= r.kol_vo) desc, t.orderby desc, t.id desc limit 1
           for update;
        if op_id is not null then
            update mnf_proc_tech.tp_operation set done = done - r.kol_vo where id = op_id;
        end if;
        perform mnf_app.line_progress(line.id);
    end if;

    perform 1 from stk_stocks.stock s
     where s.id in (select w.id_stock_row from accounts_dep.smena_write_off w where w.id_smena = p_id)
     order by s.id for update;
    select count(distinct w.id_stock_row) into wanted from accounts_dep.smena_write_off w where w.id_smena = p_id;
    update stk_stocks.stock s set count = s.count + w.cnt, reserve = s.reserve + w.reserve
      from (select id_stock_row, sum(cnt) as cnt, sum(reserve) as reserve
              from accounts_dep.smena_write_off where id_smena = p_id group by id_stock_row) w
     where s.id = w.id_stock_row;
    get diagnostics back = row_count;
    if back <> wanted then
        raise exception 'Складская запись материала работы удалена! Удаление невозможно.';
    end if;

    delete from accounts_dep.smena where id = p_id;
    perform accounts_dep.put_hours(r.w_id, 0, r.smena, r.data);
    return 1;
end $$;


--
-- Name: divide_between_person(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.divide_between_person(p_id integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    r       accounts_dep.smena%rowtype;
    members integer[];
    n       integer;
    share   numeric;
    defects integer;
    copy_id integer;
    m       integer;
    w       integer;
begin
    r := accounts_dep.lock_work(p_id);
    select array_agg(distinct pt.id_person order by pt.id_person) into members
      from accounts_dep.person_temp pt where pt.id_smena = p_id and pt.id_person <> r.w_id;
    delete from accounts_dep.person_temp where id_smena = p_id;
    if members is null then
        return 1;
    end if;
    n := array_length(members, 1) + 1;
    share := round(r.kol_vo / n, 6);
    defects := r.brak / n;
    foreach m in array members loop
        insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok,
                                       prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
        values (m, r.i_id, r.o_id, r.cena, share, defects, r.data, r.smena, r.color, r.time, now(), r.ok,
                r.prize, r.id_doc, r.id_doc_item, r.f_gds_qty_use, r.id_gds_use, r.id_cons_use)
        returning id into copy_id;
        insert into accounts_dep.smena_write_off(id_smena, id_stock_row, cnt, reserve)
        select copy_id, w.id_stock_row, round(w.cnt / n, 6), round(w.reserve / n, 6)
          from accounts_dep.smena_write_off w where w.id_smena = p_id;
        insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use, id_cons_use)
        select copy_id, u.id_gds_use, u.f_qty_use / n, u.id_cons_use
          from accounts_dep.smena_gds_use u where u.id_smena = p_id;
    end loop;
    update accounts_dep.smena
       set kol_vo = r.kol_vo - share * (n - 1), brak = r.brak - defects * (n - 1), vvod = now()
     where id = p_id;
    update accounts_dep.smena_write_off
       set cnt = cnt - round(cnt / n, 6) * (n - 1), reserve = reserve - round(reserve / n, 6) * (n - 1)
     where id_smena = p_id;
    update accounts_dep.smena_gds_use set f_qty_use = f_qty_use - (f_qty_use / n) * (n - 1) where id_smena = p_id;
    for w in select x from unnest(members || r.w_id) as x order by x loop
        perform accounts_dep.put_hours(w, 0, r.smena, r.data);
    end loop;
    return n;
end $$;


--
-- Name: get_doc_item_caption_by_smena(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.get_doc_item_caption_by_smena(p_id integer) RETURNS TABLE(id integer, s_caption text)
    LANGUAGE sql STABLE
    AS $$
    select 1, format('Заявка № %s от %s', ad.id, to_char(ad.d_date, 'dd.mm.yyyy'))
      from accounts_dep.smena s join mnf_app.app_doc ad on ad.id = s.id_doc
     where s.id = p_id
    union all
    select 2, format('%s - %s %s%s', ii.marka, trim_scale(a.cnt), coalesce(m.s_identification, ''),
                     case when a.id_ral > 0 then ', цвет ' || coalesce(r.marka, '') else '' end)
      from accounts_dep.smena s
      join mnf_app.app_spec a on a.id = s.id_doc_item
      join cmn_inventory_items.inventory_items ii on ii.id = a.id_ii
      left join cmn_msm.msm m on m.id = ii.id_msm
      left join cmn_inventory_items.inventory_items r on r.id = a.id_ral
     where s.id = p_id
     order by 1;
$$;


--
-- Name: get_gds_from_by_smena(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.get_gds_from_by_smena(p_id integer) RETURNS TABLE(id numeric, s_caption character varying, b_is_color character varying)
    LANGUAGE sql STABLE
    AS $$
    with r as (
        select s.id_doc_item, s.id_gds_use, coalesce(a.id_ral, 0) as id_ral
          from accounts_dep.smena s left join mnf_app.app_spec a on a.id = s.id_doc_item
         where s.id = p_id
    ), g as (
        select so.id_gds as id from stk_stocks.spec_out so, r where so.id_app_spec = r.id_doc_item
        union
        select r.id_gds_use from r where r.id_gds_use > 0
    )
    select ii.id::numeric(15,0), ii.marka, (case when ii.id = r.id_ral then '1' else '0' end)::varchar(5)
      from g join cmn_inventory_items.inventory_items ii on ii.id = g.id cross join r
     order by 3, ii.marka;
$$;


--
-- Name: get_reminder_qty_by_smena(integer, numeric, text); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.get_reminder_qty_by_smena(p_id integer, p_gds numeric, p_kind text) RETURNS TABLE(s_full_caption text, f_qty numeric)
    LANGUAGE plpgsql STABLE
    AS $$
declare
    line  numeric;
    unit  text;
    qty   numeric;
begin
    select s.id_doc_item into line from accounts_dep.smena s where s.id = p_id;
    if not found or p_gds is null then
        return;
    end if;
    select m.s_identification into unit from cmn_inventory_items.inventory_items ii
      join cmn_msm.msm m on m.id = ii.id_msm where ii.id = p_gds;
    if p_kind = 'free' then
        qty := stk_stocks.free_of(p_gds);
        return query select format('Свободно на складах: %s %s', trim_scale(round(qty, 3)), coalesce(unit, '')), qty;
    else
        qty := greatest(
            coalesce((select sum(so.cnt_gds) from stk_stocks.spec_out so
                       where so.id_app_spec = line and so.id_gds = p_gds), 0)
          - coalesce((select sum(u.f_qty_use)::numeric from accounts_dep.smena_gds_use u
                        join accounts_dep.smena s on s.id = u.id_smena
                       where s.id_doc_item = line and u.id_gds_use = p_gds), 0), 0);
        return query select format('Выдано по заявке: %s %s', trim_scale(round(qty, 3)), coalesce(unit, '')), qty;
    end if;
end $$;


--
-- Name: item_follow(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.item_follow() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    if tg_op = 'DELETE' or (tg_op = 'UPDATE' and new.id <> old.id) then
        delete from accounts_dep.inventory_items where id = old.id;
        delete from accounts_dep.izdel where id = old.id;
    end if;
    if tg_op = 'DELETE' then
        return old;
    end if;
    perform accounts_dep.put_item(new.id, new.marka, new.id_nom, new.massa);
    return new;
end $$;


--
-- Name: line_stock_row(integer, numeric); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.line_stock_row(p_line integer, p_id_ii numeric) RETURNS integer
    LANGUAGE sql STABLE
    AS $$
    select s.id from stk_stocks.stock s
     where s.id_ii = p_id_ii
       and s.id_stock = (select so.id_stock from stk_stocks.spec_out so
                          where so.id_gds = p_id_ii and so.id_app_spec = p_line order by so.id limit 1)
     order by (s.id_ral <> 0), s.id limit 1;
$$;


SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: smena; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.smena (
    id integer NOT NULL,
    data date NOT NULL,
    smena integer DEFAULT 1 NOT NULL,
    i_id integer DEFAULT 0,
    o_id integer DEFAULT 0,
    w_id integer DEFAULT 0,
    cena numeric(15,4) DEFAULT 0 NOT NULL,
    kol_vo numeric(28,6) DEFAULT 0 NOT NULL,
    brak integer DEFAULT 0 NOT NULL,
    "time" integer DEFAULT 0 NOT NULL,
    ok character(2) DEFAULT 'no'::bpchar NOT NULL,
    vvod timestamp(0) without time zone DEFAULT now(),
    prize numeric(15,4) DEFAULT 0,
    color integer DEFAULT 0,
    id_doc numeric(15,0) DEFAULT 0,
    id_doc_item numeric(15,0) DEFAULT 0,
    f_gds_qty_use numeric(28,6) DEFAULT 0,
    id_gds_use numeric(15,0) DEFAULT 0,
    id_cons_use numeric(15,0) DEFAULT 0
);


--
-- Name: lock_work(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.lock_work(p_id integer) RETURNS accounts_dep.smena
    LANGUAGE plpgsql
    AS $$
declare
    r accounts_dep.smena%rowtype;
begin
    select * into r from accounts_dep.smena where id = p_id;
    if found then
        perform 1 from mnf_app.app_spec where id = r.id_doc_item for update;
        select * into r from accounts_dep.smena where id = p_id for update;
    end if;
    if r.id is null then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if r.ok = 'ok' then
        raise exception 'Работа уже принята! Изменение и удаление невозможны.';
    end if;
    return r;
end $$;


--
-- Name: material_norm(integer, numeric); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.material_norm(p_id integer, p_gds numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    select case
        when p_gds = coalesce(a.id_ral, 0) then
            coalesce(nullif((select ga.f_color_qty from cmn_gds_and_srv.gds_attr ga
                              where ga.i_id = s.i_id order by ga.id limit 1), 0), ii.ral_cons, 0)
        else
            coalesce(nullif((select o.f_qty_from from mnf_operation.operation o
                              where o.id_gds_to = s.i_id and o.id_gds_from = p_gds order by o.id limit 1), 0),
                     (select ii.massa where exists (select 1 from mnf_proc_tech.proc_tech pt
                                                     where pt.id_inventory_items = s.i_id and pt.id_gds = p_gds)),
                     0)
        end
      from accounts_dep.smena s
      left join mnf_app.app_spec a on a.id = s.id_doc_item
      left join cmn_inventory_items.inventory_items ii on ii.id = s.i_id
     where s.id = p_id;
$$;


--
-- Name: nom_of(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.nom_of(p_id_nom integer) RETURNS character varying
    LANGUAGE sql STABLE
    AS $$
    select coalesce((select coalesce(nullif(trim(n.nom), ''), n.s_caption)
                       from cmn_inventory_items.nomenclature n where n.id = p_id_nom), '')::varchar(254);
$$;


--
-- Name: nomenclature_follow(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.nomenclature_follow() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    if tg_op = 'DELETE' then
        -- Time-work records keep the class they were booked on.
        delete from cmn_classifier.item c
         where c.id_nom = old.id and not exists (select 1 from accounts_dep.fatigue f where f.id_nom = c.id);
        return old;
    end if;
    insert into cmn_classifier.item(s_caption, id_level, id_nom) values (new.s_caption, 2, new.id)
    on conflict (id_nom) do update set s_caption = excluded.s_caption;
    if tg_op = 'UPDATE' then
        update accounts_dep.inventory_items o set nom = accounts_dep.nom_of(new.id)
          from cmn_inventory_items.inventory_items ii
         where ii.id_nom = new.id and o.id = ii.id and o.nom is distinct from accounts_dep.nom_of(new.id);
        update accounts_dep.izdel o set nom = accounts_dep.nom_of(new.id)
          from cmn_inventory_items.inventory_items ii
         where ii.id_nom = new.id and o.id = ii.id and o.nom is distinct from accounts_dep.nom_of(new.id);
    end if;
    return new;
end $$;


--
-- Name: operation_follow(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.operation_follow() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    if tg_op = 'DELETE' or (tg_op = 'UPDATE' and new.id <> old.id) then
        delete from accounts_dep.oper where id = old.id and id not in (7777, 7778);
    end if;
    if tg_op = 'DELETE' then
        return old;
    end if;
    insert into accounts_dep.oper(id, vid, naimen, i_id, cena)
    values (new.id, new.id_type, coalesce(new.id_state, 0)::smallint, new.id_inventory_items, new.price)
    on conflict (id) do update set vid = excluded.vid, naimen = excluded.naimen, i_id = excluded.i_id,
                                   cena = excluded.cena;
    return new;
end $$;


--
-- Name: operation_type_follow(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.operation_type_follow() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    if tg_op = 'DELETE' or (tg_op = 'UPDATE' and new.id <> old.id) then
        delete from accounts_dep.vid_oper where id = old.id and id not in (7777, 7778);
    end if;
    if tg_op = 'DELETE' then
        return old;
    end if;
    insert into accounts_dep.vid_oper(id, vid) values (new.id, left(coalesce(new.s_caption, ''), 128))
    on conflict (id) do update set vid = excluded.vid;
    return new;
end $$;


--
-- Name: person_follow(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.person_follow() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    if tg_op in ('UPDATE', 'DELETE') and (tg_op = 'DELETE' or new.id <> old.id) then
        -- Time-work records keep the name of the person they were paid to.
        delete from accounts_dep.person p
         where p.id = old.id and not exists (select 1 from accounts_dep.fatigue f where f.id_p = old.id);
    end if;
    if tg_op = 'DELETE' then
        return old;
    end if;
    insert into accounts_dep.person(id, fio) values (new.id, coalesce(new.s_caption, ''))
    on conflict (id) do update set fio = excluded.fio;
    return new;
end $$;


--
-- Name: put_hours(integer, integer, integer, date); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.put_hours(p_w_id integer, p_kind integer, p_key integer, p_date date) RETURNS integer
    LANGUAGE plpgsql
    AS $_$
declare
    m     integer := extract(month from p_date)::integer;
    y     integer := extract(year from p_date)::integer;
    d     integer := extract(day from p_date)::integer;
    cell  integer;
    hours integer;
begin
    if p_w_id is null or p_date is null then
        return 0;
    end if;
    -- A rebuild of the month holds this lock alone; writers of cells share it.
    perform pg_advisory_xact_lock_shared(7101, y * 100 + m);
    if p_kind = 0 then
        insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type)
        values (p_w_id, p_key, m, y, 0) on conflict do nothing;
        select t.id into cell from accounts_dep.h_tabel t
         where t.w_id = p_w_id and coalesce(t.smena, 0) = p_key and t.i_type = 0 and coalesce(t.i_night, 0) = 0
           and t.month = m and t.year = y
           for update;
        -- A statement of its own: it sees every record committed before the lock was had.
        select coalesce(sum(s.time), 0) into hours from accounts_dep.smena s
         where s.w_id = p_w_id and s.smena = p_key and s.data = p_date;
    else
        insert into accounts_dep.h_tabel(w_id, i_type, month, year, i_night)
        values (p_w_id, p_kind, m, y, p_key) on conflict do nothing;
        select t.id into cell from accounts_dep.h_tabel t
         where t.w_id = p_w_id and coalesce(t.smena, 0) = 0 and t.i_type = p_kind and coalesce(t.i_night, 0) = p_key
           and t.month = m and t.year = y
           for update;
        select coalesce(sum(f.cnt), 0) into hours from accounts_dep.fatigue f
         where f.id_p = p_w_id and f.id_o = p_kind and f.i_night = p_key and f.d_date = p_date;
    end if;
    execute format('update accounts_dep.h_tabel set d%s = $1 where id = $2', d) using hours, cell;
    return hours;
end $_$;


--
-- Name: put_item(integer, character varying, integer, numeric); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.put_item(p_id integer, p_marka character varying, p_id_nom integer, p_massa numeric) RETURNS void
    LANGUAGE sql
    AS $$
    insert into accounts_dep.inventory_items(id, marka, nom, massa)
    values (p_id, coalesce(p_marka, ''), accounts_dep.nom_of(p_id_nom), coalesce(p_massa, 0))
    on conflict (id) do update set marka = excluded.marka, nom = excluded.nom, massa = excluded.massa;
    insert into accounts_dep.izdel(id, id_class_item, marka, nom, massa)
    values (p_id, coalesce((select c.id from cmn_classifier.item c where c.id_nom = p_id_nom), 0),
            coalesce(p_marka, ''), accounts_dep.nom_of(p_id_nom), coalesce(p_massa, 0))
    on conflict (id) do update set id_class_item = excluded.id_class_item, marka = excluded.marka,
                                   nom = excluded.nom, massa = excluded.massa;
$$;


--
-- Name: rebuild_begin(integer, integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.rebuild_begin(p_month integer, p_year integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
begin
    if p_month is null or p_month not between 1 and 12 or p_year is null or p_year not between 1900 and 9999 then
        raise exception 'Неверный месяц или год!';
    end if;
    perform pg_advisory_xact_lock(7101, p_year * 100 + p_month);
    execute 'create temp table if not exists rebuild_tally(w_id integer, smena integer, d integer, tim integer) '
            'on commit drop';
    execute 'truncate rebuild_tally';
    return extract(day from (make_date(p_year, p_month, 1) + interval '1 month' - interval '1 day'))::integer;
end $$;


--
-- Name: rebuild_day(date); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.rebuild_day(p_date date) RETURNS integer
    LANGUAGE plpgsql
    AS $_$
declare
    cells integer;
begin
    execute 'insert into rebuild_tally(w_id, smena, d, tim)
             select w_id, smena, $2, sum(time) from accounts_dep.smena where data = $1 group by w_id, smena'
    using p_date, extract(day from p_date)::integer;
    get diagnostics cells = row_count;
    return cells;
end $_$;


--
-- Name: rebuild_end(integer, integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.rebuild_end(p_month integer, p_year integer) RETURNS integer
    LANGUAGE plpgsql
    AS $_$
declare
    days    text := '';
    sets    text := '';
    written integer;
    d       integer;
begin
    for d in 1..31 loop
        days := days || format(', max(tim) filter (where d = %s)', d);
        sets := sets || format('%sd%s = excluded.d%s', case when d > 1 then ', ' else '' end, d, d);
    end loop;
    execute format(
        'insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10,
                                          d11, d12, d13, d14, d15, d16, d17, d18, d19, d20, d21, d22, d23, d24, d25,
                                          d26, d27, d28, d29, d30, d31)
         select w_id, smena, $1, $2, 0 %s from rebuild_tally group by w_id, smena
         on conflict (w_id, coalesce(smena, 0), i_type, coalesce(i_night, 0), month, year) do update set %s',
        days, sets)
    using p_month, p_year;
    get diagnostics written = row_count;
    execute 'delete from accounts_dep.h_tabel h
              where h.month = $1 and h.year = $2 and h.i_type = 0
                and not exists (select 1 from rebuild_tally t where t.w_id = h.w_id and t.smena = h.smena)'
    using p_month, p_year;
    return written;
end $_$;


--
-- Name: rebuild_month(integer, integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.rebuild_month(p_month integer, p_year integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    days integer;
    d    integer;
begin
    days := accounts_dep.rebuild_begin(p_month, p_year);
    for d in 1..days loop
        perform accounts_dep.rebuild_day(make_date(p_year, p_month, d));
    end loop;
    perform accounts_dep.rebuild_end(p_month, p_year);
    return days;
end $$;


--
-- Name: save_time_work(integer, date, integer, integer, integer, integer, integer, integer, integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.save_time_work(p_id integer, p_date date, p_smena integer, p_nom integer, p_kind integer, p_person integer, p_hours integer, p_holiday integer, p_night integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    prev   accounts_dep.fatigue%rowtype;
    rate   numeric;
    hourly numeric;
    rec    integer;
    c      record;
begin
    if coalesce(p_nom, 0) <= 0 or coalesce(p_person, 0) <= 0 or p_kind is null
       or (coalesce(p_id, 0) = 0 and p_date is null) then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if coalesce(p_hours, 0) < 1 then
        raise exception 'Нужно завести количество!';
    end if;
    if p_kind not in (7777, 7778) then
        raise exception 'Неизвестный вид работ!';
    end if;

    if coalesce(p_id, 0) <> 0 then
        select * into prev from accounts_dep.fatigue where id = p_id for update;
        if not found then
            raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
        end if;
    end if;
    perform 1 from accounts_dep.person where id = p_person for key share;
    if not found then
        raise exception 'Работник не найден: возможно, его удалил другой пользователь. Выберите его заново.';
    end if;
    perform 1 from cmn_classifier.item where id = p_nom and id_level = 2 for key share;
    if not found then
        raise exception 'Номенклатура не найдена: возможно, её удалил другой пользователь. Выберите её заново.';
    end if;
    rate := accounts_dep.time_work_rate(p_kind);
    if rate is null then
        raise exception 'Для вида работ нет часовой ставки!';
    end if;
    hourly := round(rate * case when p_holiday = 1 then 2 else 1 end * case when p_night = 1 then 1.2 else 1 end, 4);

    if prev.id is null then
        insert into accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price,
                                         i_holiday, i_night)
        values (p_nom, p_kind, p_person, p_date, extract(month from p_date), extract(year from p_date),
                coalesce(p_smena, 1), p_hours, hourly, case when p_holiday = 1 then 1 else 0 end,
                case when p_night = 1 then 1 else 0 end)
        returning id into rec;
    else
        update accounts_dep.fatigue
           set id_nom = p_nom, id_o = p_kind, id_p = p_person, cnt = p_hours, price = hourly,
               i_holiday = case when p_holiday = 1 then 1 else 0 end, i_night = case when p_night = 1 then 1 else 0 end
         where id = p_id;
        rec := p_id;
    end if;

    for c in
        select distinct x.w_id, x.kind, x.night, x.day
          from (values (prev.id_p::integer, prev.id_o::integer, prev.i_night, prev.d_date),
                       (p_person, p_kind, case when p_night = 1 then 1 else 0 end, coalesce(prev.d_date, p_date)))
               as x(w_id, kind, night, day)
         where x.w_id is not null
         order by x.w_id, x.kind, x.night
    loop
        perform accounts_dep.put_hours(c.w_id, c.kind, c.night, c.day);
    end loop;
    return rec;
end $$;


--
-- Name: save_work(integer, integer, date, integer, numeric, integer, integer, boolean, integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.save_work(p_line integer, p_w_id integer, p_data date, p_smena integer, p_kol_vo numeric, p_brak integer, p_time integer, p_excess boolean, p_op integer DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    line      mnf_app.app_spec%rowtype;
    op        mnf_proc_tech.tp_operation%rowtype;
    oper      mnf_operation.operation%rowtype;
    pt        mnf_proc_tech.proc_tech%rowtype;
    product   cmn_inventory_items.inventory_items%rowtype;
    kind      text;
    first_pos integer;
    rec       integer;
    gds_need  numeric := 0;
    ral_need  numeric := 0;
    gds_row   integer;
    ral_row   integer;
begin
    if p_w_id is null or p_w_id <= 0 or p_data is null or p_smena is null or p_smena not between 1 and 4
       or p_kol_vo is null or p_brak is null or p_time is null then
        raise exception 'Все поля должны быть заполнены!';
    end if;
    if p_kol_vo <= 0 then
        raise exception 'Кол-во должно быть больше 0!';
    end if;
    if p_brak < 0 or p_time < 0 then
        raise exception 'Брак и время не могут быть меньше 0!';
    end if;
    if p_brak > p_kol_vo then
        raise exception 'Брак не может быть больше кол-ва!';
    end if;
    if p_time > 24 then
        raise exception 'Время не может быть больше 24 часов!';
    end if;

    select * into line from mnf_app.app_spec where id = p_line for update;
    if not found then
        raise exception 'Запись изменена или удалена другим пользователем. Список обновлён.';
    end if;
    if line.state <> 2 then
        raise exception 'Строка заявки уже не в производстве!';
    end if;
    select * into op from mnf_proc_tech.tp_operation t
     where t.app_spec_id = line.id and t.cnt > t.done order by t.orderby, t.id limit 1 for update;
    if not found then
        raise exception 'Нет операций!';
    end if;
    if coalesce(p_op, 0) > 0 and op.id <> p_op then
        raise exception 'Операция «%» уже выполнена другим пользователем! Выберите строку заново.',
            (select trim(ot.s_caption) from mnf_proc_tech.tp_operation t
               join mnf_operation.operation o on o.id = t.operation_id
               join mnf_operation.operation_type ot on ot.id = o.id_type where t.id = p_op);
    end if;
    if p_kol_vo > op.cnt - op.done and not coalesce(p_excess, false) then
        raise exception 'Указано больше требуемого кол-ва изделий! Осталось сделать: %.', trim_scale(op.cnt - op.done);
    end if;
    select * into oper from mnf_operation.operation where id = op.operation_id;
    select * into pt from mnf_proc_tech.proc_tech where id = op.tp_id;
    select * into product from cmn_inventory_items.inventory_items where id = coalesce(pt.id_inventory_items, line.id_ii);
    select ot.s_caption into kind from mnf_operation.operation_type ot where ot.id = oper.id_type;
    select min(t.orderby) into first_pos from mnf_proc_tech.tp_operation t where t.app_spec_id = line.id;

    insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, prize,
                                   id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
    values (p_w_id, line.id_ii, op.operation_id, round(coalesce(oper.price, 0), 4), p_kol_vo, p_brak, p_data,
            p_smena, 0, p_time, now(), 'no', 0, line.id_app_doc, line.id, 0, coalesce(pt.id_gds, 0), 0)
    returning id into rec;

    update mnf_proc_tech.tp_operation set done = done + p_kol_vo where id = op.id;
    perform mnf_app.line_progress(line.id);

    -- Material at the route's first operation, paint at a painting one.
    if op.orderby = first_pos and coalesce(pt.id_gds, 0) > 0 then
        gds_need := (coalesce(product.massa, 0) * p_kol_vo)::t_money;
        if gds_need > 0 then
            gds_row := accounts_dep.line_stock_row(line.id, pt.id_gds);
            if gds_row is null then
                raise exception 'Материал строки заявки не найден на складе: «%»!',
                    (select ii.marka from cmn_inventory_items.inventory_items ii where ii.id = pt.id_gds);
            end if;
        end if;
    end if;
    if upper(trim(coalesce(kind, ''))) = 'ПОКРАСКА' and line.id_ral > 0 then
        ral_need := (coalesce(product.ral_cons, 0) * p_kol_vo)::t_money;
        if ral_need > 0 then
            ral_row := accounts_dep.line_stock_row(line.id, line.id_ral);
            if ral_row is null then
                raise exception 'Краска строки заявки не найдена на складе: «%»!',
                    (select ii.marka from cmn_inventory_items.inventory_items ii where ii.id = line.id_ral);
            end if;
        end if;
    end if;
    perform 1 from stk_stocks.stock s where s.id in (gds_row, ral_row) order by s.id for update;
    if gds_row is not null then
        perform accounts_dep.write_off(rec, gds_row, gds_need);
    end if;
    if ral_row is not null then
        perform accounts_dep.write_off(rec, ral_row, ral_need);
    end if;

    perform accounts_dep.put_hours(p_w_id, 0, p_smena, p_data);
    return rec;
end $$;


--
-- Name: smena__accept_row_hwo(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.smena__accept_row_hwo(p_id integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    r accounts_dep.smena%rowtype;
begin
    select * into r from accounts_dep.smena where id = p_id for update;
    if not found then
        return -2;
    end if;
    if r.ok = 'ok' then
        return 0;
    end if;
    if not exists (select 1 from accounts_dep.smena_gds_use u where u.id_smena = p_id) then
        return -1;
    end if;
    update accounts_dep.smena set ok = 'ok' where id = p_id and ok <> 'ok';
    return 1;
end $$;


--
-- Name: smena_drop_gds_use(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.smena_drop_gds_use() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    if tg_op = 'TRUNCATE' then
        truncate table accounts_dep.smena_gds_use;
        return null;
    end if;
    delete from accounts_dep.smena_gds_use where id_smena = old.id;
    return old;
end $$;


--
-- Name: smena_drop_write_off(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.smena_drop_write_off() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    if tg_op = 'TRUNCATE' then
        truncate table accounts_dep.smena_write_off;
        return null;
    end if;
    delete from accounts_dep.smena_write_off where id_smena = old.id;
    delete from accounts_dep.person_temp where id_smena = old.id;
    return old;
end $$;


--
-- Name: time_work_rate(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.time_work_rate(p_kind integer) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    select n.price::numeric from accounts_dep.norm n
      join accounts_dep.oper o on o.id = n.o_id
     where o.vid = p_kind
     order by o.id, n.id limit 1;
$$;


--
-- Name: write_off(integer, integer, numeric); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.write_off(p_smena integer, p_row integer, p_cnt numeric) RETURNS void
    LANGUAGE plpgsql
    AS $$
declare
    s      stk_stocks.stock%rowtype;
    marka  text;
    from_reserve numeric;
begin
    select * into s from stk_stocks.stock where id = p_row;
    if round(s.count - p_cnt, 6) < 0 then
        select ii.marka into marka from cmn_inventory_items.inventory_items ii where ii.id = s.id_ii;
        raise exception 'Недостаточно ТМЦ на складе: «%». Нужно %, на складе %.',
            marka, trim_scale(p_cnt), trim_scale(s.count);
    end if;
    from_reserve := least(greatest(s.reserve, 0), p_cnt);
    update stk_stocks.stock set count = count - p_cnt, reserve = reserve - from_reserve where id = p_row;
    insert into accounts_dep.smena_write_off(id_smena, id_stock_row, cnt, reserve)
    values (p_smena, p_row, p_cnt, from_reserve);
end $$;


--
-- Name: refuse_parent_cycle(); Type: FUNCTION; Schema: cmn_department; Owner: -
--

CREATE FUNCTION cmn_department.refuse_parent_cycle() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    if new.id_parent <> 0 and exists (
        with recursive up(id) as (
            select new.id_parent
            union
            select d.id_parent
              from cmn_department.department d
              join up on d.id = up.id
             where d.id_parent <> 0
        )
        select 1 from up where up.id = new.id)
    then
        raise exception 'Подразделение не может быть подчинено самому себе или своему подчинённому'
            using errcode = 'check_violation';
    end if;
    return new;
end $$;


--
-- Name: clear_works(integer); Type: FUNCTION; Schema: mnf_app; Owner: -
--

CREATE FUNCTION mnf_app.clear_works(p_line integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: create_supply_request(numeric, integer, boolean); Type: FUNCTION; Schema: mnf_app; Owner: -
--

CREATE FUNCTION mnf_app.create_supply_request(p_id_app_spec numeric, p_kind integer, p_mark_line boolean DEFAULT true) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: ins_app_spec(numeric, numeric, numeric, numeric, numeric, numeric, numeric); Type: FUNCTION; Schema: mnf_app; Owner: -
--

CREATE FUNCTION mnf_app.ins_app_spec(p_id_ii numeric, p_cnt numeric, p_id_app_doc numeric, p_id_ral numeric, p_id_gds numeric, p_price numeric, p_cost_price numeric) RETURNS integer
    LANGUAGE sql
    AS $$
    insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price)
    values (p_id_ii, p_cnt, p_id_app_doc, p_id_ral, p_id_gds, p_price, p_cost_price)
    returning id;
$$;


--
-- Name: line_progress(integer); Type: FUNCTION; Schema: mnf_app; Owner: -
--

CREATE FUNCTION mnf_app.line_progress(p_line integer) RETURNS void
    LANGUAGE plpgsql
    AS $$
declare
    open_done numeric;
    last_done numeric;
begin
    select t.done into open_done from mnf_proc_tech.tp_operation t
     where t.app_spec_id = p_line and t.cnt > t.done order by t.orderby, t.id limit 1;
    if found then
        update mnf_app.app_spec
           set done = open_done,
               state = case when state = 3 then 2 else state end,
               job_price = case when state = 3 and accept_stock = 1 then 0 else job_price end,
               accept_stock = case when state = 3 and accept_stock = 1 then 0 else accept_stock end
         where id = p_line;
    else
        select t.done into last_done from mnf_proc_tech.tp_operation t
         where t.app_spec_id = p_line order by t.orderby desc, t.id desc limit 1;
        update mnf_app.app_spec
           set done = coalesce(last_done, done),
               state = case when state = 2 then 3 else state end
         where id = p_line;
    end if;
end $$;


--
-- Name: mark_for_receipt(integer); Type: FUNCTION; Schema: mnf_app; Owner: -
--

CREATE FUNCTION mnf_app.mark_for_receipt(p_line integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: app_doc_follow(); Type: FUNCTION; Schema: mnf_doc; Owner: -
--

CREATE FUNCTION mnf_doc.app_doc_follow() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: skip_time_work_ids(); Type: FUNCTION; Schema: mnf_operation; Owner: -
--

CREATE FUNCTION mnf_operation.skip_time_work_ids() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    while new.id in (7777, 7778) loop
        new.id := nextval(pg_get_serial_sequence(format('%I.%I', tg_table_schema, tg_table_name), 'id'));
    end loop;
    return new;
end $$;


--
-- Name: refuse_delete_if_used(); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.refuse_delete_if_used() RETURNS trigger
    LANGUAGE plpgsql
    AS $_$
declare
    i     integer := 0;
    found boolean;
begin
    while i < tg_nargs loop
        execute format('select exists(select 1 from %s where %I = $1)',
                       tg_argv[i], tg_argv[i + 1])
            into found using old.id;
        if found then
            raise exception 'Запись "%" используется в таблице %: удаление невозможно',
                coalesce(to_jsonb(old)->>'s_caption', to_jsonb(old)->>'marka', old.id::text),
                tg_argv[i]
                using errcode = 'foreign_key_violation';
        end if;
        i := i + 2;
    end loop;
    return old;
end $_$;


--
-- Name: truncate_tables(text); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.truncate_tables(p_schema text) RETURNS void
    LANGUAGE plpgsql
    AS $$
declare
    stmt text;
begin
    select 'truncate table ' || string_agg(format('%I.%I', schemaname, tablename), ', ') || ' cascade'
      into stmt
      from pg_tables
     where schemaname = p_schema;
    if stmt is not null then
        execute stmt;
    end if;
end $$;


--
-- Name: add_line(integer, numeric, numeric, numeric); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.add_line(p_doc integer, p_item numeric, p_cnt numeric, p_price numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    doc  stk_purchase.purchase_doc%rowtype;
    line integer;
begin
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


--
-- Name: delete_line(integer); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.delete_line(p_line integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: delete_request(integer); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.delete_request(p_doc integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: ins_purch_doc(numeric, text); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.ins_purch_doc(p_id_person numeric, p_d_in text) RETURNS integer
    LANGUAGE sql
    AS $$
    insert into stk_purchase.purchase_doc(id_person, d_in, state, is_ai)
    values (p_id_person, to_date(p_d_in, 'DD.MM.YYYY'), 0, 1)
    returning id;
$$;


--
-- Name: purchase_spec; Type: TABLE; Schema: stk_purchase; Owner: -
--

CREATE TABLE stk_purchase.purchase_spec (
    id integer NOT NULL,
    id_purchase_doc integer NOT NULL,
    id_gds numeric(15,0) DEFAULT 0 NOT NULL,
    id_item numeric(15,0) DEFAULT 0,
    cnt numeric(28,6) DEFAULT 0 NOT NULL,
    cnt_need numeric(28,6) DEFAULT 0 NOT NULL,
    gds_price numeric(15,4) DEFAULT 0 NOT NULL,
    state integer DEFAULT 0 NOT NULL,
    accept boolean DEFAULT false NOT NULL,
    id_app_spec numeric(15,0) DEFAULT 0
);


--
-- Name: lock_open_line(integer); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.lock_open_line(p_line integer) RETURNS stk_purchase.purchase_spec
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: purchase_doc; Type: TABLE; Schema: stk_purchase; Owner: -
--

CREATE TABLE stk_purchase.purchase_doc (
    id integer NOT NULL,
    d_date timestamp(0) without time zone DEFAULT now() NOT NULL,
    id_jur_person numeric(15,0) DEFAULT 0,
    id_person numeric(15,0) DEFAULT 0,
    d_in date,
    state integer DEFAULT 0 NOT NULL,
    id_app_doc numeric(15,0) DEFAULT 0,
    id_app_spec numeric(15,0) DEFAULT 0,
    is_ai integer DEFAULT 0 NOT NULL
);


--
-- Name: lock_request(integer); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.lock_request(p_doc integer) RETURNS stk_purchase.purchase_doc
    LANGUAGE plpgsql
    AS $$
declare
    doc stk_purchase.purchase_doc%rowtype;
begin
    select * into doc from stk_purchase.purchase_doc where id = p_doc for update;
    if not found then
        raise exception 'Заявка на закупку удалена другим пользователем. Список обновлён.';
    end if;
    return doc;
end $$;


--
-- Name: open_auto_doc(numeric, numeric, date); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.open_auto_doc(p_id_gds numeric, p_id_person numeric, p_d_in date) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: release_request(integer); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.release_request(p_doc integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: set_line_cnt(integer, numeric); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.set_line_cnt(p_line integer, p_cnt numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
declare
    line stk_purchase.purchase_spec%rowtype;
begin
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


--
-- Name: set_line_price(integer, numeric); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.set_line_price(p_line integer, p_price numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: set_supplier(integer, numeric); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.set_supplier(p_doc integer, p_jur_person numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: take_into_receipt(integer, integer[]); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.take_into_receipt(p_order integer, p_lines integer[]) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: toggle_line(integer); Type: FUNCTION; Schema: stk_purchase; Owner: -
--

CREATE FUNCTION stk_purchase.toggle_line(p_line integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: accept_spec_in(integer); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.accept_spec_in(p_line integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: average_cost(numeric, numeric, numeric, numeric, integer); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.average_cost(p_count numeric, p_value numeric, p_q numeric, p_added numeric, p_scale integer) RETURNS numeric
    LANGUAGE plpgsql IMMUTABLE
    AS $$
begin
    if coalesce(p_count, 0) + p_q = 0 then
        raise exception 'Количество ТМЦ на складах вместе с принимаемым равно нулю: цену нельзя усреднить'
            using errcode = 'check_violation';
    end if;
    return round((coalesce(p_value, 0) + p_added) / (coalesce(p_count, 0) + p_q), p_scale);
end $$;


--
-- Name: delete_shipment_line(integer); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.delete_shipment_line(p_line integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: free_of(numeric); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.free_of(p_id_ii numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    select coalesce(sum(s.count - s.reserve), 0) from stk_stocks.stock s where s.id_ii = p_id_ii;
$$;


--
-- Name: issue_to_production(numeric); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.issue_to_production(p_id_app_spec numeric) RETURNS numeric
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: app_spec_ship; Type: TABLE; Schema: mnf_app; Owner: -
--

CREATE TABLE mnf_app.app_spec_ship (
    id integer NOT NULL,
    id_app_doc integer NOT NULL,
    id_ii numeric(15,0) NOT NULL,
    id_ral numeric(15,0) DEFAULT 0 NOT NULL,
    cnt numeric(28,6) DEFAULT 0 NOT NULL,
    shipped numeric(28,6) DEFAULT 0 NOT NULL
);


--
-- Name: lock_ledger(numeric, numeric, numeric); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.lock_ledger(p_id_app_doc numeric, p_id_ii numeric, p_id_ral numeric) RETURNS mnf_app.app_spec_ship
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: spec_out; Type: TABLE; Schema: stk_stocks; Owner: -
--

CREATE TABLE stk_stocks.spec_out (
    id integer NOT NULL,
    id_stock_out numeric(15,0) DEFAULT 0 NOT NULL,
    id_gds numeric(15,0) DEFAULT 0 NOT NULL,
    id_stock numeric(15,0) DEFAULT 0,
    cnt_gds numeric(28,6) DEFAULT 0 NOT NULL,
    price numeric(15,4) DEFAULT 0 NOT NULL,
    d_datetime timestamp(0) without time zone DEFAULT now(),
    accept boolean DEFAULT false NOT NULL,
    id_app_doc numeric(15,0) DEFAULT 0,
    id_app_spec numeric(15,0) DEFAULT 0,
    id_ral numeric(15,0) DEFAULT 0,
    so_state integer DEFAULT 0 NOT NULL
);


--
-- Name: lock_shipment_line(integer); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.lock_shipment_line(p_line integer) RETURNS stk_stocks.spec_out
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: log_stock_move(); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.log_stock_move() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: moving_average(numeric, numeric, numeric, numeric); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.moving_average(p_count numeric, p_value numeric, p_q numeric, p_p numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$
    select stk_stocks.average_cost(p_count, p_value, p_q, p_p * p_q, 6);
$$;


--
-- Name: place_shipment(integer, numeric, numeric, numeric, numeric, numeric, numeric); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.place_shipment(p_stock_out integer, p_id_app_doc numeric, p_id_ii numeric, p_id_ral numeric, p_qty numeric, p_id_stock numeric, p_price numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: receive_finished(integer, integer, boolean); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.receive_finished(p_stock_in integer, p_line integer, p_first boolean) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: reserve(numeric, numeric, numeric, numeric); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.reserve(p_id_app_spec numeric, p_cnt numeric, p_id_stock numeric, p_id_ral_stock numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: reserve_excess(numeric, numeric); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.reserve_excess(p_id_app_spec numeric, p_excess numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: reserve_from_fullest(integer); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.reserve_from_fullest(p_line integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: ship_line(integer); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.ship_line(p_line integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: transfer(numeric, numeric, numeric); Type: FUNCTION; Schema: stk_stocks; Owner: -
--

CREATE FUNCTION stk_stocks.transfer(p_id_source numeric, p_id_stock numeric, p_cnt numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: fatigue; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.fatigue (
    id integer NOT NULL,
    id_nom numeric(15,0) DEFAULT 0,
    id_o numeric(15,0) DEFAULT 0,
    id_p numeric(15,0) DEFAULT 0,
    d_date date NOT NULL,
    i_mnth integer,
    i_year integer,
    i_smena integer DEFAULT 1,
    cnt integer DEFAULT 0 NOT NULL,
    price numeric(15,4) DEFAULT 0,
    i_holiday integer DEFAULT 0 NOT NULL,
    i_night integer DEFAULT 0 NOT NULL
);


--
-- Name: fatigue_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.fatigue_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: fatigue_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.fatigue_id_seq OWNED BY accounts_dep.fatigue.id;


--
-- Name: h_tabel; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.h_tabel (
    id integer NOT NULL,
    w_id integer NOT NULL,
    smena integer,
    month integer NOT NULL,
    year integer NOT NULL,
    d1 integer,
    d2 integer,
    d3 integer,
    d4 integer,
    d5 integer,
    d6 integer,
    d7 integer,
    d8 integer,
    d9 integer,
    d10 integer,
    d11 integer,
    d12 integer,
    d13 integer,
    d14 integer,
    d15 integer,
    d16 integer,
    d17 integer,
    d18 integer,
    d19 integer,
    d20 integer,
    d21 integer,
    d22 integer,
    d23 integer,
    d24 integer,
    d25 integer,
    d26 integer,
    d27 integer,
    d28 integer,
    d29 integer,
    d30 integer,
    d31 integer,
    i_type integer DEFAULT 0 NOT NULL,
    i_night integer
);


--
-- Name: h_tabel_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.h_tabel_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: h_tabel_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.h_tabel_id_seq OWNED BY accounts_dep.h_tabel.id;


--
-- Name: inventory_items; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.inventory_items (
    id integer NOT NULL,
    marka character varying(254) DEFAULT ''::character varying,
    nom character varying(254) DEFAULT ''::character varying,
    massa numeric(28,6) DEFAULT 0
);


--
-- Name: izdel; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.izdel (
    id integer NOT NULL,
    id_class_item integer DEFAULT 0,
    marka character varying(254) DEFAULT ''::character varying,
    nom character varying(254) DEFAULT ''::character varying,
    massa numeric(28,6) DEFAULT 0
);


--
-- Name: norm; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.norm (
    id integer NOT NULL,
    o_id integer DEFAULT 0 NOT NULL,
    norma integer DEFAULT 0,
    prize integer DEFAULT 0,
    price double precision DEFAULT 0
);


--
-- Name: norm_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.norm_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: norm_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.norm_id_seq OWNED BY accounts_dep.norm.id;


--
-- Name: oper; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.oper (
    id integer NOT NULL,
    vid integer DEFAULT 0,
    naimen smallint DEFAULT 0,
    i_id integer DEFAULT 0,
    cena numeric(15,4) DEFAULT 0,
    cena_new double precision DEFAULT 0
);


--
-- Name: oper_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.oper_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: oper_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.oper_id_seq OWNED BY accounts_dep.oper.id;


--
-- Name: person; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.person (
    id integer NOT NULL,
    fio text DEFAULT ''::text NOT NULL
);


--
-- Name: person_temp; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.person_temp (
    id integer NOT NULL,
    id_smena integer NOT NULL,
    id_person integer NOT NULL
);


--
-- Name: person_temp_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.person_temp_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: person_temp_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.person_temp_id_seq OWNED BY accounts_dep.person_temp.id;


--
-- Name: smena_gds_use; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.smena_gds_use (
    id integer NOT NULL,
    id_smena integer NOT NULL,
    id_gds_use numeric(15,0) DEFAULT 0,
    f_qty_use double precision DEFAULT 0,
    id_cons_use numeric(15,0)
);


--
-- Name: smena_gds_use_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.smena_gds_use_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: smena_gds_use_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.smena_gds_use_id_seq OWNED BY accounts_dep.smena_gds_use.id;


--
-- Name: smena_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.smena_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: smena_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.smena_id_seq OWNED BY accounts_dep.smena.id;


--
-- Name: smena_write_off; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.smena_write_off (
    id integer NOT NULL,
    id_smena integer NOT NULL,
    id_stock_row integer NOT NULL,
    cnt numeric(28,6) DEFAULT 0 NOT NULL,
    reserve numeric(28,6) DEFAULT 0 NOT NULL
);


--
-- Name: smena_write_off_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.smena_write_off_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: smena_write_off_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.smena_write_off_id_seq OWNED BY accounts_dep.smena_write_off.id;


--
-- Name: inventory_items; Type: TABLE; Schema: cmn_inventory_items; Owner: -
--

CREATE TABLE cmn_inventory_items.inventory_items (
    id integer NOT NULL,
    marka character varying(254) DEFAULT ''::character varying NOT NULL,
    id_nom integer DEFAULT 0,
    id_type integer DEFAULT 0,
    massa numeric(28,6) DEFAULT 0,
    massa_kg numeric(15,4) DEFAULT 0,
    width numeric(28,6) DEFAULT 0,
    thick numeric(28,6) DEFAULT 0,
    ral boolean DEFAULT false NOT NULL,
    ral_cons numeric(28,6) DEFAULT 0,
    id_msm integer DEFAULT 0,
    cost_price numeric(28,6) DEFAULT 0 NOT NULL
);


--
-- Name: msm; Type: TABLE; Schema: cmn_msm; Owner: -
--

CREATE TABLE cmn_msm.msm (
    id integer NOT NULL,
    s_code character varying(254) DEFAULT ''::character varying,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    s_identification character varying(254) DEFAULT ''::character varying,
    n_round integer DEFAULT 0
);


--
-- Name: app_doc; Type: TABLE; Schema: mnf_app; Owner: -
--

CREATE TABLE mnf_app.app_doc (
    id integer NOT NULL,
    d_date timestamp(0) without time zone DEFAULT now() NOT NULL,
    id_jur_person numeric(15,0) DEFAULT 0,
    id_person numeric(15,0) DEFAULT 0,
    d_mnf date,
    d_out date,
    m_id numeric(15,0),
    id_app_doc numeric(15,0) DEFAULT 0 NOT NULL,
    id_app_spec numeric(15,0),
    state integer DEFAULT 0 NOT NULL
);


--
-- Name: app_spec; Type: TABLE; Schema: mnf_app; Owner: -
--

CREATE TABLE mnf_app.app_spec (
    id integer NOT NULL,
    id_app_doc integer NOT NULL,
    id_ii numeric(15,0) DEFAULT 0 NOT NULL,
    id_ral numeric(15,0) DEFAULT 0 NOT NULL,
    id_gds numeric(15,0) DEFAULT 0,
    cnt numeric(28,6) DEFAULT 0 NOT NULL,
    done numeric(28,6) DEFAULT 0 NOT NULL,
    price numeric(15,4) DEFAULT 0,
    cost_price numeric(15,4) DEFAULT 0,
    job_price numeric(15,4) DEFAULT 0,
    gds_price numeric(15,4) DEFAULT 0,
    master_id integer DEFAULT 0 NOT NULL,
    state integer DEFAULT 0 NOT NULL,
    accept boolean DEFAULT false NOT NULL,
    accept_stock integer DEFAULT 0 NOT NULL,
    id_stock_in numeric(15,0) DEFAULT 0
);


--
-- Name: v_mnf_requisition; Type: VIEW; Schema: accounts_dep; Owner: -
--

CREATE VIEW accounts_dep.v_mnf_requisition AS
 SELECT s.id AS s_id,
    ad.id AS id_app_doc,
    as1.id AS id_app_spec,
    (as1.cnt - as1.done) AS cnt_done,
    as1.cnt AS sum_all,
    as1.done,
    as1.id_ii,
    ii.marka AS ii_s_caption,
    m.s_identification AS msm_s_caption,
    format('%s - %s %s'::text, ii.marka, (trim_scale(s.kol_vo))::text, m.s_identification) AS s_full_caption,
    ((as1.cnt - as1.done) + s.kol_vo) AS f_qty_need
   FROM ((((accounts_dep.smena s
     JOIN mnf_app.app_spec as1 ON (((as1.id)::numeric = s.id_doc_item)))
     JOIN mnf_app.app_doc ad ON ((ad.id = as1.id_app_doc)))
     JOIN cmn_inventory_items.inventory_items ii ON (((ii.id)::numeric = as1.id_ii)))
     JOIN cmn_msm.msm m ON ((m.id = ii.id_msm)));


--
-- Name: vid_oper; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.vid_oper (
    id integer NOT NULL,
    vid character(128) DEFAULT ''::bpchar NOT NULL
);


--
-- Name: roles; Type: TABLE; Schema: adm_role; Owner: -
--

CREATE TABLE adm_role.roles (
    id integer NOT NULL,
    s_name character varying(30) DEFAULT ''::character varying,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    d_begin date DEFAULT CURRENT_DATE,
    d_end date,
    b_active boolean DEFAULT true NOT NULL
);


--
-- Name: roles_id_seq; Type: SEQUENCE; Schema: adm_role; Owner: -
--

CREATE SEQUENCE adm_role.roles_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: roles_id_seq; Type: SEQUENCE OWNED BY; Schema: adm_role; Owner: -
--

ALTER SEQUENCE adm_role.roles_id_seq OWNED BY adm_role.roles.id;


--
-- Name: users; Type: TABLE; Schema: adm_user; Owner: -
--

CREATE TABLE adm_user.users (
    id integer NOT NULL,
    s_name character varying(30) NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying,
    d_registered date DEFAULT CURRENT_DATE,
    d_closed date,
    b_active boolean DEFAULT true NOT NULL,
    id_person integer DEFAULT 0
);


--
-- Name: users_id_seq; Type: SEQUENCE; Schema: adm_user; Owner: -
--

CREATE SEQUENCE adm_user.users_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: users_id_seq; Type: SEQUENCE OWNED BY; Schema: adm_user; Owner: -
--

ALTER SEQUENCE adm_user.users_id_seq OWNED BY adm_user.users.id;


--
-- Name: item; Type: TABLE; Schema: cmn_classifier; Owner: -
--

CREATE TABLE cmn_classifier.item (
    id integer NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    id_level integer DEFAULT 0,
    id_nom integer
);


--
-- Name: item_id_seq; Type: SEQUENCE; Schema: cmn_classifier; Owner: -
--

CREATE SEQUENCE cmn_classifier.item_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: item_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_classifier; Owner: -
--

ALTER SEQUENCE cmn_classifier.item_id_seq OWNED BY cmn_classifier.item.id;


--
-- Name: jur_person; Type: TABLE; Schema: cmn_contractor; Owner: -
--

CREATE TABLE cmn_contractor.jur_person (
    id integer NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    s_full_caption character varying(254) DEFAULT ''::character varying,
    s_ogrn character varying(254) DEFAULT ''::character varying,
    s_inn character varying(254) DEFAULT ''::character varying
);


--
-- Name: jur_person_id_seq; Type: SEQUENCE; Schema: cmn_contractor; Owner: -
--

CREATE SEQUENCE cmn_contractor.jur_person_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: jur_person_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_contractor; Owner: -
--

ALTER SEQUENCE cmn_contractor.jur_person_id_seq OWNED BY cmn_contractor.jur_person.id;


--
-- Name: person; Type: TABLE; Schema: cmn_contractor; Owner: -
--

CREATE TABLE cmn_contractor.person (
    id integer NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    s_second_name character varying(254) DEFAULT ''::character varying,
    s_first_name character varying(254) DEFAULT ''::character varying,
    s_third_name character varying(254) DEFAULT ''::character varying,
    b_employee boolean DEFAULT true NOT NULL,
    id_staffpos integer DEFAULT 0,
    id_department integer DEFAULT 0,
    id_role integer DEFAULT 0,
    s_code character varying(30)
);


--
-- Name: person_id_seq; Type: SEQUENCE; Schema: cmn_contractor; Owner: -
--

CREATE SEQUENCE cmn_contractor.person_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: person_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_contractor; Owner: -
--

ALTER SEQUENCE cmn_contractor.person_id_seq OWNED BY cmn_contractor.person.id;


--
-- Name: department; Type: TABLE; Schema: cmn_department; Owner: -
--

CREATE TABLE cmn_department.department (
    id integer NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    s_description character varying(4000) DEFAULT ''::character varying,
    id_parent integer DEFAULT 0 NOT NULL,
    type numeric(15,0) DEFAULT '-1'::integer NOT NULL,
    s_type character varying(254) DEFAULT ''::character varying
);


--
-- Name: department_id_seq; Type: SEQUENCE; Schema: cmn_department; Owner: -
--

CREATE SEQUENCE cmn_department.department_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: department_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_department; Owner: -
--

ALTER SEQUENCE cmn_department.department_id_seq OWNED BY cmn_department.department.id;


--
-- Name: v_department; Type: VIEW; Schema: cmn_department; Owner: -
--

CREATE VIEW cmn_department.v_department AS
 SELECT 0 AS id,
    ''::character varying(254) AS s_caption
UNION ALL
 SELECT department.id,
    department.s_caption
   FROM cmn_department.department;


--
-- Name: gds_attr; Type: TABLE; Schema: cmn_gds_and_srv; Owner: -
--

CREATE TABLE cmn_gds_and_srv.gds_attr (
    id integer NOT NULL,
    i_id integer NOT NULL,
    f_color_qty numeric(28,6) DEFAULT 0
);


--
-- Name: gds_attr_id_seq; Type: SEQUENCE; Schema: cmn_gds_and_srv; Owner: -
--

CREATE SEQUENCE cmn_gds_and_srv.gds_attr_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: gds_attr_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_gds_and_srv; Owner: -
--

ALTER SEQUENCE cmn_gds_and_srv.gds_attr_id_seq OWNED BY cmn_gds_and_srv.gds_attr.id;


--
-- Name: ii_type; Type: TABLE; Schema: cmn_inventory_items; Owner: -
--

CREATE TABLE cmn_inventory_items.ii_type (
    id numeric(15,0) NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL
);


--
-- Name: inventory_items_id_seq; Type: SEQUENCE; Schema: cmn_inventory_items; Owner: -
--

CREATE SEQUENCE cmn_inventory_items.inventory_items_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: inventory_items_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_inventory_items; Owner: -
--

ALTER SEQUENCE cmn_inventory_items.inventory_items_id_seq OWNED BY cmn_inventory_items.inventory_items.id;


--
-- Name: nomenclature; Type: TABLE; Schema: cmn_inventory_items; Owner: -
--

CREATE TABLE cmn_inventory_items.nomenclature (
    id integer NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    id_department integer DEFAULT 0,
    nom character varying(254) DEFAULT ''::character varying
);


--
-- Name: nomenclature_id_seq; Type: SEQUENCE; Schema: cmn_inventory_items; Owner: -
--

CREATE SEQUENCE cmn_inventory_items.nomenclature_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: nomenclature_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_inventory_items; Owner: -
--

ALTER SEQUENCE cmn_inventory_items.nomenclature_id_seq OWNED BY cmn_inventory_items.nomenclature.id;


--
-- Name: msm_id_seq; Type: SEQUENCE; Schema: cmn_msm; Owner: -
--

CREATE SEQUENCE cmn_msm.msm_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: msm_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_msm; Owner: -
--

ALTER SEQUENCE cmn_msm.msm_id_seq OWNED BY cmn_msm.msm.id;


--
-- Name: staffpos; Type: TABLE; Schema: hrms_staffpos; Owner: -
--

CREATE TABLE hrms_staffpos.staffpos (
    id integer NOT NULL,
    id_department integer DEFAULT 0,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    d_begin date,
    d_end date,
    s_description character varying(4000) DEFAULT ''::character varying
);


--
-- Name: staffpos_id_seq; Type: SEQUENCE; Schema: hrms_staffpos; Owner: -
--

CREATE SEQUENCE hrms_staffpos.staffpos_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: staffpos_id_seq; Type: SEQUENCE OWNED BY; Schema: hrms_staffpos; Owner: -
--

ALTER SEQUENCE hrms_staffpos.staffpos_id_seq OWNED BY hrms_staffpos.staffpos.id;


--
-- Name: app_doc_id_seq; Type: SEQUENCE; Schema: mnf_app; Owner: -
--

CREATE SEQUENCE mnf_app.app_doc_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: app_doc_id_seq; Type: SEQUENCE OWNED BY; Schema: mnf_app; Owner: -
--

ALTER SEQUENCE mnf_app.app_doc_id_seq OWNED BY mnf_app.app_doc.id;


--
-- Name: app_spec_id_seq; Type: SEQUENCE; Schema: mnf_app; Owner: -
--

CREATE SEQUENCE mnf_app.app_spec_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: app_spec_id_seq; Type: SEQUENCE OWNED BY; Schema: mnf_app; Owner: -
--

ALTER SEQUENCE mnf_app.app_spec_id_seq OWNED BY mnf_app.app_spec.id;


--
-- Name: app_spec_ship_id_seq; Type: SEQUENCE; Schema: mnf_app; Owner: -
--

CREATE SEQUENCE mnf_app.app_spec_ship_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: app_spec_ship_id_seq; Type: SEQUENCE OWNED BY; Schema: mnf_app; Owner: -
--

ALTER SEQUENCE mnf_app.app_spec_ship_id_seq OWNED BY mnf_app.app_spec_ship.id;


--
-- Name: proc_tech; Type: TABLE; Schema: mnf_proc_tech; Owner: -
--

CREATE TABLE mnf_proc_tech.proc_tech (
    id integer NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    id_inventory_items integer DEFAULT 0,
    id_gds integer DEFAULT 0
);


--
-- Name: stock; Type: TABLE; Schema: stk_stocks; Owner: -
--

CREATE TABLE stk_stocks.stock (
    id integer NOT NULL,
    id_stock numeric(15,0) NOT NULL,
    id_ii numeric(15,0) NOT NULL,
    id_ral numeric(15,0) DEFAULT 0 NOT NULL,
    count numeric(28,6) DEFAULT 0 NOT NULL,
    reserve numeric(28,6) DEFAULT 0 NOT NULL,
    price numeric(28,6) DEFAULT 0 NOT NULL,
    gds_price numeric(15,4) DEFAULT 0 NOT NULL,
    job_price numeric(15,4) DEFAULT 0 NOT NULL,
    ral_price numeric(15,4) DEFAULT 0 NOT NULL,
    id_app_doc numeric(15,0) DEFAULT 0,
    id_app_spec numeric(15,0) DEFAULT 0
);


--
-- Name: v_app_spec; Type: VIEW; Schema: mnf_app; Owner: -
--

CREATE VIEW mnf_app.v_app_spec AS
 SELECT as1.id,
        CASE
            WHEN (EXISTS ( SELECT 1
               FROM mnf_app.app_doc a
              WHERE (a.id_app_spec = (as1.id)::numeric))) THEN 'В работе'::text
            ELSE ''::text
        END AS id_ad,
        CASE
            WHEN (EXISTS ( SELECT 1
               FROM stk_purchase.purchase_spec p
              WHERE (p.id_app_spec = (as1.id)::numeric))) THEN 'В закупке'::text
            ELSE ''::text
        END AS id_ps,
    (as1.cnt - as1.done) AS cnt_done,
    as1.cnt AS sum_all,
    as1.cnt,
    as1.done,
    as1.id_ii,
    as1.price,
    as1.id_app_doc,
    as1.job_price,
    as1.gds_price,
    as1.cost_price,
    as1.id_ral,
    as1.accept,
    as1.accept_stock,
    as1.state,
    ii.marka AS ii_s_caption,
    m.s_identification AS msm_s_caption,
    ii.ral_cons,
    ((ii.ral_cons * as1.cnt))::public.t_money AS ral_need,
    ii2.marka AS ral_s_caption,
    ((ii.massa * as1.cnt))::public.t_money AS gds_need,
    g.marka AS gds_s_caption,
    g.id AS id_gds,
    g.id_type AS id_type_gds,
        CASE
            WHEN (ad.id_app_doc = (0)::numeric) THEN NULL::numeric
            ELSE ad.id_app_doc
        END AS ad_id_app_doc,
    ad.d_mnf,
    ad.d_out,
    ad.id_jur_person,
    ad.id_person,
    ad.id_app_spec,
    ( SELECT COALESCE(sum((s.count - s.reserve)), (0)::numeric) AS "coalesce"
           FROM stk_stocks.stock s
          WHERE (s.id_ii = (g.id)::numeric)) AS stk_gds,
    ( SELECT COALESCE(sum((s.count - s.reserve)), (0)::numeric) AS "coalesce"
           FROM stk_stocks.stock s
          WHERE ((as1.id_ral <> (0)::numeric) AND (s.id_ii = as1.id_ral))) AS stk_ral,
        CASE
            WHEN as1.accept THEN 'Да'::text
            ELSE 'Нет'::text
        END AS yesno,
    (ii.massa)::public.t_money AS massa_1gds,
        CASE
            WHEN (as1.accept_stock = 2) THEN 'Да'::text
            ELSE 'Нет'::text
        END AS yesno_stk,
        CASE as1.state
            WHEN 0 THEN 'Оформление'::text
            WHEN 1 THEN 'Склад'::text
            WHEN 2 THEN 'Пр-во'::text
            WHEN 3 THEN 'Готово'::text
            WHEN 4 THEN 'Отгрузка'::text
            WHEN 5 THEN 'Отгружено'::text
            ELSE ''::text
        END AS s_state
   FROM ((((((mnf_app.app_spec as1
     JOIN cmn_inventory_items.inventory_items ii ON (((ii.id)::numeric = as1.id_ii)))
     JOIN cmn_msm.msm m ON ((m.id = ii.id_msm)))
     JOIN LATERAL ( SELECT pt_1.id_gds
           FROM mnf_proc_tech.proc_tech pt_1
          WHERE (pt_1.id_inventory_items = ii.id)
          ORDER BY pt_1.id
         LIMIT 1) pt ON (true))
     JOIN cmn_inventory_items.inventory_items g ON ((g.id = pt.id_gds)))
     LEFT JOIN mnf_app.app_doc ad ON ((ad.id = as1.id_app_doc)))
     LEFT JOIN cmn_inventory_items.inventory_items ii2 ON (((ii2.id)::numeric = as1.id_ral)));


--
-- Name: v_app_spec55; Type: VIEW; Schema: mnf_app; Owner: -
--

CREATE VIEW mnf_app.v_app_spec55 AS
 SELECT v.id,
    v.ii_s_caption,
    v.id_app_doc,
    v.ad_id_app_doc,
    v.done,
    v.cnt_done,
    v.msm_s_caption,
    v.yesno,
    v.ral_s_caption,
    v.ral_need,
    v.stk_ral,
    v.gds_s_caption,
    v.gds_need,
    v.stk_gds,
    v.yesno_stk,
    v.accept,
    v.accept_stock,
    v.id_ii,
    v.id_gds,
    v.id_ral,
    v.id_type_gds,
    v.gds_need AS massa_gds,
    v.d_mnf,
    v.d_out,
    v.id_person,
    v.id_jur_person,
    v.state,
    v.s_state,
    v.cnt
   FROM mnf_app.v_app_spec v;


--
-- Name: doc; Type: TABLE; Schema: mnf_doc; Owner: -
--

CREATE TABLE mnf_doc.doc (
    id integer NOT NULL,
    s_number character varying(254) DEFAULT ''::character varying NOT NULL,
    d_date date DEFAULT CURRENT_DATE
);


--
-- Name: doc_id_seq; Type: SEQUENCE; Schema: mnf_doc; Owner: -
--

CREATE SEQUENCE mnf_doc.doc_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: doc_id_seq; Type: SEQUENCE OWNED BY; Schema: mnf_doc; Owner: -
--

ALTER SEQUENCE mnf_doc.doc_id_seq OWNED BY mnf_doc.doc.id;


--
-- Name: operation; Type: TABLE; Schema: mnf_operation; Owner: -
--

CREATE TABLE mnf_operation.operation (
    id integer NOT NULL,
    id_proc_tech integer NOT NULL,
    id_type integer DEFAULT '-1'::integer,
    id_state numeric(15,0) DEFAULT 0,
    id_inventory_items integer DEFAULT 0,
    price numeric(15,4) DEFAULT 0 NOT NULL,
    orderby integer DEFAULT 0,
    id_gds_from integer DEFAULT 0,
    id_gds_to integer DEFAULT 0,
    f_qty_from numeric(28,6) DEFAULT 0
);


--
-- Name: operation_id_seq; Type: SEQUENCE; Schema: mnf_operation; Owner: -
--

CREATE SEQUENCE mnf_operation.operation_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: operation_id_seq; Type: SEQUENCE OWNED BY; Schema: mnf_operation; Owner: -
--

ALTER SEQUENCE mnf_operation.operation_id_seq OWNED BY mnf_operation.operation.id;


--
-- Name: operation_state; Type: TABLE; Schema: mnf_operation; Owner: -
--

CREATE TABLE mnf_operation.operation_state (
    id numeric(15,0) NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL
);


--
-- Name: operation_type; Type: TABLE; Schema: mnf_operation; Owner: -
--

CREATE TABLE mnf_operation.operation_type (
    id integer NOT NULL,
    s_caption character varying(254) DEFAULT ''::character varying NOT NULL,
    s_description character varying(4000) DEFAULT ''::character varying
);


--
-- Name: operation_type_id_seq; Type: SEQUENCE; Schema: mnf_operation; Owner: -
--

CREATE SEQUENCE mnf_operation.operation_type_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: operation_type_id_seq; Type: SEQUENCE OWNED BY; Schema: mnf_operation; Owner: -
--

ALTER SEQUENCE mnf_operation.operation_type_id_seq OWNED BY mnf_operation.operation_type.id;


--
-- Name: proc_tech_id_seq; Type: SEQUENCE; Schema: mnf_proc_tech; Owner: -
--

CREATE SEQUENCE mnf_proc_tech.proc_tech_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: proc_tech_id_seq; Type: SEQUENCE OWNED BY; Schema: mnf_proc_tech; Owner: -
--

ALTER SEQUENCE mnf_proc_tech.proc_tech_id_seq OWNED BY mnf_proc_tech.proc_tech.id;


--
-- Name: tp_operation; Type: TABLE; Schema: mnf_proc_tech; Owner: -
--

CREATE TABLE mnf_proc_tech.tp_operation (
    id integer NOT NULL,
    app_spec_id integer NOT NULL,
    tp_id integer DEFAULT 0,
    operation_id integer DEFAULT 0,
    cnt numeric(28,6) DEFAULT 0 NOT NULL,
    done numeric(28,6) DEFAULT 0 NOT NULL,
    orderby integer DEFAULT 0
);


--
-- Name: tp_operation_id_seq; Type: SEQUENCE; Schema: mnf_proc_tech; Owner: -
--

CREATE SEQUENCE mnf_proc_tech.tp_operation_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: tp_operation_id_seq; Type: SEQUENCE OWNED BY; Schema: mnf_proc_tech; Owner: -
--

ALTER SEQUENCE mnf_proc_tech.tp_operation_id_seq OWNED BY mnf_proc_tech.tp_operation.id;


--
-- Name: ver; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.ver (
    d integer,
    t integer,
    delim character varying(255) DEFAULT '.'::character varying NOT NULL
);


--
-- Name: purchase_doc_id_seq; Type: SEQUENCE; Schema: stk_purchase; Owner: -
--

CREATE SEQUENCE stk_purchase.purchase_doc_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: purchase_doc_id_seq; Type: SEQUENCE OWNED BY; Schema: stk_purchase; Owner: -
--

ALTER SEQUENCE stk_purchase.purchase_doc_id_seq OWNED BY stk_purchase.purchase_doc.id;


--
-- Name: purchase_spec_id_seq; Type: SEQUENCE; Schema: stk_purchase; Owner: -
--

CREATE SEQUENCE stk_purchase.purchase_spec_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: purchase_spec_id_seq; Type: SEQUENCE OWNED BY; Schema: stk_purchase; Owner: -
--

ALTER SEQUENCE stk_purchase.purchase_spec_id_seq OWNED BY stk_purchase.purchase_spec.id;


--
-- Name: spec_in; Type: TABLE; Schema: stk_stocks; Owner: -
--

CREATE TABLE stk_stocks.spec_in (
    id integer NOT NULL,
    id_stock_in integer NOT NULL,
    id_gds numeric(15,0) DEFAULT 0 NOT NULL,
    id_msm numeric(15,0) DEFAULT 0,
    cnt_gds numeric(28,6) DEFAULT 0 NOT NULL,
    price numeric(15,4) DEFAULT 0 NOT NULL,
    nds numeric(15,4) DEFAULT 0,
    d_datetime date DEFAULT CURRENT_DATE,
    accept boolean DEFAULT false NOT NULL,
    id_app_spec numeric(15,0) DEFAULT 0,
    id_purchase_spec numeric(15,0) DEFAULT 0 NOT NULL
);


--
-- Name: spec_in_id_seq; Type: SEQUENCE; Schema: stk_stocks; Owner: -
--

CREATE SEQUENCE stk_stocks.spec_in_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: spec_in_id_seq; Type: SEQUENCE OWNED BY; Schema: stk_stocks; Owner: -
--

ALTER SEQUENCE stk_stocks.spec_in_id_seq OWNED BY stk_stocks.spec_in.id;


--
-- Name: spec_out_id_seq; Type: SEQUENCE; Schema: stk_stocks; Owner: -
--

CREATE SEQUENCE stk_stocks.spec_out_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: spec_out_id_seq; Type: SEQUENCE OWNED BY; Schema: stk_stocks; Owner: -
--

ALTER SEQUENCE stk_stocks.spec_out_id_seq OWNED BY stk_stocks.spec_out.id;


--
-- Name: stk_move; Type: TABLE; Schema: stk_stocks; Owner: -
--

CREATE TABLE stk_stocks.stk_move (
    id integer NOT NULL,
    id_stock numeric(15,0) NOT NULL,
    id_ii numeric(15,0) NOT NULL,
    cnt numeric(28,6) NOT NULL,
    all_cnt numeric(28,6) NOT NULL,
    s_user character varying(254) DEFAULT SESSION_USER NOT NULL,
    d_date timestamp without time zone DEFAULT clock_timestamp() NOT NULL
);


--
-- Name: stk_move_id_seq; Type: SEQUENCE; Schema: stk_stocks; Owner: -
--

CREATE SEQUENCE stk_stocks.stk_move_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: stk_move_id_seq; Type: SEQUENCE OWNED BY; Schema: stk_stocks; Owner: -
--

ALTER SEQUENCE stk_stocks.stk_move_id_seq OWNED BY stk_stocks.stk_move.id;


--
-- Name: stock_id_seq; Type: SEQUENCE; Schema: stk_stocks; Owner: -
--

CREATE SEQUENCE stk_stocks.stock_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: stock_id_seq; Type: SEQUENCE OWNED BY; Schema: stk_stocks; Owner: -
--

ALTER SEQUENCE stk_stocks.stock_id_seq OWNED BY stk_stocks.stock.id;


--
-- Name: stock_in; Type: TABLE; Schema: stk_stocks; Owner: -
--

CREATE TABLE stk_stocks.stock_in (
    id integer NOT NULL,
    date_in date,
    d_datetime timestamp(0) without time zone DEFAULT now() NOT NULL,
    id_accomp_doc character varying(254) DEFAULT '0'::character varying,
    id_jur_pers numeric(15,0) DEFAULT 0,
    id_department numeric(15,0) DEFAULT 0
);


--
-- Name: stock_in_id_seq; Type: SEQUENCE; Schema: stk_stocks; Owner: -
--

CREATE SEQUENCE stk_stocks.stock_in_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: stock_in_id_seq; Type: SEQUENCE OWNED BY; Schema: stk_stocks; Owner: -
--

ALTER SEQUENCE stk_stocks.stock_in_id_seq OWNED BY stk_stocks.stock_in.id;


--
-- Name: stock_out; Type: TABLE; Schema: stk_stocks; Owner: -
--

CREATE TABLE stk_stocks.stock_out (
    id integer NOT NULL,
    id_person numeric(15,0) DEFAULT 0,
    id_jur_pers numeric(15,0) DEFAULT 0,
    id_accomp_doc character varying(254) DEFAULT '0'::character varying,
    date_out date,
    d_datetime timestamp(0) without time zone DEFAULT now() NOT NULL,
    id_department numeric(15,0) DEFAULT 0,
    state integer DEFAULT 0 NOT NULL
);


--
-- Name: stock_out_id_seq; Type: SEQUENCE; Schema: stk_stocks; Owner: -
--

CREATE SEQUENCE stk_stocks.stock_out_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: stock_out_id_seq; Type: SEQUENCE OWNED BY; Schema: stk_stocks; Owner: -
--

ALTER SEQUENCE stk_stocks.stock_out_id_seq OWNED BY stk_stocks.stock_out.id;


--
-- Name: fatigue id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.fatigue ALTER COLUMN id SET DEFAULT nextval('accounts_dep.fatigue_id_seq'::regclass);


--
-- Name: h_tabel id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.h_tabel ALTER COLUMN id SET DEFAULT nextval('accounts_dep.h_tabel_id_seq'::regclass);


--
-- Name: norm id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.norm ALTER COLUMN id SET DEFAULT nextval('accounts_dep.norm_id_seq'::regclass);


--
-- Name: oper id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.oper ALTER COLUMN id SET DEFAULT nextval('accounts_dep.oper_id_seq'::regclass);


--
-- Name: person_temp id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.person_temp ALTER COLUMN id SET DEFAULT nextval('accounts_dep.person_temp_id_seq'::regclass);


--
-- Name: smena id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena ALTER COLUMN id SET DEFAULT nextval('accounts_dep.smena_id_seq'::regclass);


--
-- Name: smena_gds_use id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena_gds_use ALTER COLUMN id SET DEFAULT nextval('accounts_dep.smena_gds_use_id_seq'::regclass);


--
-- Name: smena_write_off id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena_write_off ALTER COLUMN id SET DEFAULT nextval('accounts_dep.smena_write_off_id_seq'::regclass);


--
-- Name: roles id; Type: DEFAULT; Schema: adm_role; Owner: -
--

ALTER TABLE ONLY adm_role.roles ALTER COLUMN id SET DEFAULT nextval('adm_role.roles_id_seq'::regclass);


--
-- Name: users id; Type: DEFAULT; Schema: adm_user; Owner: -
--

ALTER TABLE ONLY adm_user.users ALTER COLUMN id SET DEFAULT nextval('adm_user.users_id_seq'::regclass);


--
-- Name: item id; Type: DEFAULT; Schema: cmn_classifier; Owner: -
--

ALTER TABLE ONLY cmn_classifier.item ALTER COLUMN id SET DEFAULT nextval('cmn_classifier.item_id_seq'::regclass);


--
-- Name: jur_person id; Type: DEFAULT; Schema: cmn_contractor; Owner: -
--

ALTER TABLE ONLY cmn_contractor.jur_person ALTER COLUMN id SET DEFAULT nextval('cmn_contractor.jur_person_id_seq'::regclass);


--
-- Name: person id; Type: DEFAULT; Schema: cmn_contractor; Owner: -
--

ALTER TABLE ONLY cmn_contractor.person ALTER COLUMN id SET DEFAULT nextval('cmn_contractor.person_id_seq'::regclass);


--
-- Name: department id; Type: DEFAULT; Schema: cmn_department; Owner: -
--

ALTER TABLE ONLY cmn_department.department ALTER COLUMN id SET DEFAULT nextval('cmn_department.department_id_seq'::regclass);


--
-- Name: gds_attr id; Type: DEFAULT; Schema: cmn_gds_and_srv; Owner: -
--

ALTER TABLE ONLY cmn_gds_and_srv.gds_attr ALTER COLUMN id SET DEFAULT nextval('cmn_gds_and_srv.gds_attr_id_seq'::regclass);


--
-- Name: inventory_items id; Type: DEFAULT; Schema: cmn_inventory_items; Owner: -
--

ALTER TABLE ONLY cmn_inventory_items.inventory_items ALTER COLUMN id SET DEFAULT nextval('cmn_inventory_items.inventory_items_id_seq'::regclass);


--
-- Name: nomenclature id; Type: DEFAULT; Schema: cmn_inventory_items; Owner: -
--

ALTER TABLE ONLY cmn_inventory_items.nomenclature ALTER COLUMN id SET DEFAULT nextval('cmn_inventory_items.nomenclature_id_seq'::regclass);


--
-- Name: msm id; Type: DEFAULT; Schema: cmn_msm; Owner: -
--

ALTER TABLE ONLY cmn_msm.msm ALTER COLUMN id SET DEFAULT nextval('cmn_msm.msm_id_seq'::regclass);


--
-- Name: staffpos id; Type: DEFAULT; Schema: hrms_staffpos; Owner: -
--

ALTER TABLE ONLY hrms_staffpos.staffpos ALTER COLUMN id SET DEFAULT nextval('hrms_staffpos.staffpos_id_seq'::regclass);


--
-- Name: app_doc id; Type: DEFAULT; Schema: mnf_app; Owner: -
--

ALTER TABLE ONLY mnf_app.app_doc ALTER COLUMN id SET DEFAULT nextval('mnf_app.app_doc_id_seq'::regclass);


--
-- Name: app_spec id; Type: DEFAULT; Schema: mnf_app; Owner: -
--

ALTER TABLE ONLY mnf_app.app_spec ALTER COLUMN id SET DEFAULT nextval('mnf_app.app_spec_id_seq'::regclass);


--
-- Name: app_spec_ship id; Type: DEFAULT; Schema: mnf_app; Owner: -
--

ALTER TABLE ONLY mnf_app.app_spec_ship ALTER COLUMN id SET DEFAULT nextval('mnf_app.app_spec_ship_id_seq'::regclass);


--
-- Name: doc id; Type: DEFAULT; Schema: mnf_doc; Owner: -
--

ALTER TABLE ONLY mnf_doc.doc ALTER COLUMN id SET DEFAULT nextval('mnf_doc.doc_id_seq'::regclass);


--
-- Name: operation id; Type: DEFAULT; Schema: mnf_operation; Owner: -
--

ALTER TABLE ONLY mnf_operation.operation ALTER COLUMN id SET DEFAULT nextval('mnf_operation.operation_id_seq'::regclass);


--
-- Name: operation_type id; Type: DEFAULT; Schema: mnf_operation; Owner: -
--

ALTER TABLE ONLY mnf_operation.operation_type ALTER COLUMN id SET DEFAULT nextval('mnf_operation.operation_type_id_seq'::regclass);


--
-- Name: proc_tech id; Type: DEFAULT; Schema: mnf_proc_tech; Owner: -
--

ALTER TABLE ONLY mnf_proc_tech.proc_tech ALTER COLUMN id SET DEFAULT nextval('mnf_proc_tech.proc_tech_id_seq'::regclass);


--
-- Name: tp_operation id; Type: DEFAULT; Schema: mnf_proc_tech; Owner: -
--

ALTER TABLE ONLY mnf_proc_tech.tp_operation ALTER COLUMN id SET DEFAULT nextval('mnf_proc_tech.tp_operation_id_seq'::regclass);


--
-- Name: purchase_doc id; Type: DEFAULT; Schema: stk_purchase; Owner: -
--

ALTER TABLE ONLY stk_purchase.purchase_doc ALTER COLUMN id SET DEFAULT nextval('stk_purchase.purchase_doc_id_seq'::regclass);


--
-- Name: purchase_spec id; Type: DEFAULT; Schema: stk_purchase; Owner: -
--

ALTER TABLE ONLY stk_purchase.purchase_spec ALTER COLUMN id SET DEFAULT nextval('stk_purchase.purchase_spec_id_seq'::regclass);


--
-- Name: spec_in id; Type: DEFAULT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.spec_in ALTER COLUMN id SET DEFAULT nextval('stk_stocks.spec_in_id_seq'::regclass);


--
-- Name: spec_out id; Type: DEFAULT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.spec_out ALTER COLUMN id SET DEFAULT nextval('stk_stocks.spec_out_id_seq'::regclass);


--
-- Name: stk_move id; Type: DEFAULT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.stk_move ALTER COLUMN id SET DEFAULT nextval('stk_stocks.stk_move_id_seq'::regclass);


--
-- Name: stock id; Type: DEFAULT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.stock ALTER COLUMN id SET DEFAULT nextval('stk_stocks.stock_id_seq'::regclass);


--
-- Name: stock_in id; Type: DEFAULT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.stock_in ALTER COLUMN id SET DEFAULT nextval('stk_stocks.stock_in_id_seq'::regclass);


--
-- Name: stock_out id; Type: DEFAULT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.stock_out ALTER COLUMN id SET DEFAULT nextval('stk_stocks.stock_out_id_seq'::regclass);


--
-- Data for Name: fatigue; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.fatigue (id, id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night) FROM stdin;
1	5	7777	13	2026-12-12	12	2026	1	6	360.0000	1	0
2	7	7777	9	2026-12-12	12	2026	1	8	432.0000	1	1
5	5	7777	13	2026-12-12	12	2026	1	4	360.0000	1	0
6	5	7777	8	2026-12-11	12	2026	1	6	180.0000	0	0
3	5	7778	10	2026-12-12	12	2026	1	2	118.4300	1	0
4	5	7778	12	2026-12-12	12	2026	1	3	114.2900	1	1
7	6	7778	11	2026-12-10	12	2026	1	5	57.6300	0	0
\.


--
-- Data for Name: h_tabel; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.h_tabel (id, w_id, smena, month, year, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15, d16, d17, d18, d19, d20, d21, d22, d23, d24, d25, d26, d27, d28, d29, d30, d31, i_type, i_night) FROM stdin;
5	10	4	12	2026	\N	\N	\N	\N	\N	\N	\N	3	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	0	\N
4	9	1	12	2026	\N	\N	\N	\N	\N	\N	\N	6	4	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	0	\N
10	8	2	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	2	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	0	\N
14	12	4	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	3	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	0	\N
17	11	2	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	6	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	0	\N
1	10	1	12	2026	\N	\N	\N	\N	\N	\N	7	6	7	6	6	5	4	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	0	\N
2	12	1	12	2026	\N	\N	\N	\N	\N	\N	6	\N	\N	\N	7	7	4	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	0	\N
13	11	1	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	6	\N	3	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	0	\N
22	9	\N	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	8	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	7777	1
23	10	\N	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	2	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	7778	0
24	12	\N	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	3	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	7778	1
21	13	\N	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	10	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	7777	0
26	8	\N	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	6	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	7777	0
27	11	\N	12	2026	\N	\N	\N	\N	\N	\N	\N	\N	\N	5	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	7778	0
\.


--
-- Data for Name: inventory_items; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.inventory_items (id, marka, nom, massa) FROM stdin;
0			0.000000
1	Лист г/к 2 мм Ст3сп 1250х2500	МП	1.000000
2	Лист х/к 1,5 мм 08пс 1250х2500	МП	1.000000
3	Труба профильная 40х20х2	МП	1.000000
4	Труба ВГП 20х2,8	МП	1.660000
5	Болт М8х20 оцинкованный	МТ	0.012000
6	Гайка М8 оцинкованная	МТ	0.005000
7	Заготовка кронштейна ЗК-300	ЗГ	0.850000
8	Заготовка полки ЗП-800	ЗГ	4.200000
9	Заготовка стойки ЗС-1800	ЗГ	1.800000
10	Заготовка опоры ЗО-40	ЗГ	0.350000
11	Кронштейн КР-300	КР	0.850000
12	Скоба крепёжная СК-50	КР	0.120000
13	Полка стеллажная ПС-800	СТ	4.200000
14	Стойка стеллажа СС-1800	СТ	1.800000
15	Опора регулируемая ОР-40	СТ	0.380000
16	Рама сварная РС-600	МК	3.600000
17	RAL 9016	ЛКМ	1.000000
18	RAL 3020	ЛКМ	1.000000
19	RAL 7024	ЛКМ	1.000000
20	RAL 9005	ЛКМ	1.000000
\.


--
-- Data for Name: izdel; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.izdel (id, id_class_item, marka, nom, massa) FROM stdin;
0	0			0.000000
1	3	Лист г/к 2 мм Ст3сп 1250х2500	МП	1.000000
2	3	Лист х/к 1,5 мм 08пс 1250х2500	МП	1.000000
3	3	Труба профильная 40х20х2	МП	1.000000
4	3	Труба ВГП 20х2,8	МП	1.660000
5	2	Болт М8х20 оцинкованный	МТ	0.012000
6	2	Гайка М8 оцинкованная	МТ	0.005000
7	4	Заготовка кронштейна ЗК-300	ЗГ	0.850000
8	4	Заготовка полки ЗП-800	ЗГ	4.200000
9	4	Заготовка стойки ЗС-1800	ЗГ	1.800000
10	4	Заготовка опоры ЗО-40	ЗГ	0.350000
11	6	Кронштейн КР-300	КР	0.850000
12	6	Скоба крепёжная СК-50	КР	0.120000
13	5	Полка стеллажная ПС-800	СТ	4.200000
14	5	Стойка стеллажа СС-1800	СТ	1.800000
15	5	Опора регулируемая ОР-40	СТ	0.380000
16	7	Рама сварная РС-600	МК	3.600000
17	1	RAL 9016	ЛКМ	1.000000
18	1	RAL 3020	ЛКМ	1.000000
19	1	RAL 7024	ЛКМ	1.000000
20	1	RAL 9005	ЛКМ	1.000000
\.


--
-- Data for Name: norm; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.norm (id, o_id, norma, prize, price) FROM stdin;
1	7777	0	0	180
2	7778	0	0	0
\.


--
-- Data for Name: oper; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.oper (id, vid, naimen, i_id, cena, cena_new) FROM stdin;
7777	7777	0	7777	0.0000	0
7778	7778	0	7778	0.0000	0
1	1	1	7	3.5000	0
2	1	1	8	6.0000	0
3	1	1	9	4.5000	0
4	3	1	9	9.0000	0
5	1	1	10	2.8000	0
6	2	1	11	8.0000	0
7	4	1	11	6.5000	0
8	6	0	11	1.2000	0
9	1	1	12	1.5000	0
10	2	1	12	2.2000	0
11	6	0	12	0.4000	0
12	2	1	13	14.0000	0
13	3	1	13	18.0000	0
14	4	1	13	12.5000	0
15	6	0	13	2.5000	0
16	3	1	14	12.0000	0
17	4	1	14	10.5000	0
18	6	0	14	2.0000	0
19	3	1	15	7.5000	0
20	5	1	15	5.0000	0
21	6	0	15	1.0000	0
22	1	1	16	9.0000	0
23	3	1	16	42.0000	0
24	4	1	16	15.0000	0
25	6	0	16	3.0000	0
\.


--
-- Data for Name: person; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.person (id, fio) FROM stdin;
1	Воронцов Игорь Петрович
2	Тальвина Ольга Сергеевна
3	Кузнецова Марина Викторовна
4	Мильвена Татьяна Андреевна
5	Орлов Дмитрий Николаевич
6	Ковалёв Павел Юрьевич
7	Никитина Елена Владимировна
8	Семёнов Алексей Иванович
9	Петров Николай Сергеевич
10	Гусев Виктор Павлович
11	Белова Анна Михайловна
12	Фёдоров Сергей Александрович
13	Зайцев Роман Олегович
\.


--
-- Data for Name: person_temp; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.person_temp (id, id_smena, id_person) FROM stdin;
\.


--
-- Data for Name: smena; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.smena (id, data, smena, i_id, o_id, w_id, cena, kol_vo, brak, "time", ok, vvod, prize, color, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) FROM stdin;
4	2026-12-08	1	11	6	9	8.0000	48.000000	0	6	no	2026-12-08 16:26:00	0.0000	0	1	9	0.000000	7	0
12	2026-12-11	1	15	20	12	5.0000	84.000000	0	7	no	2026-12-11 16:10:00	0.0000	0	1	4	0.000000	10	0
13	2026-12-11	1	11	7	11	6.5000	54.000000	2	6	no	2026-12-11 16:14:00	0.0000	0	1	9	0.000000	7	0
14	2026-12-11	4	15	20	12	5.0000	36.000000	0	3	no	2026-12-11 19:48:00	0.0000	0	1	4	0.000000	10	0
15	2026-12-12	1	14	16	10	12.0000	25.000000	0	5	no	2026-12-12 16:22:00	0.0000	0	1	2	0.000000	9	0
16	2026-12-12	1	15	20	12	5.0000	80.000000	0	7	no	2026-12-12 16:26:00	0.0000	0	1	4	0.000000	10	0
17	2026-12-12	2	11	7	11	6.5000	54.000000	0	6	no	2026-12-12 23:40:00	0.0000	0	1	9	0.000000	7	0
18	2026-12-13	1	14	16	10	12.0000	20.000000	1	4	no	2026-12-13 16:10:00	0.0000	0	1	2	0.000000	9	0
19	2026-12-13	1	15	21	12	1.0000	200.000000	0	4	no	2026-12-13 16:14:00	0.0000	0	1	4	0.000000	10	0
20	2026-12-13	1	11	7	11	6.5000	27.000000	0	3	no	2026-12-13 16:18:00	0.0000	0	1	9	0.000000	7	0
1	2026-12-07	1	15	19	10	7.5000	56.000000	0	7	ok	2026-12-07 16:14:00	0.0000	0	1	4	0.000000	10	0
2	2026-12-07	1	11	6	12	8.0000	48.000000	0	6	ok	2026-12-07 16:18:00	0.0000	0	1	9	0.000000	7	0
3	2026-12-08	1	15	19	10	7.5000	48.000000	2	6	ok	2026-12-08 16:22:00	0.0000	0	1	4	0.000000	10	0
5	2026-12-08	4	15	19	10	7.5000	24.000000	0	3	ok	2026-12-08 20:00:00	0.0000	0	1	4	0.000000	10	0
6	2026-12-09	1	15	19	10	7.5000	56.000000	0	7	ok	2026-12-09 16:10:00	0.0000	0	1	4	0.000000	10	0
7	2026-12-09	1	11	6	9	8.0000	32.000000	0	4	ok	2026-12-09 16:14:00	0.0000	0	1	9	0.000000	7	0
8	2026-12-10	1	15	19	10	7.5000	16.000000	1	2	ok	2026-12-10 16:18:00	0.0000	0	1	4	0.000000	10	0
9	2026-12-10	1	14	16	10	12.0000	20.000000	0	4	ok	2026-12-10 16:22:00	0.0000	0	1	2	0.000000	9	0
10	2026-12-10	2	11	6	8	8.0000	12.000000	0	2	ok	2026-12-10 23:36:00	0.0000	0	1	9	0.000000	7	0
11	2026-12-11	1	14	16	10	12.0000	30.000000	0	6	ok	2026-12-11 16:30:00	0.0000	0	1	2	0.000000	9	0
\.


--
-- Data for Name: smena_gds_use; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.smena_gds_use (id, id_smena, id_gds_use, f_qty_use, id_cons_use) FROM stdin;
1	1	10	21.28	\N
2	2	7	40.8	\N
3	3	10	18.24	\N
4	5	10	9.12	\N
5	6	10	21.28	\N
6	7	7	27.2	\N
7	8	10	6.08	\N
8	9	9	36	\N
9	10	7	10.2	\N
10	11	9	54	\N
11	17	19	2.7	\N
12	20	19	1.35	\N
\.


--
-- Data for Name: smena_write_off; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.smena_write_off (id, id_smena, id_stock_row, cnt, reserve) FROM stdin;
1	1	16	21.280000	21.280000
2	2	13	40.800000	40.800000
3	3	16	18.240000	18.240000
4	4	13	40.800000	40.800000
5	5	16	9.120000	9.120000
6	6	16	21.280000	21.280000
7	7	13	27.200000	27.200000
8	8	16	6.080000	6.080000
9	9	15	36.000000	36.000000
10	10	13	10.200000	10.200000
11	11	15	54.000000	54.000000
12	13	9	2.700000	2.700000
13	15	15	45.000000	45.000000
14	17	9	2.700000	2.700000
15	18	15	36.000000	36.000000
16	20	9	1.350000	1.350000
\.


--
-- Data for Name: vid_oper; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.vid_oper (id, vid) FROM stdin;
7777	Табель хоз. работы                                                                                                              
7778	Табель ср. сдельная                                                                                                             
1	Резка                                                                                                                           
2	Гибка                                                                                                                           
3	Сварка                                                                                                                          
4	Покраска                                                                                                                        
5	Сборка                                                                                                                          
6	Упаковка                                                                                                                        
\.


--
-- Data for Name: roles; Type: TABLE DATA; Schema: adm_role; Owner: -
--

COPY adm_role.roles (id, s_name, s_caption, d_begin, d_end, b_active) FROM stdin;
1	admin	Администратор	2020-12-04	\N	t
2	director	Руководитель	2020-12-04	\N	t
3	economist	Экономист	2020-12-04	\N	t
4	sales	Менеджер по продажам	2020-12-04	\N	t
5	supply	Снабженец	2020-12-04	\N	t
6	master	Мастер	2020-12-04	\N	t
7	storekeeper	Кладовщик	2020-12-04	\N	t
8	worker	Рабочий	2020-12-04	\N	t
9	dispatcher	Диспетчер производства	2020-12-04	2025-11-08	f
\.


--
-- Data for Name: users; Type: TABLE DATA; Schema: adm_user; Owner: -
--

COPY adm_user.users (id, s_name, s_caption, d_registered, d_closed, b_active, id_person) FROM stdin;
1	sys	Воронцов И. П.	2021-06-22	\N	t	1
2	talvina	Тальвина О. С.	2024-06-26	\N	t	2
3	econom	Кузнецова М. В.	2023-08-31	\N	t	3
4	milvena	Мильвена Т. А.	2025-04-22	\N	t	4
\.


--
-- Data for Name: item; Type: TABLE DATA; Schema: cmn_classifier; Owner: -
--

COPY cmn_classifier.item (id, s_caption, id_level, id_nom) FROM stdin;
1	Порошковые краски	2	1
2	Метизы	2	2
3	Металлопрокат	2	3
4	Заготовки	2	4
5	Стеллажное оборудование	2	5
6	Кронштейны и крепёж	2	6
7	Металлоконструкции	2	7
\.


--
-- Data for Name: jur_person; Type: TABLE DATA; Schema: cmn_contractor; Owner: -
--

COPY cmn_contractor.jur_person (id, s_caption, s_full_caption, s_ogrn, s_inn) FROM stdin;
1	СтройМаркет	ООО "СтройМаркет"	1086658526019	6658815902
2	Складские системы	АО "Складские системы"	1126671830163	6671613180
3	ТехноСклад	ООО "ТехноСклад"	1157451609138	7451909962
4	МеталлТорг	ООО "МеталлТорг"	1036679030827	6679462817
5	ТрубПромСнаб	ООО "ТрубПромСнаб"	1107453948216	7453993511
6	Колор-Пласт	ООО "Колор-Пласт"	1170276819096	0276378657
\.


--
-- Data for Name: person; Type: TABLE DATA; Schema: cmn_contractor; Owner: -
--

COPY cmn_contractor.person (id, s_caption, s_second_name, s_first_name, s_third_name, b_employee, id_staffpos, id_department, id_role, s_code) FROM stdin;
1	Воронцов Игорь Петрович	Воронцов	Игорь	Петрович	t	2	1	1	101
2	Тальвина Ольга Сергеевна	Тальвина	Ольга	Сергеевна	t	6	6	4	102
3	Кузнецова Марина Викторовна	Кузнецова	Марина	Викторовна	t	8	8	3	103
4	Мильвена Татьяна Андреевна	Мильвена	Татьяна	Андреевна	t	3	2	6	104
5	Орлов Дмитрий Николаевич	Орлов	Дмитрий	Николаевич	t	4	2	2	105
6	Ковалёв Павел Юрьевич	Ковалёв	Павел	Юрьевич	t	7	7	5	106
7	Никитина Елена Владимировна	Никитина	Елена	Владимировна	t	5	5	7	107
8	Семёнов Алексей Иванович	Семёнов	Алексей	Иванович	t	9	9	8	108
9	Петров Николай Сергеевич	Петров	Николай	Сергеевич	t	9	9	8	109
10	Гусев Виктор Павлович	Гусев	Виктор	Павлович	t	12	12	8	110
11	Белова Анна Михайловна	Белова	Анна	Михайловна	t	10	10	8	111
12	Фёдоров Сергей Александрович	Фёдоров	Сергей	Александрович	t	11	11	8	112
13	Зайцев Роман Олегович	Зайцев	Роман	Олегович	t	11	11	8	113
\.


--
-- Data for Name: department; Type: TABLE DATA; Schema: cmn_department; Owner: -
--

COPY cmn_department.department (id, s_caption, s_description, id_parent, type, s_type) FROM stdin;
1	Администрация завода	Руководство, бухгалтерия, службы управления	0	-1	
2	Цех металлоизделий	Основное производство	0	-1	
3	Склад готовой продукции	Приёмка с производства и отгрузка заказчикам	0	0	Склад ГП
4	Склад заготовок	Заготовки и полуфабрикаты между участками	0	1	Склад заготовок
5	Склад сырья	Металлопрокат, метизы, порошковые краски	0	2	Склад сырья
6	Отдел сбыта	Приём заявок заказчиков, договоры, отгрузки	1	-1	
7	Отдел снабжения	Закупка металла, метизов и красок	1	-1	
8	Планово-экономический отдел	Планирование, нормирование, себестоимость	1	-1	
9	Заготовительный участок	Резка листа и трубы, вырубка заготовок	2	-1	
10	Покрасочный участок	Порошковая окраска и полимеризация	2	-1	
11	Сборочный участок	Гибка, сборка и упаковка изделий	2	-1	
12	Сварочный участок	Сварка каркасов, рам и стоек	2	-1	
\.


--
-- Data for Name: gds_attr; Type: TABLE DATA; Schema: cmn_gds_and_srv; Owner: -
--

COPY cmn_gds_and_srv.gds_attr (id, i_id, f_color_qty) FROM stdin;
1	11	0.050000
2	13	0.150000
3	14	0.120000
4	16	0.200000
\.


--
-- Data for Name: ii_type; Type: TABLE DATA; Schema: cmn_inventory_items; Owner: -
--

COPY cmn_inventory_items.ii_type (id, s_caption) FROM stdin;
0	Материалы и заготовки
1	Готовая продукция
2	Полуфабрикаты
3	Краски RAL
\.


--
-- Data for Name: inventory_items; Type: TABLE DATA; Schema: cmn_inventory_items; Owner: -
--

COPY cmn_inventory_items.inventory_items (id, marka, id_nom, id_type, massa, massa_kg, width, thick, ral, ral_cons, id_msm, cost_price) FROM stdin;
0		0	0	0.000000	0.0000	0.000000	0.000000	f	0.000000	0	0.000000
1	Лист г/к 2 мм Ст3сп 1250х2500	3	0	1.000000	1.0000	1250.000000	2.000000	f	0.000000	1	78.500000
2	Лист х/к 1,5 мм 08пс 1250х2500	3	0	1.000000	1.0000	1250.000000	1.500000	f	0.000000	1	86.000000
3	Труба профильная 40х20х2	3	0	1.000000	1.0000	40.000000	2.000000	f	0.000000	1	98.000000
4	Труба ВГП 20х2,8	3	0	1.660000	1.6600	20.000000	2.800000	f	0.000000	2	145.000000
6	Гайка М8 оцинкованная	2	0	0.005000	0.0050	0.000000	0.000000	f	0.000000	4	0.900000
7	Заготовка кронштейна ЗК-300	4	2	0.850000	0.8500	0.000000	2.000000	f	0.000000	4	75.000000
8	Заготовка полки ЗП-800	4	2	4.200000	4.2000	0.000000	1.500000	f	0.000000	4	395.000000
9	Заготовка стойки ЗС-1800	4	2	1.800000	1.8000	0.000000	2.000000	f	0.000000	4	185.000000
10	Заготовка опоры ЗО-40	4	0	0.350000	0.3500	0.000000	2.800000	f	0.000000	4	42.000000
11	Кронштейн КР-300	6	1	0.850000	0.8500	0.000000	0.000000	t	0.050000	4	122.000000
12	Скоба крепёжная СК-50	6	1	0.120000	0.1200	0.000000	0.000000	f	0.000000	4	21.500000
13	Полка стеллажная ПС-800	5	1	4.200000	4.2000	0.000000	0.000000	t	0.150000	4	497.500000
14	Стойка стеллажа СС-1800	5	1	1.800000	1.8000	0.000000	0.000000	t	0.120000	4	279.000000
15	Опора регулируемая ОР-40	5	1	0.380000	0.3800	0.000000	0.000000	f	0.000000	4	68.000000
16	Рама сварная РС-600	7	1	3.600000	3.6000	0.000000	0.000000	t	0.200000	4	527.000000
17	RAL 9016	1	3	1.000000	1.0000	0.000000	0.000000	f	0.000000	1	430.000000
18	RAL 3020	1	3	1.000000	1.0000	0.000000	0.000000	f	0.000000	1	470.000000
19	RAL 7024	1	3	1.000000	1.0000	0.000000	0.000000	f	0.000000	1	455.000000
20	RAL 9005	1	3	1.000000	1.0000	0.000000	0.000000	f	0.000000	1	440.000000
5	Болт М8х20 оцинкованный	2	0	0.012000	0.0120	0.000000	0.000000	f	0.000000	4	2.460000
\.


--
-- Data for Name: nomenclature; Type: TABLE DATA; Schema: cmn_inventory_items; Owner: -
--

COPY cmn_inventory_items.nomenclature (id, s_caption, id_department, nom) FROM stdin;
1	Порошковые краски	5	ЛКМ
2	Метизы	5	МТ
3	Металлопрокат	5	МП
4	Заготовки	9	ЗГ
5	Стеллажное оборудование	11	СТ
6	Кронштейны и крепёж	11	КР
7	Металлоконструкции	12	МК
\.


--
-- Data for Name: msm; Type: TABLE DATA; Schema: cmn_msm; Owner: -
--

COPY cmn_msm.msm (id, s_code, s_caption, s_identification, n_round) FROM stdin;
1	166	Килограмм	кг	3
2	006	Метр	м	2
3	055	Квадратный метр	м2	2
4	796	Штука	шт	0
\.


--
-- Data for Name: staffpos; Type: TABLE DATA; Schema: hrms_staffpos; Owner: -
--

COPY hrms_staffpos.staffpos (id, id_department, s_caption, d_begin, d_end, s_description) FROM stdin;
1	1	Директор	2020-12-04	\N	Руководитель предприятия
2	1	Системный администратор	2020-12-04	\N	Сопровождение учётной системы
3	2	Мастер участка	2020-12-04	\N	Выдача нарядов, учёт выработки
4	2	Начальник цеха	2020-12-04	\N	
5	5	Кладовщик	2020-12-04	\N	Приём и выдача материалов
6	6	Менеджер по продажам	2020-12-04	\N	Заявки заказчиков
7	7	Инженер по снабжению	2020-12-04	\N	Заявки на закупку, приём поставок
8	8	Экономист	2020-12-04	\N	Расценки, себестоимость, отчёты
9	9	Резчик металла	2020-12-04	\N	
10	10	Маляр порошковой окраски	2020-12-04	\N	
11	11	Слесарь-сборщик	2020-12-04	\N	
12	12	Электросварщик	2020-12-04	\N	
\.


--
-- Data for Name: app_doc; Type: TABLE DATA; Schema: mnf_app; Owner: -
--

COPY mnf_app.app_doc (id, d_date, id_jur_person, id_person, d_mnf, d_out, m_id, id_app_doc, id_app_spec, state) FROM stdin;
1	2026-12-04 13:59:00	1	2	2026-12-23	2026-12-27	\N	0	\N	0
2	2026-12-12 15:59:00	2	2	2026-12-31	2027-01-03	\N	0	\N	0
\.


--
-- Data for Name: app_spec; Type: TABLE DATA; Schema: mnf_app; Owner: -
--

COPY mnf_app.app_spec (id, id_app_doc, id_ii, id_ral, id_gds, cnt, done, price, cost_price, job_price, gds_price, master_id, state, accept, accept_stock, id_stock_in) FROM stdin;
1	1	13	17	8	200.000000	0.000000	690.0000	497.5000	0.0000	0.0000	0	0	f	0	0
5	2	16	18	3	40.000000	0.000000	720.0000	527.0000	0.0000	0.0000	0	0	f	0	0
6	2	11	18	7	150.000000	0.000000	165.0000	122.0000	0.0000	0.0000	0	0	f	0	0
7	2	12	0	1	1000.000000	0.000000	32.0000	21.5000	0.0000	0.0000	0	0	f	0	0
8	2	16	19	3	250.000000	0.000000	720.0000	527.0000	0.0000	0.0000	0	0	f	0	0
3	1	11	19	7	160.000000	0.000000	165.0000	122.0000	0.0000	0.0000	0	0	f	0	0
2	1	14	17	9	100.000000	95.000000	385.0000	279.0000	0.0000	38460.0000	0	2	t	0	0
4	1	15	0	10	200.000000	200.000000	95.0000	68.0000	0.0000	3192.0000	0	3	t	0	0
9	1	11	19	7	140.000000	135.000000	165.0000	122.0000	0.0000	12110.0000	0	2	t	0	0
\.


--
-- Data for Name: app_spec_ship; Type: TABLE DATA; Schema: mnf_app; Owner: -
--

COPY mnf_app.app_spec_ship (id, id_app_doc, id_ii, id_ral, cnt, shipped) FROM stdin;
1	1	13	17	200.000000	0.000000
2	1	14	17	100.000000	0.000000
3	1	11	19	300.000000	0.000000
4	1	15	0	200.000000	0.000000
5	2	16	18	40.000000	0.000000
6	2	11	18	150.000000	0.000000
7	2	12	0	1000.000000	0.000000
8	2	16	19	250.000000	0.000000
\.


--
-- Data for Name: doc; Type: TABLE DATA; Schema: mnf_doc; Owner: -
--

COPY mnf_doc.doc (id, s_number, d_date) FROM stdin;
1	1	2026-12-04
2	2	2026-12-12
\.


--
-- Data for Name: operation; Type: TABLE DATA; Schema: mnf_operation; Owner: -
--

COPY mnf_operation.operation (id, id_proc_tech, id_type, id_state, id_inventory_items, price, orderby, id_gds_from, id_gds_to, f_qty_from) FROM stdin;
1	1	1	1	7	3.5000	1	0	0	0.000000
2	2	1	1	8	6.0000	1	0	0	0.000000
3	3	1	1	9	4.5000	1	0	0	0.000000
4	3	3	1	9	9.0000	2	0	0	0.000000
5	4	1	1	10	2.8000	1	0	0	0.000000
6	5	2	1	11	8.0000	1	0	0	0.000000
7	5	4	1	11	6.5000	2	0	0	0.000000
8	5	6	0	11	1.2000	3	0	0	0.000000
9	6	1	1	12	1.5000	1	0	0	0.000000
10	6	2	1	12	2.2000	2	0	0	0.000000
11	6	6	0	12	0.4000	3	0	0	0.000000
12	7	2	1	13	14.0000	1	0	0	0.000000
13	7	3	1	13	18.0000	2	0	0	0.000000
14	7	4	1	13	12.5000	3	0	0	0.000000
15	7	6	0	13	2.5000	4	0	0	0.000000
16	8	3	1	14	12.0000	1	0	0	0.000000
17	8	4	1	14	10.5000	2	0	0	0.000000
18	8	6	0	14	2.0000	3	0	0	0.000000
19	9	3	1	15	7.5000	1	0	0	0.000000
20	9	5	1	15	5.0000	2	0	0	0.000000
21	9	6	0	15	1.0000	3	0	0	0.000000
22	10	1	1	16	9.0000	1	0	0	0.000000
23	10	3	1	16	42.0000	2	0	0	0.000000
24	10	4	1	16	15.0000	3	0	0	0.000000
25	10	6	0	16	3.0000	4	0	0	0.000000
\.


--
-- Data for Name: operation_state; Type: TABLE DATA; Schema: mnf_operation; Owner: -
--

COPY mnf_operation.operation_state (id, s_caption) FROM stdin;
0	Готовая продукция
1	Заготовки
\.


--
-- Data for Name: operation_type; Type: TABLE DATA; Schema: mnf_operation; Owner: -
--

COPY mnf_operation.operation_type (id, s_caption, s_description) FROM stdin;
1	Резка	Резка листа и трубы в размер
2	Гибка	Гибка на листогибочном прессе
3	Сварка	Полуавтоматическая сварка
4	Покраска	Порошковая окраска с полимеризацией
5	Сборка	Слесарная сборка
6	Упаковка	Упаковка и маркировка
\.


--
-- Data for Name: proc_tech; Type: TABLE DATA; Schema: mnf_proc_tech; Owner: -
--

COPY mnf_proc_tech.proc_tech (id, s_caption, id_inventory_items, id_gds) FROM stdin;
1	Вырубка заготовки кронштейна ЗК-300	7	1
2	Вырубка заготовки полки ЗП-800	8	2
3	Изготовление заготовки стойки ЗС-1800	9	3
4	Изготовление заготовки опоры ЗО-40	10	4
5	Изготовление кронштейна КР-300	11	7
6	Изготовление скобы СК-50	12	1
7	Изготовление полки ПС-800	13	8
8	Изготовление стойки СС-1800	14	9
9	Изготовление опоры ОР-40	15	10
10	Изготовление рамы РС-600	16	3
\.


--
-- Data for Name: tp_operation; Type: TABLE DATA; Schema: mnf_proc_tech; Owner: -
--

COPY mnf_proc_tech.tp_operation (id, app_spec_id, tp_id, operation_id, cnt, done, orderby) FROM stdin;
6	9	5	8	140.000000	0.000000	3
8	2	8	17	100.000000	0.000000	2
9	2	8	18	100.000000	0.000000	3
1	4	9	19	200.000000	200.000000	1
4	9	5	6	140.000000	140.000000	1
2	4	9	20	200.000000	200.000000	2
7	2	8	16	100.000000	95.000000	1
3	4	9	21	200.000000	200.000000	3
5	9	5	7	140.000000	135.000000	2
\.


--
-- Data for Name: ver; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.ver (d, t, delim) FROM stdin;
0	0	.
\.


--
-- Data for Name: purchase_doc; Type: TABLE DATA; Schema: stk_purchase; Owner: -
--

COPY stk_purchase.purchase_doc (id, d_date, id_jur_person, id_person, d_in, state, id_app_doc, id_app_spec, is_ai) FROM stdin;
1	2026-12-12 20:59:00	4	6	2026-12-18	0	0	0	0
2	2026-12-07 16:59:00	4	6	2026-12-10	2	0	0	0
3	2026-12-10 11:59:00	4	6	2026-12-15	1	0	0	0
4	2026-12-12 14:59:00	0	6	2026-12-21	0	0	0	1
\.


--
-- Data for Name: purchase_spec; Type: TABLE DATA; Schema: stk_purchase; Owner: -
--

COPY stk_purchase.purchase_spec (id, id_purchase_doc, id_gds, id_item, cnt, cnt_need, gds_price, state, accept, id_app_spec) FROM stdin;
1	1	1	0	3000.000000	2800.000000	79.0000	0	f	0
2	1	2	0	1500.000000	1500.000000	86.5000	0	f	0
3	2	4	0	400.000000	400.000000	148.0000	2	f	0
4	2	5	0	2000.000000	2000.000000	2.5500	2	t	0
5	3	3	0	800.000000	800.000000	99.5000	1	f	0
6	3	5	0	5000.000000	5000.000000	2.5000	1	f	0
7	4	18	0	12.000000	12.000000	0.0000	0	f	0
8	4	19	0	35.000000	35.000000	0.0000	0	f	0
\.


--
-- Data for Name: spec_in; Type: TABLE DATA; Schema: stk_stocks; Owner: -
--

COPY stk_stocks.spec_in (id, id_stock_in, id_gds, id_msm, cnt_gds, price, nds, d_datetime, accept, id_app_spec, id_purchase_spec) FROM stdin;
1	1	1	1	2500.000000	78.5000	39250.0000	2026-11-19	t	0	0
2	1	2	1	1800.000000	86.0000	30960.0000	2026-11-19	t	0	0
3	1	5	4	3000.000000	2.4000	1440.0000	2026-11-19	t	0	0
4	1	6	4	3000.000000	0.9000	540.0000	2026-11-19	t	0	0
5	2	3	1	1200.000000	98.0000	23520.0000	2026-11-26	t	0	0
6	2	4	2	300.000000	145.0000	8700.0000	2026-11-26	t	0	0
7	3	17	1	60.000000	430.0000	5160.0000	2026-12-04	t	0	0
8	3	18	1	25.000000	470.0000	2350.0000	2026-12-04	t	0	0
9	3	19	1	40.000000	455.0000	3640.0000	2026-12-04	t	0	0
10	3	20	1	30.000000	440.0000	2640.0000	2026-12-04	t	0	0
11	4	1	1	1500.000000	79.2000	23760.0000	2026-12-12	f	0	0
12	4	2	1	800.000000	86.5000	13840.0000	2026-12-12	f	0	0
13	5	4	2	400.000000	148.0000	11840.0000	2026-12-10	f	0	3
14	5	5	4	2000.000000	2.5500	1020.0000	2026-12-10	t	0	4
\.


--
-- Data for Name: spec_out; Type: TABLE DATA; Schema: stk_stocks; Owner: -
--

COPY stk_stocks.spec_out (id, id_stock_out, id_gds, id_stock, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec, id_ral, so_state) FROM stdin;
1	0	10	4	76.000000	42.0000	2026-12-07 08:10:00	t	1	4	0	0
2	0	7	4	119.000000	75.0000	2026-12-07 08:10:00	t	1	9	0	0
3	0	19	5	7.000000	455.0000	2026-12-07 08:10:00	t	1	9	0	0
4	0	9	4	180.000000	185.0000	2026-12-07 08:10:00	t	1	2	0	0
5	0	17	5	12.000000	430.0000	2026-12-07 08:10:00	t	1	2	0	0
\.


--
-- Data for Name: stk_move; Type: TABLE DATA; Schema: stk_stocks; Owner: -
--

COPY stk_stocks.stk_move (id, id_stock, id_ii, cnt, all_cnt, s_user, d_date) FROM stdin;
1	5	1	2500.000000	2500.000000	sys	2026-12-13 16:59:39.150114
2	5	2	1800.000000	1800.000000	sys	2026-12-13 16:59:39.150253
3	5	5	3000.000000	3000.000000	sys	2026-12-13 16:59:39.150268
4	5	6	3000.000000	3000.000000	sys	2026-12-13 16:59:39.15028
5	5	3	1200.000000	1200.000000	sys	2026-12-13 16:59:39.150291
6	5	4	300.000000	300.000000	sys	2026-12-13 16:59:39.150304
7	5	17	60.000000	60.000000	sys	2026-12-13 16:59:39.15031
8	5	18	25.000000	25.000000	sys	2026-12-13 16:59:39.150316
9	5	19	40.000000	40.000000	sys	2026-12-13 16:59:39.150321
10	5	20	30.000000	30.000000	sys	2026-12-13 16:59:39.150327
11	3	12	400.000000	400.000000	sys	2026-12-13 16:59:39.153691
12	3	15	150.000000	150.000000	sys	2026-12-13 16:59:39.153706
13	4	7	120.000000	120.000000	sys	2026-12-13 16:59:39.153712
14	4	8	60.000000	60.000000	sys	2026-12-13 16:59:39.153718
15	4	9	80.000000	80.000000	sys	2026-12-13 16:59:39.153724
16	4	10	200.000000	200.000000	sys	2026-12-13 16:59:39.15373
17	5	5	2000.000000	5000.000000	sys	2026-12-13 16:59:39.19473
18	5	3	-200.000000	1000.000000	sys	2026-12-13 16:59:39.269696
19	4	3	200.000000	200.000000	sys	2026-12-13 16:59:39.273498
20	4	9	100.000000	180.000000	sys	2026-12-13 16:59:39.277708
21	4	10	76.000000	276.000000	sys	2026-12-13 16:59:39.277727
22	4	10	-21.280000	254.720000	sys	2026-12-13 16:59:39.296692
23	4	7	-40.800000	79.200000	sys	2026-12-13 16:59:39.299263
24	4	10	-18.240000	236.480000	sys	2026-12-13 16:59:39.300654
25	4	7	-40.800000	38.400000	sys	2026-12-13 16:59:39.305618
26	4	10	-9.120000	227.360000	sys	2026-12-13 16:59:39.306539
27	4	10	-21.280000	206.080000	sys	2026-12-13 16:59:39.307279
28	4	7	-27.200000	11.200000	sys	2026-12-13 16:59:39.307788
29	4	10	-6.080000	200.000000	sys	2026-12-13 16:59:39.30835
30	4	9	-36.000000	144.000000	sys	2026-12-13 16:59:39.308603
31	4	7	-10.200000	1.000000	sys	2026-12-13 16:59:39.309004
32	4	9	-54.000000	90.000000	sys	2026-12-13 16:59:39.313726
33	5	19	-2.700000	37.300000	sys	2026-12-13 16:59:39.314656
34	4	9	-45.000000	45.000000	sys	2026-12-13 16:59:39.315396
35	5	19	-2.700000	34.600000	sys	2026-12-13 16:59:39.316016
36	4	9	-36.000000	9.000000	sys	2026-12-13 16:59:39.3164
37	5	19	-1.350000	33.250000	sys	2026-12-13 16:59:39.317199
\.


--
-- Data for Name: stock; Type: TABLE DATA; Schema: stk_stocks; Owner: -
--

COPY stk_stocks.stock (id, id_stock, id_ii, id_ral, count, reserve, price, gds_price, job_price, ral_price, id_app_doc, id_app_spec) FROM stdin;
1	5	1	0	2500.000000	0.000000	78.500000	0.0000	0.0000	0.0000	0	0
2	5	2	0	1800.000000	0.000000	86.000000	0.0000	0.0000	0.0000	0	0
4	5	6	0	3000.000000	0.000000	0.900000	0.0000	0.0000	0.0000	0	0
6	5	4	0	300.000000	0.000000	145.000000	0.0000	0.0000	0.0000	0	0
8	5	18	0	25.000000	0.000000	470.000000	0.0000	0.0000	0.0000	0	0
10	5	20	0	30.000000	0.000000	440.000000	0.0000	0.0000	0.0000	0	0
11	3	12	0	400.000000	0.000000	21.500000	0.0000	0.0000	0.0000	0	0
12	3	15	0	150.000000	0.000000	68.000000	0.0000	0.0000	0.0000	0	0
14	4	8	0	60.000000	0.000000	395.000000	0.0000	0.0000	0.0000	0	0
3	5	5	0	5000.000000	0.000000	2.460000	0.0000	0.0000	0.0000	0	0
5	5	3	0	1000.000000	0.000000	98.000000	0.0000	0.0000	0.0000	0	0
18	4	3	0	200.000000	0.000000	98.000000	0.0000	0.0000	0.0000	0	0
7	5	17	0	60.000000	12.000000	430.000000	0.0000	0.0000	0.0000	0	0
16	4	10	0	200.000000	0.000000	42.000000	0.0000	0.0000	0.0000	0	0
13	4	7	0	1.000000	0.000000	75.000000	0.0000	0.0000	0.0000	0	0
15	4	9	0	9.000000	9.000000	185.000000	0.0000	0.0000	0.0000	0	0
9	5	19	0	33.250000	0.250000	455.000000	0.0000	0.0000	0.0000	0	0
\.


--
-- Data for Name: stock_in; Type: TABLE DATA; Schema: stk_stocks; Owner: -
--

COPY stk_stocks.stock_in (id, date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department) FROM stdin;
1	2026-11-19	2026-11-19 10:30:00	1045	4	5
2	2026-11-26	2026-11-26 10:30:00	2217	5	5
3	2026-12-04	2026-12-04 10:30:00	377	6	5
4	2026-12-12	2026-12-12 10:30:00	1132	4	5
5	2026-12-10	2026-12-10 14:10:00	00451	4	5
\.


--
-- Data for Name: stock_out; Type: TABLE DATA; Schema: stk_stocks; Owner: -
--

COPY stk_stocks.stock_out (id, id_person, id_jur_pers, id_accomp_doc, date_out, d_datetime, id_department, state) FROM stdin;
\.


--
-- Name: fatigue_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.fatigue_id_seq', 7, true);


--
-- Name: h_tabel_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.h_tabel_id_seq', 27, true);


--
-- Name: norm_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.norm_id_seq', 2, true);


--
-- Name: oper_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.oper_id_seq', 7778, true);


--
-- Name: person_temp_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.person_temp_id_seq', 1, false);


--
-- Name: smena_gds_use_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.smena_gds_use_id_seq', 12, true);


--
-- Name: smena_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.smena_id_seq', 20, true);


--
-- Name: smena_write_off_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.smena_write_off_id_seq', 16, true);


--
-- Name: roles_id_seq; Type: SEQUENCE SET; Schema: adm_role; Owner: -
--

SELECT pg_catalog.setval('adm_role.roles_id_seq', 9, true);


--
-- Name: users_id_seq; Type: SEQUENCE SET; Schema: adm_user; Owner: -
--

SELECT pg_catalog.setval('adm_user.users_id_seq', 4, true);


--
-- Name: item_id_seq; Type: SEQUENCE SET; Schema: cmn_classifier; Owner: -
--

SELECT pg_catalog.setval('cmn_classifier.item_id_seq', 7, true);


--
-- Name: jur_person_id_seq; Type: SEQUENCE SET; Schema: cmn_contractor; Owner: -
--

SELECT pg_catalog.setval('cmn_contractor.jur_person_id_seq', 6, true);


--
-- Name: person_id_seq; Type: SEQUENCE SET; Schema: cmn_contractor; Owner: -
--

SELECT pg_catalog.setval('cmn_contractor.person_id_seq', 13, true);


--
-- Name: department_id_seq; Type: SEQUENCE SET; Schema: cmn_department; Owner: -
--

SELECT pg_catalog.setval('cmn_department.department_id_seq', 12, true);


--
-- Name: gds_attr_id_seq; Type: SEQUENCE SET; Schema: cmn_gds_and_srv; Owner: -
--

SELECT pg_catalog.setval('cmn_gds_and_srv.gds_attr_id_seq', 4, true);


--
-- Name: inventory_items_id_seq; Type: SEQUENCE SET; Schema: cmn_inventory_items; Owner: -
--

SELECT pg_catalog.setval('cmn_inventory_items.inventory_items_id_seq', 20, true);


--
-- Name: nomenclature_id_seq; Type: SEQUENCE SET; Schema: cmn_inventory_items; Owner: -
--

SELECT pg_catalog.setval('cmn_inventory_items.nomenclature_id_seq', 7, true);


--
-- Name: msm_id_seq; Type: SEQUENCE SET; Schema: cmn_msm; Owner: -
--

SELECT pg_catalog.setval('cmn_msm.msm_id_seq', 4, true);


--
-- Name: staffpos_id_seq; Type: SEQUENCE SET; Schema: hrms_staffpos; Owner: -
--

SELECT pg_catalog.setval('hrms_staffpos.staffpos_id_seq', 12, true);


--
-- Name: app_doc_id_seq; Type: SEQUENCE SET; Schema: mnf_app; Owner: -
--

SELECT pg_catalog.setval('mnf_app.app_doc_id_seq', 2, true);


--
-- Name: app_spec_id_seq; Type: SEQUENCE SET; Schema: mnf_app; Owner: -
--

SELECT pg_catalog.setval('mnf_app.app_spec_id_seq', 9, true);


--
-- Name: app_spec_ship_id_seq; Type: SEQUENCE SET; Schema: mnf_app; Owner: -
--

SELECT pg_catalog.setval('mnf_app.app_spec_ship_id_seq', 8, true);


--
-- Name: doc_id_seq; Type: SEQUENCE SET; Schema: mnf_doc; Owner: -
--

SELECT pg_catalog.setval('mnf_doc.doc_id_seq', 1, false);


--
-- Name: operation_id_seq; Type: SEQUENCE SET; Schema: mnf_operation; Owner: -
--

SELECT pg_catalog.setval('mnf_operation.operation_id_seq', 25, true);


--
-- Name: operation_type_id_seq; Type: SEQUENCE SET; Schema: mnf_operation; Owner: -
--

SELECT pg_catalog.setval('mnf_operation.operation_type_id_seq', 6, true);


--
-- Name: proc_tech_id_seq; Type: SEQUENCE SET; Schema: mnf_proc_tech; Owner: -
--

SELECT pg_catalog.setval('mnf_proc_tech.proc_tech_id_seq', 10, true);


--
-- Name: tp_operation_id_seq; Type: SEQUENCE SET; Schema: mnf_proc_tech; Owner: -
--

SELECT pg_catalog.setval('mnf_proc_tech.tp_operation_id_seq', 9, true);


--
-- Name: purchase_doc_id_seq; Type: SEQUENCE SET; Schema: stk_purchase; Owner: -
--

SELECT pg_catalog.setval('stk_purchase.purchase_doc_id_seq', 4, true);


--
-- Name: purchase_spec_id_seq; Type: SEQUENCE SET; Schema: stk_purchase; Owner: -
--

SELECT pg_catalog.setval('stk_purchase.purchase_spec_id_seq', 8, true);


--
-- Name: spec_in_id_seq; Type: SEQUENCE SET; Schema: stk_stocks; Owner: -
--

SELECT pg_catalog.setval('stk_stocks.spec_in_id_seq', 14, true);


--
-- Name: spec_out_id_seq; Type: SEQUENCE SET; Schema: stk_stocks; Owner: -
--

SELECT pg_catalog.setval('stk_stocks.spec_out_id_seq', 5, true);


--
-- Name: stk_move_id_seq; Type: SEQUENCE SET; Schema: stk_stocks; Owner: -
--

SELECT pg_catalog.setval('stk_stocks.stk_move_id_seq', 37, true);


--
-- Name: stock_id_seq; Type: SEQUENCE SET; Schema: stk_stocks; Owner: -
--

SELECT pg_catalog.setval('stk_stocks.stock_id_seq', 18, true);


--
-- Name: stock_in_id_seq; Type: SEQUENCE SET; Schema: stk_stocks; Owner: -
--

SELECT pg_catalog.setval('stk_stocks.stock_in_id_seq', 5, true);


--
-- Name: stock_out_id_seq; Type: SEQUENCE SET; Schema: stk_stocks; Owner: -
--

SELECT pg_catalog.setval('stk_stocks.stock_out_id_seq', 1, false);


--
-- Name: fatigue fatigue_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.fatigue
    ADD CONSTRAINT fatigue_pkey PRIMARY KEY (id);


--
-- Name: h_tabel h_tabel_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.h_tabel
    ADD CONSTRAINT h_tabel_pkey PRIMARY KEY (id);


--
-- Name: inventory_items inventory_items_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.inventory_items
    ADD CONSTRAINT inventory_items_pkey PRIMARY KEY (id);


--
-- Name: izdel izdel_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.izdel
    ADD CONSTRAINT izdel_pkey PRIMARY KEY (id);


--
-- Name: norm norm_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.norm
    ADD CONSTRAINT norm_pkey PRIMARY KEY (id);


--
-- Name: oper oper_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.oper
    ADD CONSTRAINT oper_pkey PRIMARY KEY (id);


--
-- Name: person person_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.person
    ADD CONSTRAINT person_pkey PRIMARY KEY (id);


--
-- Name: person_temp person_temp_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.person_temp
    ADD CONSTRAINT person_temp_pkey PRIMARY KEY (id);


--
-- Name: smena_gds_use smena_gds_use_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena_gds_use
    ADD CONSTRAINT smena_gds_use_pkey PRIMARY KEY (id);


--
-- Name: smena smena_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena
    ADD CONSTRAINT smena_pkey PRIMARY KEY (id);


--
-- Name: smena_write_off smena_write_off_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena_write_off
    ADD CONSTRAINT smena_write_off_pkey PRIMARY KEY (id);


--
-- Name: vid_oper vid_oper_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.vid_oper
    ADD CONSTRAINT vid_oper_pkey PRIMARY KEY (id);


--
-- Name: roles roles_pkey; Type: CONSTRAINT; Schema: adm_role; Owner: -
--

ALTER TABLE ONLY adm_role.roles
    ADD CONSTRAINT roles_pkey PRIMARY KEY (id);


--
-- Name: users users_pkey; Type: CONSTRAINT; Schema: adm_user; Owner: -
--

ALTER TABLE ONLY adm_user.users
    ADD CONSTRAINT users_pkey PRIMARY KEY (id);


--
-- Name: users users_s_name_key; Type: CONSTRAINT; Schema: adm_user; Owner: -
--

ALTER TABLE ONLY adm_user.users
    ADD CONSTRAINT users_s_name_key UNIQUE (s_name);


--
-- Name: item item_pkey; Type: CONSTRAINT; Schema: cmn_classifier; Owner: -
--

ALTER TABLE ONLY cmn_classifier.item
    ADD CONSTRAINT item_pkey PRIMARY KEY (id);


--
-- Name: jur_person jur_person_pkey; Type: CONSTRAINT; Schema: cmn_contractor; Owner: -
--

ALTER TABLE ONLY cmn_contractor.jur_person
    ADD CONSTRAINT jur_person_pkey PRIMARY KEY (id);


--
-- Name: person person_pkey; Type: CONSTRAINT; Schema: cmn_contractor; Owner: -
--

ALTER TABLE ONLY cmn_contractor.person
    ADD CONSTRAINT person_pkey PRIMARY KEY (id);


--
-- Name: department department_pkey; Type: CONSTRAINT; Schema: cmn_department; Owner: -
--

ALTER TABLE ONLY cmn_department.department
    ADD CONSTRAINT department_pkey PRIMARY KEY (id);


--
-- Name: gds_attr gds_attr_pkey; Type: CONSTRAINT; Schema: cmn_gds_and_srv; Owner: -
--

ALTER TABLE ONLY cmn_gds_and_srv.gds_attr
    ADD CONSTRAINT gds_attr_pkey PRIMARY KEY (id);


--
-- Name: ii_type ii_type_pkey; Type: CONSTRAINT; Schema: cmn_inventory_items; Owner: -
--

ALTER TABLE ONLY cmn_inventory_items.ii_type
    ADD CONSTRAINT ii_type_pkey PRIMARY KEY (id);


--
-- Name: inventory_items inventory_items_pkey; Type: CONSTRAINT; Schema: cmn_inventory_items; Owner: -
--

ALTER TABLE ONLY cmn_inventory_items.inventory_items
    ADD CONSTRAINT inventory_items_pkey PRIMARY KEY (id);


--
-- Name: nomenclature nomenclature_pkey; Type: CONSTRAINT; Schema: cmn_inventory_items; Owner: -
--

ALTER TABLE ONLY cmn_inventory_items.nomenclature
    ADD CONSTRAINT nomenclature_pkey PRIMARY KEY (id);


--
-- Name: msm msm_pkey; Type: CONSTRAINT; Schema: cmn_msm; Owner: -
--

ALTER TABLE ONLY cmn_msm.msm
    ADD CONSTRAINT msm_pkey PRIMARY KEY (id);


--
-- Name: staffpos staffpos_pkey; Type: CONSTRAINT; Schema: hrms_staffpos; Owner: -
--

ALTER TABLE ONLY hrms_staffpos.staffpos
    ADD CONSTRAINT staffpos_pkey PRIMARY KEY (id);


--
-- Name: app_doc app_doc_pkey; Type: CONSTRAINT; Schema: mnf_app; Owner: -
--

ALTER TABLE ONLY mnf_app.app_doc
    ADD CONSTRAINT app_doc_pkey PRIMARY KEY (id);


--
-- Name: app_spec app_spec_pkey; Type: CONSTRAINT; Schema: mnf_app; Owner: -
--

ALTER TABLE ONLY mnf_app.app_spec
    ADD CONSTRAINT app_spec_pkey PRIMARY KEY (id);


--
-- Name: app_spec_ship app_spec_ship_pkey; Type: CONSTRAINT; Schema: mnf_app; Owner: -
--

ALTER TABLE ONLY mnf_app.app_spec_ship
    ADD CONSTRAINT app_spec_ship_pkey PRIMARY KEY (id);


--
-- Name: doc doc_pkey; Type: CONSTRAINT; Schema: mnf_doc; Owner: -
--

ALTER TABLE ONLY mnf_doc.doc
    ADD CONSTRAINT doc_pkey PRIMARY KEY (id);


--
-- Name: operation operation_pkey; Type: CONSTRAINT; Schema: mnf_operation; Owner: -
--

ALTER TABLE ONLY mnf_operation.operation
    ADD CONSTRAINT operation_pkey PRIMARY KEY (id);


--
-- Name: operation_state operation_state_pkey; Type: CONSTRAINT; Schema: mnf_operation; Owner: -
--

ALTER TABLE ONLY mnf_operation.operation_state
    ADD CONSTRAINT operation_state_pkey PRIMARY KEY (id);


--
-- Name: operation_type operation_type_pkey; Type: CONSTRAINT; Schema: mnf_operation; Owner: -
--

ALTER TABLE ONLY mnf_operation.operation_type
    ADD CONSTRAINT operation_type_pkey PRIMARY KEY (id);


--
-- Name: proc_tech proc_tech_pkey; Type: CONSTRAINT; Schema: mnf_proc_tech; Owner: -
--

ALTER TABLE ONLY mnf_proc_tech.proc_tech
    ADD CONSTRAINT proc_tech_pkey PRIMARY KEY (id);


--
-- Name: tp_operation tp_operation_pkey; Type: CONSTRAINT; Schema: mnf_proc_tech; Owner: -
--

ALTER TABLE ONLY mnf_proc_tech.tp_operation
    ADD CONSTRAINT tp_operation_pkey PRIMARY KEY (id);


--
-- Name: purchase_doc purchase_doc_pkey; Type: CONSTRAINT; Schema: stk_purchase; Owner: -
--

ALTER TABLE ONLY stk_purchase.purchase_doc
    ADD CONSTRAINT purchase_doc_pkey PRIMARY KEY (id);


--
-- Name: purchase_spec purchase_spec_pkey; Type: CONSTRAINT; Schema: stk_purchase; Owner: -
--

ALTER TABLE ONLY stk_purchase.purchase_spec
    ADD CONSTRAINT purchase_spec_pkey PRIMARY KEY (id);


--
-- Name: spec_in spec_in_pkey; Type: CONSTRAINT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.spec_in
    ADD CONSTRAINT spec_in_pkey PRIMARY KEY (id);


--
-- Name: spec_out spec_out_pkey; Type: CONSTRAINT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.spec_out
    ADD CONSTRAINT spec_out_pkey PRIMARY KEY (id);


--
-- Name: stk_move stk_move_pkey; Type: CONSTRAINT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.stk_move
    ADD CONSTRAINT stk_move_pkey PRIMARY KEY (id);


--
-- Name: stock_in stock_in_pkey; Type: CONSTRAINT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.stock_in
    ADD CONSTRAINT stock_in_pkey PRIMARY KEY (id);


--
-- Name: stock_out stock_out_pkey; Type: CONSTRAINT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.stock_out
    ADD CONSTRAINT stock_out_pkey PRIMARY KEY (id);


--
-- Name: stock stock_pkey; Type: CONSTRAINT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.stock
    ADD CONSTRAINT stock_pkey PRIMARY KEY (id);


--
-- Name: fatigue_date_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX fatigue_date_idx ON accounts_dep.fatigue USING btree (d_date);


--
-- Name: h_tabel_cell_key; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE UNIQUE INDEX h_tabel_cell_key ON accounts_dep.h_tabel USING btree (w_id, COALESCE(smena, 0), i_type, COALESCE(i_night, 0), month, year);


--
-- Name: h_tabel_month_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX h_tabel_month_idx ON accounts_dep.h_tabel USING btree (year, month, w_id);


--
-- Name: person_temp_member_key; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE UNIQUE INDEX person_temp_member_key ON accounts_dep.person_temp USING btree (id_smena, id_person);


--
-- Name: smena_data_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX smena_data_idx ON accounts_dep.smena USING btree (data, smena);


--
-- Name: smena_doc_item_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX smena_doc_item_idx ON accounts_dep.smena USING btree (id_doc_item);


--
-- Name: smena_gds_use_smena_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX smena_gds_use_smena_idx ON accounts_dep.smena_gds_use USING btree (id_smena);


--
-- Name: smena_worker_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX smena_worker_idx ON accounts_dep.smena USING btree (w_id, data);


--
-- Name: smena_write_off_smena_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX smena_write_off_smena_idx ON accounts_dep.smena_write_off USING btree (id_smena);


--
-- Name: item_nom_key; Type: INDEX; Schema: cmn_classifier; Owner: -
--

CREATE UNIQUE INDEX item_nom_key ON cmn_classifier.item USING btree (id_nom);


--
-- Name: person_department_idx; Type: INDEX; Schema: cmn_contractor; Owner: -
--

CREATE INDEX person_department_idx ON cmn_contractor.person USING btree (id_department);


--
-- Name: person_role_idx; Type: INDEX; Schema: cmn_contractor; Owner: -
--

CREATE INDEX person_role_idx ON cmn_contractor.person USING btree (id_role);


--
-- Name: person_staffpos_idx; Type: INDEX; Schema: cmn_contractor; Owner: -
--

CREATE INDEX person_staffpos_idx ON cmn_contractor.person USING btree (id_staffpos);


--
-- Name: items_marka_idx; Type: INDEX; Schema: cmn_inventory_items; Owner: -
--

CREATE INDEX items_marka_idx ON cmn_inventory_items.inventory_items USING btree (marka);


--
-- Name: app_doc_app_spec_idx; Type: INDEX; Schema: mnf_app; Owner: -
--

CREATE INDEX app_doc_app_spec_idx ON mnf_app.app_doc USING btree (id_app_spec);


--
-- Name: app_spec_doc_idx; Type: INDEX; Schema: mnf_app; Owner: -
--

CREATE INDEX app_spec_doc_idx ON mnf_app.app_spec USING btree (id_app_doc);


--
-- Name: app_spec_ii_idx; Type: INDEX; Schema: mnf_app; Owner: -
--

CREATE INDEX app_spec_ii_idx ON mnf_app.app_spec USING btree (id_ii);


--
-- Name: app_spec_ship_key_idx; Type: INDEX; Schema: mnf_app; Owner: -
--

CREATE UNIQUE INDEX app_spec_ship_key_idx ON mnf_app.app_spec_ship USING btree (id_app_doc, id_ii, id_ral);


--
-- Name: operation_proc_tech_idx; Type: INDEX; Schema: mnf_operation; Owner: -
--

CREATE INDEX operation_proc_tech_idx ON mnf_operation.operation USING btree (id_proc_tech);


--
-- Name: proc_tech_item_idx; Type: INDEX; Schema: mnf_proc_tech; Owner: -
--

CREATE INDEX proc_tech_item_idx ON mnf_proc_tech.proc_tech USING btree (id_inventory_items);


--
-- Name: tp_operation_spec_idx; Type: INDEX; Schema: mnf_proc_tech; Owner: -
--

CREATE INDEX tp_operation_spec_idx ON mnf_proc_tech.tp_operation USING btree (app_spec_id);


--
-- Name: purchase_spec_app_spec_idx; Type: INDEX; Schema: stk_purchase; Owner: -
--

CREATE INDEX purchase_spec_app_spec_idx ON stk_purchase.purchase_spec USING btree (id_app_spec);


--
-- Name: purchase_spec_doc_idx; Type: INDEX; Schema: stk_purchase; Owner: -
--

CREATE INDEX purchase_spec_doc_idx ON stk_purchase.purchase_spec USING btree (id_purchase_doc);


--
-- Name: spec_in_order_idx; Type: INDEX; Schema: stk_stocks; Owner: -
--

CREATE INDEX spec_in_order_idx ON stk_stocks.spec_in USING btree (id_stock_in);


--
-- Name: spec_out_app_spec_idx; Type: INDEX; Schema: stk_stocks; Owner: -
--

CREATE INDEX spec_out_app_spec_idx ON stk_stocks.spec_out USING btree (id_app_spec);


--
-- Name: spec_out_doc_idx; Type: INDEX; Schema: stk_stocks; Owner: -
--

CREATE INDEX spec_out_doc_idx ON stk_stocks.spec_out USING btree (id_stock_out);


--
-- Name: stk_move_date_idx; Type: INDEX; Schema: stk_stocks; Owner: -
--

CREATE INDEX stk_move_date_idx ON stk_stocks.stk_move USING btree (d_date);


--
-- Name: stock_item_idx; Type: INDEX; Schema: stk_stocks; Owner: -
--

CREATE UNIQUE INDEX stock_item_idx ON stk_stocks.stock USING btree (id_ii, id_stock, id_ral);


--
-- Name: smena smena_gds_use_follow; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER smena_gds_use_follow AFTER DELETE ON accounts_dep.smena FOR EACH ROW EXECUTE FUNCTION accounts_dep.smena_drop_gds_use();


--
-- Name: smena smena_gds_use_follow_truncate; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER smena_gds_use_follow_truncate AFTER TRUNCATE ON accounts_dep.smena FOR EACH STATEMENT EXECUTE FUNCTION accounts_dep.smena_drop_gds_use();


--
-- Name: smena smena_write_off_follow; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER smena_write_off_follow AFTER DELETE ON accounts_dep.smena FOR EACH ROW EXECUTE FUNCTION accounts_dep.smena_drop_write_off();


--
-- Name: smena smena_write_off_follow_truncate; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER smena_write_off_follow_truncate AFTER TRUNCATE ON accounts_dep.smena FOR EACH STATEMENT EXECUTE FUNCTION accounts_dep.smena_drop_write_off();


--
-- Name: roles roles_in_use; Type: TRIGGER; Schema: adm_role; Owner: -
--

CREATE TRIGGER roles_in_use BEFORE DELETE ON adm_role.roles FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('cmn_contractor.person', 'id_role');


--
-- Name: jur_person jur_person_in_use; Type: TRIGGER; Schema: cmn_contractor; Owner: -
--

CREATE TRIGGER jur_person_in_use BEFORE DELETE ON cmn_contractor.jur_person FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('mnf_app.app_doc', 'id_jur_person', 'stk_purchase.purchase_doc', 'id_jur_person', 'stk_stocks.stock_out', 'id_jur_pers');


--
-- Name: person person_in_use; Type: TRIGGER; Schema: cmn_contractor; Owner: -
--

CREATE TRIGGER person_in_use BEFORE DELETE ON cmn_contractor.person FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('adm_user.users', 'id_person', 'mnf_app.app_doc', 'id_person', 'accounts_dep.smena', 'w_id', 'stk_purchase.purchase_doc', 'id_person', 'stk_stocks.stock_out', 'id_person');


--
-- Name: person person_old_relation; Type: TRIGGER; Schema: cmn_contractor; Owner: -
--

CREATE TRIGGER person_old_relation AFTER INSERT OR DELETE OR UPDATE OF id, s_caption ON cmn_contractor.person FOR EACH ROW EXECUTE FUNCTION accounts_dep.person_follow();


--
-- Name: department department_in_use; Type: TRIGGER; Schema: cmn_department; Owner: -
--

CREATE TRIGGER department_in_use BEFORE DELETE ON cmn_department.department FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('cmn_department.department', 'id_parent', 'hrms_staffpos.staffpos', 'id_department', 'cmn_contractor.person', 'id_department', 'cmn_inventory_items.nomenclature', 'id_department', 'stk_stocks.stock', 'id_stock', 'stk_stocks.stock_in', 'id_department');


--
-- Name: department department_parent_cycle; Type: TRIGGER; Schema: cmn_department; Owner: -
--

CREATE TRIGGER department_parent_cycle BEFORE INSERT OR UPDATE OF id_parent ON cmn_department.department FOR EACH ROW EXECUTE FUNCTION cmn_department.refuse_parent_cycle();


--
-- Name: ii_type ii_type_in_use; Type: TRIGGER; Schema: cmn_inventory_items; Owner: -
--

CREATE TRIGGER ii_type_in_use BEFORE DELETE ON cmn_inventory_items.ii_type FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('cmn_inventory_items.inventory_items', 'id_type');


--
-- Name: inventory_items inventory_items_in_use; Type: TRIGGER; Schema: cmn_inventory_items; Owner: -
--

CREATE TRIGGER inventory_items_in_use BEFORE DELETE ON cmn_inventory_items.inventory_items FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('mnf_proc_tech.proc_tech', 'id_inventory_items', 'mnf_proc_tech.proc_tech', 'id_gds', 'mnf_operation.operation', 'id_inventory_items', 'mnf_app.app_spec', 'id_ii', 'mnf_app.app_spec', 'id_ral', 'stk_stocks.stock', 'id_ii', 'stk_stocks.spec_in', 'id_gds', 'stk_stocks.spec_out', 'id_gds', 'stk_purchase.purchase_spec', 'id_gds');


--
-- Name: inventory_items item_old_relation; Type: TRIGGER; Schema: cmn_inventory_items; Owner: -
--

CREATE TRIGGER item_old_relation AFTER INSERT OR DELETE OR UPDATE OF id, marka, id_nom, massa ON cmn_inventory_items.inventory_items FOR EACH ROW EXECUTE FUNCTION accounts_dep.item_follow();


--
-- Name: nomenclature nomenclature_in_use; Type: TRIGGER; Schema: cmn_inventory_items; Owner: -
--

CREATE TRIGGER nomenclature_in_use BEFORE DELETE ON cmn_inventory_items.nomenclature FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('cmn_inventory_items.inventory_items', 'id_nom');


--
-- Name: nomenclature nomenclature_old_relation; Type: TRIGGER; Schema: cmn_inventory_items; Owner: -
--

CREATE TRIGGER nomenclature_old_relation AFTER INSERT OR DELETE OR UPDATE OF s_caption, nom ON cmn_inventory_items.nomenclature FOR EACH ROW EXECUTE FUNCTION accounts_dep.nomenclature_follow();


--
-- Name: msm msm_in_use; Type: TRIGGER; Schema: cmn_msm; Owner: -
--

CREATE TRIGGER msm_in_use BEFORE DELETE ON cmn_msm.msm FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('cmn_inventory_items.inventory_items', 'id_msm');


--
-- Name: staffpos staffpos_in_use; Type: TRIGGER; Schema: hrms_staffpos; Owner: -
--

CREATE TRIGGER staffpos_in_use BEFORE DELETE ON hrms_staffpos.staffpos FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('cmn_contractor.person', 'id_staffpos');


--
-- Name: app_doc app_doc_old_relation; Type: TRIGGER; Schema: mnf_app; Owner: -
--

CREATE TRIGGER app_doc_old_relation AFTER INSERT OR DELETE OR UPDATE OF id, d_date ON mnf_app.app_doc FOR EACH ROW EXECUTE FUNCTION mnf_doc.app_doc_follow();


--
-- Name: app_doc app_doc_old_relation_truncate; Type: TRIGGER; Schema: mnf_app; Owner: -
--

CREATE TRIGGER app_doc_old_relation_truncate AFTER TRUNCATE ON mnf_app.app_doc FOR EACH STATEMENT EXECUTE FUNCTION mnf_doc.app_doc_follow();


--
-- Name: operation operation_in_use; Type: TRIGGER; Schema: mnf_operation; Owner: -
--

CREATE TRIGGER operation_in_use BEFORE DELETE ON mnf_operation.operation FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('mnf_proc_tech.tp_operation', 'operation_id', 'accounts_dep.smena', 'o_id');


--
-- Name: operation operation_old_relation; Type: TRIGGER; Schema: mnf_operation; Owner: -
--

CREATE TRIGGER operation_old_relation AFTER INSERT OR DELETE OR UPDATE OF id, id_type, id_state, id_inventory_items, price ON mnf_operation.operation FOR EACH ROW EXECUTE FUNCTION accounts_dep.operation_follow();


--
-- Name: operation operation_skip_ids; Type: TRIGGER; Schema: mnf_operation; Owner: -
--

CREATE TRIGGER operation_skip_ids BEFORE INSERT ON mnf_operation.operation FOR EACH ROW EXECUTE FUNCTION mnf_operation.skip_time_work_ids();


--
-- Name: operation_type operation_type_in_use; Type: TRIGGER; Schema: mnf_operation; Owner: -
--

CREATE TRIGGER operation_type_in_use BEFORE DELETE ON mnf_operation.operation_type FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('mnf_operation.operation', 'id_type');


--
-- Name: operation_type operation_type_old_relation; Type: TRIGGER; Schema: mnf_operation; Owner: -
--

CREATE TRIGGER operation_type_old_relation AFTER INSERT OR DELETE OR UPDATE OF id, s_caption ON mnf_operation.operation_type FOR EACH ROW EXECUTE FUNCTION accounts_dep.operation_type_follow();


--
-- Name: operation_type operation_type_skip_ids; Type: TRIGGER; Schema: mnf_operation; Owner: -
--

CREATE TRIGGER operation_type_skip_ids BEFORE INSERT ON mnf_operation.operation_type FOR EACH ROW EXECUTE FUNCTION mnf_operation.skip_time_work_ids();


--
-- Name: proc_tech proc_tech_in_use; Type: TRIGGER; Schema: mnf_proc_tech; Owner: -
--

CREATE TRIGGER proc_tech_in_use BEFORE DELETE ON mnf_proc_tech.proc_tech FOR EACH ROW EXECUTE FUNCTION public.refuse_delete_if_used('mnf_proc_tech.tp_operation', 'tp_id');


--
-- Name: stock stock_move_log; Type: TRIGGER; Schema: stk_stocks; Owner: -
--

CREATE TRIGGER stock_move_log AFTER INSERT OR UPDATE OF count ON stk_stocks.stock FOR EACH ROW EXECUTE FUNCTION stk_stocks.log_stock_move();


--
-- Name: gds_attr gds_attr_i_id_fkey; Type: FK CONSTRAINT; Schema: cmn_gds_and_srv; Owner: -
--

ALTER TABLE ONLY cmn_gds_and_srv.gds_attr
    ADD CONSTRAINT gds_attr_i_id_fkey FOREIGN KEY (i_id) REFERENCES cmn_inventory_items.inventory_items(id) ON DELETE CASCADE;


--
-- Name: app_spec app_spec_id_app_doc_fkey; Type: FK CONSTRAINT; Schema: mnf_app; Owner: -
--

ALTER TABLE ONLY mnf_app.app_spec
    ADD CONSTRAINT app_spec_id_app_doc_fkey FOREIGN KEY (id_app_doc) REFERENCES mnf_app.app_doc(id) ON DELETE CASCADE;


--
-- Name: app_spec_ship app_spec_ship_id_app_doc_fkey; Type: FK CONSTRAINT; Schema: mnf_app; Owner: -
--

ALTER TABLE ONLY mnf_app.app_spec_ship
    ADD CONSTRAINT app_spec_ship_id_app_doc_fkey FOREIGN KEY (id_app_doc) REFERENCES mnf_app.app_doc(id) ON DELETE CASCADE;


--
-- Name: operation operation_id_proc_tech_fkey; Type: FK CONSTRAINT; Schema: mnf_operation; Owner: -
--

ALTER TABLE ONLY mnf_operation.operation
    ADD CONSTRAINT operation_id_proc_tech_fkey FOREIGN KEY (id_proc_tech) REFERENCES mnf_proc_tech.proc_tech(id) ON DELETE CASCADE;


--
-- Name: tp_operation tp_operation_app_spec_id_fkey; Type: FK CONSTRAINT; Schema: mnf_proc_tech; Owner: -
--

ALTER TABLE ONLY mnf_proc_tech.tp_operation
    ADD CONSTRAINT tp_operation_app_spec_id_fkey FOREIGN KEY (app_spec_id) REFERENCES mnf_app.app_spec(id) ON DELETE CASCADE;


--
-- Name: purchase_spec purchase_spec_id_purchase_doc_fkey; Type: FK CONSTRAINT; Schema: stk_purchase; Owner: -
--

ALTER TABLE ONLY stk_purchase.purchase_spec
    ADD CONSTRAINT purchase_spec_id_purchase_doc_fkey FOREIGN KEY (id_purchase_doc) REFERENCES stk_purchase.purchase_doc(id) ON DELETE CASCADE;


--
-- Name: spec_in spec_in_id_stock_in_fkey; Type: FK CONSTRAINT; Schema: stk_stocks; Owner: -
--

ALTER TABLE ONLY stk_stocks.spec_in
    ADD CONSTRAINT spec_in_id_stock_in_fkey FOREIGN KEY (id_stock_in) REFERENCES stk_stocks.stock_in(id) ON DELETE CASCADE;


--
-- Name: SCHEMA accounts_dep; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA accounts_dep TO zelvar_user;


--
-- Name: SCHEMA adm_role; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA adm_role TO zelvar_user;


--
-- Name: SCHEMA adm_user; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA adm_user TO zelvar_user;


--
-- Name: SCHEMA cmn_classifier; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA cmn_classifier TO zelvar_user;


--
-- Name: SCHEMA cmn_contractor; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA cmn_contractor TO zelvar_user;


--
-- Name: SCHEMA cmn_department; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA cmn_department TO zelvar_user;


--
-- Name: SCHEMA cmn_gds_and_srv; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA cmn_gds_and_srv TO zelvar_user;


--
-- Name: SCHEMA cmn_inventory_items; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA cmn_inventory_items TO zelvar_user;


--
-- Name: SCHEMA cmn_msm; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA cmn_msm TO zelvar_user;


--
-- Name: SCHEMA hrms_staffpos; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA hrms_staffpos TO zelvar_user;


--
-- Name: SCHEMA mnf_app; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA mnf_app TO zelvar_user;


--
-- Name: SCHEMA mnf_doc; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA mnf_doc TO zelvar_user;


--
-- Name: SCHEMA mnf_operation; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA mnf_operation TO zelvar_user;


--
-- Name: SCHEMA mnf_proc_tech; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA mnf_proc_tech TO zelvar_user;


--
-- Name: SCHEMA public; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA public TO zelvar_user;


--
-- Name: SCHEMA stk_purchase; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA stk_purchase TO zelvar_user;


--
-- Name: SCHEMA stk_stocks; Type: ACL; Schema: -; Owner: -
--

GRANT USAGE ON SCHEMA stk_stocks TO zelvar_user;


--
-- Name: FUNCTION average_rates(p_month integer, p_year integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.average_rates(p_month integer, p_year integer) TO zelvar_user;


--
-- Name: FUNCTION book_material(p_id integer, p_gds numeric, p_qty numeric); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.book_material(p_id integer, p_gds numeric, p_qty numeric) TO zelvar_user;


--
-- Name: FUNCTION change_work(p_id integer, p_w_id integer, p_time integer, p_brak integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.change_work(p_id integer, p_w_id integer, p_time integer, p_brak integer) TO zelvar_user;


--
-- Name: FUNCTION delete_time_work(p_id integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.delete_time_work(p_id integer) TO zelvar_user;


--
-- Name: FUNCTION delete_work(p_id integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.delete_work(p_id integer) TO zelvar_user;


--
-- Name: FUNCTION divide_between_person(p_id integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.divide_between_person(p_id integer) TO zelvar_user;


--
-- Name: FUNCTION get_doc_item_caption_by_smena(p_id integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.get_doc_item_caption_by_smena(p_id integer) TO zelvar_user;


--
-- Name: FUNCTION get_gds_from_by_smena(p_id integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.get_gds_from_by_smena(p_id integer) TO zelvar_user;


--
-- Name: FUNCTION get_reminder_qty_by_smena(p_id integer, p_gds numeric, p_kind text); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.get_reminder_qty_by_smena(p_id integer, p_gds numeric, p_kind text) TO zelvar_user;


--
-- Name: FUNCTION line_stock_row(p_line integer, p_id_ii numeric); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.line_stock_row(p_line integer, p_id_ii numeric) TO zelvar_user;


--
-- Name: TABLE smena; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.smena TO zelvar_user;


--
-- Name: FUNCTION lock_work(p_id integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.lock_work(p_id integer) TO zelvar_user;


--
-- Name: FUNCTION material_norm(p_id integer, p_gds numeric); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.material_norm(p_id integer, p_gds numeric) TO zelvar_user;


--
-- Name: FUNCTION put_hours(p_w_id integer, p_kind integer, p_key integer, p_date date); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.put_hours(p_w_id integer, p_kind integer, p_key integer, p_date date) TO zelvar_user;


--
-- Name: FUNCTION rebuild_begin(p_month integer, p_year integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.rebuild_begin(p_month integer, p_year integer) TO zelvar_user;


--
-- Name: FUNCTION rebuild_day(p_date date); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.rebuild_day(p_date date) TO zelvar_user;


--
-- Name: FUNCTION rebuild_end(p_month integer, p_year integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.rebuild_end(p_month integer, p_year integer) TO zelvar_user;


--
-- Name: FUNCTION rebuild_month(p_month integer, p_year integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.rebuild_month(p_month integer, p_year integer) TO zelvar_user;


--
-- Name: FUNCTION save_time_work(p_id integer, p_date date, p_smena integer, p_nom integer, p_kind integer, p_person integer, p_hours integer, p_holiday integer, p_night integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.save_time_work(p_id integer, p_date date, p_smena integer, p_nom integer, p_kind integer, p_person integer, p_hours integer, p_holiday integer, p_night integer) TO zelvar_user;


--
-- Name: FUNCTION save_work(p_line integer, p_w_id integer, p_data date, p_smena integer, p_kol_vo numeric, p_brak integer, p_time integer, p_excess boolean, p_op integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.save_work(p_line integer, p_w_id integer, p_data date, p_smena integer, p_kol_vo numeric, p_brak integer, p_time integer, p_excess boolean, p_op integer) TO zelvar_user;


--
-- Name: FUNCTION smena__accept_row_hwo(p_id integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.smena__accept_row_hwo(p_id integer) TO zelvar_user;


--
-- Name: FUNCTION smena_drop_gds_use(); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.smena_drop_gds_use() TO zelvar_user;


--
-- Name: FUNCTION smena_drop_write_off(); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.smena_drop_write_off() TO zelvar_user;


--
-- Name: FUNCTION time_work_rate(p_kind integer); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.time_work_rate(p_kind integer) TO zelvar_user;


--
-- Name: FUNCTION write_off(p_smena integer, p_row integer, p_cnt numeric); Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON FUNCTION accounts_dep.write_off(p_smena integer, p_row integer, p_cnt numeric) TO zelvar_user;


--
-- Name: FUNCTION clear_works(p_line integer); Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON FUNCTION mnf_app.clear_works(p_line integer) TO zelvar_user;


--
-- Name: FUNCTION create_supply_request(p_id_app_spec numeric, p_kind integer, p_mark_line boolean); Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON FUNCTION mnf_app.create_supply_request(p_id_app_spec numeric, p_kind integer, p_mark_line boolean) TO zelvar_user;


--
-- Name: FUNCTION ins_app_spec(p_id_ii numeric, p_cnt numeric, p_id_app_doc numeric, p_id_ral numeric, p_id_gds numeric, p_price numeric, p_cost_price numeric); Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON FUNCTION mnf_app.ins_app_spec(p_id_ii numeric, p_cnt numeric, p_id_app_doc numeric, p_id_ral numeric, p_id_gds numeric, p_price numeric, p_cost_price numeric) TO zelvar_user;


--
-- Name: FUNCTION line_progress(p_line integer); Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON FUNCTION mnf_app.line_progress(p_line integer) TO zelvar_user;


--
-- Name: FUNCTION mark_for_receipt(p_line integer); Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON FUNCTION mnf_app.mark_for_receipt(p_line integer) TO zelvar_user;


--
-- Name: FUNCTION refuse_delete_if_used(); Type: ACL; Schema: public; Owner: -
--

GRANT ALL ON FUNCTION public.refuse_delete_if_used() TO zelvar_user;


--
-- Name: FUNCTION truncate_tables(p_schema text); Type: ACL; Schema: public; Owner: -
--

GRANT ALL ON FUNCTION public.truncate_tables(p_schema text) TO zelvar_user;


--
-- Name: FUNCTION add_line(p_doc integer, p_item numeric, p_cnt numeric, p_price numeric); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.add_line(p_doc integer, p_item numeric, p_cnt numeric, p_price numeric) TO zelvar_user;


--
-- Name: FUNCTION delete_line(p_line integer); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.delete_line(p_line integer) TO zelvar_user;


--
-- Name: FUNCTION delete_request(p_doc integer); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.delete_request(p_doc integer) TO zelvar_user;


--
-- Name: FUNCTION ins_purch_doc(p_id_person numeric, p_d_in text); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.ins_purch_doc(p_id_person numeric, p_d_in text) TO zelvar_user;


--
-- Name: TABLE purchase_spec; Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON TABLE stk_purchase.purchase_spec TO zelvar_user;


--
-- Name: FUNCTION lock_open_line(p_line integer); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.lock_open_line(p_line integer) TO zelvar_user;


--
-- Name: TABLE purchase_doc; Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON TABLE stk_purchase.purchase_doc TO zelvar_user;


--
-- Name: FUNCTION lock_request(p_doc integer); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.lock_request(p_doc integer) TO zelvar_user;


--
-- Name: FUNCTION open_auto_doc(p_id_gds numeric, p_id_person numeric, p_d_in date); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.open_auto_doc(p_id_gds numeric, p_id_person numeric, p_d_in date) TO zelvar_user;


--
-- Name: FUNCTION release_request(p_doc integer); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.release_request(p_doc integer) TO zelvar_user;


--
-- Name: FUNCTION set_line_cnt(p_line integer, p_cnt numeric); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.set_line_cnt(p_line integer, p_cnt numeric) TO zelvar_user;


--
-- Name: FUNCTION set_line_price(p_line integer, p_price numeric); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.set_line_price(p_line integer, p_price numeric) TO zelvar_user;


--
-- Name: FUNCTION set_supplier(p_doc integer, p_jur_person numeric); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.set_supplier(p_doc integer, p_jur_person numeric) TO zelvar_user;


--
-- Name: FUNCTION take_into_receipt(p_order integer, p_lines integer[]); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.take_into_receipt(p_order integer, p_lines integer[]) TO zelvar_user;


--
-- Name: FUNCTION toggle_line(p_line integer); Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON FUNCTION stk_purchase.toggle_line(p_line integer) TO zelvar_user;


--
-- Name: FUNCTION accept_spec_in(p_line integer); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.accept_spec_in(p_line integer) TO zelvar_user;


--
-- Name: FUNCTION average_cost(p_count numeric, p_value numeric, p_q numeric, p_added numeric, p_scale integer); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.average_cost(p_count numeric, p_value numeric, p_q numeric, p_added numeric, p_scale integer) TO zelvar_user;


--
-- Name: FUNCTION delete_shipment_line(p_line integer); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.delete_shipment_line(p_line integer) TO zelvar_user;


--
-- Name: FUNCTION free_of(p_id_ii numeric); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.free_of(p_id_ii numeric) TO zelvar_user;


--
-- Name: TABLE app_spec_ship; Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON TABLE mnf_app.app_spec_ship TO zelvar_user;


--
-- Name: FUNCTION lock_ledger(p_id_app_doc numeric, p_id_ii numeric, p_id_ral numeric); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.lock_ledger(p_id_app_doc numeric, p_id_ii numeric, p_id_ral numeric) TO zelvar_user;


--
-- Name: TABLE spec_out; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON TABLE stk_stocks.spec_out TO zelvar_user;


--
-- Name: FUNCTION lock_shipment_line(p_line integer); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.lock_shipment_line(p_line integer) TO zelvar_user;


--
-- Name: FUNCTION log_stock_move(); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.log_stock_move() TO zelvar_user;


--
-- Name: FUNCTION moving_average(p_count numeric, p_value numeric, p_q numeric, p_p numeric); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.moving_average(p_count numeric, p_value numeric, p_q numeric, p_p numeric) TO zelvar_user;


--
-- Name: FUNCTION place_shipment(p_stock_out integer, p_id_app_doc numeric, p_id_ii numeric, p_id_ral numeric, p_qty numeric, p_id_stock numeric, p_price numeric); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.place_shipment(p_stock_out integer, p_id_app_doc numeric, p_id_ii numeric, p_id_ral numeric, p_qty numeric, p_id_stock numeric, p_price numeric) TO zelvar_user;


--
-- Name: FUNCTION receive_finished(p_stock_in integer, p_line integer, p_first boolean); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.receive_finished(p_stock_in integer, p_line integer, p_first boolean) TO zelvar_user;


--
-- Name: FUNCTION reserve_excess(p_id_app_spec numeric, p_excess numeric); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.reserve_excess(p_id_app_spec numeric, p_excess numeric) TO zelvar_user;


--
-- Name: FUNCTION reserve_from_fullest(p_line integer); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.reserve_from_fullest(p_line integer) TO zelvar_user;


--
-- Name: FUNCTION ship_line(p_line integer); Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON FUNCTION stk_stocks.ship_line(p_line integer) TO zelvar_user;


--
-- Name: TABLE fatigue; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.fatigue TO zelvar_user;


--
-- Name: SEQUENCE fatigue_id_seq; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON SEQUENCE accounts_dep.fatigue_id_seq TO zelvar_user;


--
-- Name: TABLE h_tabel; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.h_tabel TO zelvar_user;


--
-- Name: SEQUENCE h_tabel_id_seq; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON SEQUENCE accounts_dep.h_tabel_id_seq TO zelvar_user;


--
-- Name: TABLE inventory_items; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.inventory_items TO zelvar_user;


--
-- Name: TABLE izdel; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.izdel TO zelvar_user;


--
-- Name: TABLE norm; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.norm TO zelvar_user;


--
-- Name: SEQUENCE norm_id_seq; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON SEQUENCE accounts_dep.norm_id_seq TO zelvar_user;


--
-- Name: TABLE oper; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.oper TO zelvar_user;


--
-- Name: SEQUENCE oper_id_seq; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON SEQUENCE accounts_dep.oper_id_seq TO zelvar_user;


--
-- Name: TABLE person; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.person TO zelvar_user;


--
-- Name: TABLE person_temp; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.person_temp TO zelvar_user;


--
-- Name: SEQUENCE person_temp_id_seq; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON SEQUENCE accounts_dep.person_temp_id_seq TO zelvar_user;


--
-- Name: TABLE smena_gds_use; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.smena_gds_use TO zelvar_user;


--
-- Name: SEQUENCE smena_gds_use_id_seq; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON SEQUENCE accounts_dep.smena_gds_use_id_seq TO zelvar_user;


--
-- Name: SEQUENCE smena_id_seq; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON SEQUENCE accounts_dep.smena_id_seq TO zelvar_user;


--
-- Name: TABLE smena_write_off; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.smena_write_off TO zelvar_user;


--
-- Name: SEQUENCE smena_write_off_id_seq; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON SEQUENCE accounts_dep.smena_write_off_id_seq TO zelvar_user;


--
-- Name: TABLE inventory_items; Type: ACL; Schema: cmn_inventory_items; Owner: -
--

GRANT ALL ON TABLE cmn_inventory_items.inventory_items TO zelvar_user;


--
-- Name: TABLE msm; Type: ACL; Schema: cmn_msm; Owner: -
--

GRANT ALL ON TABLE cmn_msm.msm TO zelvar_user;


--
-- Name: TABLE app_doc; Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON TABLE mnf_app.app_doc TO zelvar_user;


--
-- Name: TABLE app_spec; Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON TABLE mnf_app.app_spec TO zelvar_user;


--
-- Name: TABLE v_mnf_requisition; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT SELECT ON TABLE accounts_dep.v_mnf_requisition TO zelvar_user;


--
-- Name: TABLE vid_oper; Type: ACL; Schema: accounts_dep; Owner: -
--

GRANT ALL ON TABLE accounts_dep.vid_oper TO zelvar_user;


--
-- Name: TABLE roles; Type: ACL; Schema: adm_role; Owner: -
--

GRANT ALL ON TABLE adm_role.roles TO zelvar_user;


--
-- Name: SEQUENCE roles_id_seq; Type: ACL; Schema: adm_role; Owner: -
--

GRANT ALL ON SEQUENCE adm_role.roles_id_seq TO zelvar_user;


--
-- Name: TABLE users; Type: ACL; Schema: adm_user; Owner: -
--

GRANT ALL ON TABLE adm_user.users TO zelvar_user;


--
-- Name: SEQUENCE users_id_seq; Type: ACL; Schema: adm_user; Owner: -
--

GRANT ALL ON SEQUENCE adm_user.users_id_seq TO zelvar_user;


--
-- Name: TABLE item; Type: ACL; Schema: cmn_classifier; Owner: -
--

GRANT ALL ON TABLE cmn_classifier.item TO zelvar_user;


--
-- Name: SEQUENCE item_id_seq; Type: ACL; Schema: cmn_classifier; Owner: -
--

GRANT ALL ON SEQUENCE cmn_classifier.item_id_seq TO zelvar_user;


--
-- Name: TABLE jur_person; Type: ACL; Schema: cmn_contractor; Owner: -
--

GRANT ALL ON TABLE cmn_contractor.jur_person TO zelvar_user;


--
-- Name: SEQUENCE jur_person_id_seq; Type: ACL; Schema: cmn_contractor; Owner: -
--

GRANT ALL ON SEQUENCE cmn_contractor.jur_person_id_seq TO zelvar_user;


--
-- Name: TABLE person; Type: ACL; Schema: cmn_contractor; Owner: -
--

GRANT ALL ON TABLE cmn_contractor.person TO zelvar_user;


--
-- Name: SEQUENCE person_id_seq; Type: ACL; Schema: cmn_contractor; Owner: -
--

GRANT ALL ON SEQUENCE cmn_contractor.person_id_seq TO zelvar_user;


--
-- Name: TABLE department; Type: ACL; Schema: cmn_department; Owner: -
--

GRANT ALL ON TABLE cmn_department.department TO zelvar_user;


--
-- Name: SEQUENCE department_id_seq; Type: ACL; Schema: cmn_department; Owner: -
--

GRANT ALL ON SEQUENCE cmn_department.department_id_seq TO zelvar_user;


--
-- Name: TABLE v_department; Type: ACL; Schema: cmn_department; Owner: -
--

GRANT ALL ON TABLE cmn_department.v_department TO zelvar_user;


--
-- Name: TABLE gds_attr; Type: ACL; Schema: cmn_gds_and_srv; Owner: -
--

GRANT ALL ON TABLE cmn_gds_and_srv.gds_attr TO zelvar_user;


--
-- Name: SEQUENCE gds_attr_id_seq; Type: ACL; Schema: cmn_gds_and_srv; Owner: -
--

GRANT ALL ON SEQUENCE cmn_gds_and_srv.gds_attr_id_seq TO zelvar_user;


--
-- Name: TABLE ii_type; Type: ACL; Schema: cmn_inventory_items; Owner: -
--

GRANT ALL ON TABLE cmn_inventory_items.ii_type TO zelvar_user;


--
-- Name: SEQUENCE inventory_items_id_seq; Type: ACL; Schema: cmn_inventory_items; Owner: -
--

GRANT ALL ON SEQUENCE cmn_inventory_items.inventory_items_id_seq TO zelvar_user;


--
-- Name: TABLE nomenclature; Type: ACL; Schema: cmn_inventory_items; Owner: -
--

GRANT ALL ON TABLE cmn_inventory_items.nomenclature TO zelvar_user;


--
-- Name: SEQUENCE nomenclature_id_seq; Type: ACL; Schema: cmn_inventory_items; Owner: -
--

GRANT ALL ON SEQUENCE cmn_inventory_items.nomenclature_id_seq TO zelvar_user;


--
-- Name: SEQUENCE msm_id_seq; Type: ACL; Schema: cmn_msm; Owner: -
--

GRANT ALL ON SEQUENCE cmn_msm.msm_id_seq TO zelvar_user;


--
-- Name: TABLE staffpos; Type: ACL; Schema: hrms_staffpos; Owner: -
--

GRANT ALL ON TABLE hrms_staffpos.staffpos TO zelvar_user;


--
-- Name: SEQUENCE staffpos_id_seq; Type: ACL; Schema: hrms_staffpos; Owner: -
--

GRANT ALL ON SEQUENCE hrms_staffpos.staffpos_id_seq TO zelvar_user;


--
-- Name: SEQUENCE app_doc_id_seq; Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON SEQUENCE mnf_app.app_doc_id_seq TO zelvar_user;


--
-- Name: SEQUENCE app_spec_id_seq; Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON SEQUENCE mnf_app.app_spec_id_seq TO zelvar_user;


--
-- Name: SEQUENCE app_spec_ship_id_seq; Type: ACL; Schema: mnf_app; Owner: -
--

GRANT ALL ON SEQUENCE mnf_app.app_spec_ship_id_seq TO zelvar_user;


--
-- Name: TABLE proc_tech; Type: ACL; Schema: mnf_proc_tech; Owner: -
--

GRANT ALL ON TABLE mnf_proc_tech.proc_tech TO zelvar_user;


--
-- Name: TABLE stock; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON TABLE stk_stocks.stock TO zelvar_user;


--
-- Name: TABLE v_app_spec; Type: ACL; Schema: mnf_app; Owner: -
--

GRANT SELECT ON TABLE mnf_app.v_app_spec TO zelvar_user;


--
-- Name: TABLE v_app_spec55; Type: ACL; Schema: mnf_app; Owner: -
--

GRANT SELECT ON TABLE mnf_app.v_app_spec55 TO zelvar_user;


--
-- Name: TABLE doc; Type: ACL; Schema: mnf_doc; Owner: -
--

GRANT ALL ON TABLE mnf_doc.doc TO zelvar_user;


--
-- Name: SEQUENCE doc_id_seq; Type: ACL; Schema: mnf_doc; Owner: -
--

GRANT ALL ON SEQUENCE mnf_doc.doc_id_seq TO zelvar_user;


--
-- Name: TABLE operation; Type: ACL; Schema: mnf_operation; Owner: -
--

GRANT ALL ON TABLE mnf_operation.operation TO zelvar_user;


--
-- Name: SEQUENCE operation_id_seq; Type: ACL; Schema: mnf_operation; Owner: -
--

GRANT ALL ON SEQUENCE mnf_operation.operation_id_seq TO zelvar_user;


--
-- Name: TABLE operation_state; Type: ACL; Schema: mnf_operation; Owner: -
--

GRANT ALL ON TABLE mnf_operation.operation_state TO zelvar_user;


--
-- Name: TABLE operation_type; Type: ACL; Schema: mnf_operation; Owner: -
--

GRANT ALL ON TABLE mnf_operation.operation_type TO zelvar_user;


--
-- Name: SEQUENCE operation_type_id_seq; Type: ACL; Schema: mnf_operation; Owner: -
--

GRANT ALL ON SEQUENCE mnf_operation.operation_type_id_seq TO zelvar_user;


--
-- Name: SEQUENCE proc_tech_id_seq; Type: ACL; Schema: mnf_proc_tech; Owner: -
--

GRANT ALL ON SEQUENCE mnf_proc_tech.proc_tech_id_seq TO zelvar_user;


--
-- Name: TABLE tp_operation; Type: ACL; Schema: mnf_proc_tech; Owner: -
--

GRANT ALL ON TABLE mnf_proc_tech.tp_operation TO zelvar_user;


--
-- Name: SEQUENCE tp_operation_id_seq; Type: ACL; Schema: mnf_proc_tech; Owner: -
--

GRANT ALL ON SEQUENCE mnf_proc_tech.tp_operation_id_seq TO zelvar_user;


--
-- Name: TABLE ver; Type: ACL; Schema: public; Owner: -
--

GRANT ALL ON TABLE public.ver TO zelvar_user;


--
-- Name: SEQUENCE purchase_doc_id_seq; Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON SEQUENCE stk_purchase.purchase_doc_id_seq TO zelvar_user;


--
-- Name: SEQUENCE purchase_spec_id_seq; Type: ACL; Schema: stk_purchase; Owner: -
--

GRANT ALL ON SEQUENCE stk_purchase.purchase_spec_id_seq TO zelvar_user;


--
-- Name: TABLE spec_in; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON TABLE stk_stocks.spec_in TO zelvar_user;


--
-- Name: SEQUENCE spec_in_id_seq; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON SEQUENCE stk_stocks.spec_in_id_seq TO zelvar_user;


--
-- Name: SEQUENCE spec_out_id_seq; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON SEQUENCE stk_stocks.spec_out_id_seq TO zelvar_user;


--
-- Name: TABLE stk_move; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON TABLE stk_stocks.stk_move TO zelvar_user;


--
-- Name: SEQUENCE stk_move_id_seq; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON SEQUENCE stk_stocks.stk_move_id_seq TO zelvar_user;


--
-- Name: SEQUENCE stock_id_seq; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON SEQUENCE stk_stocks.stock_id_seq TO zelvar_user;


--
-- Name: TABLE stock_in; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON TABLE stk_stocks.stock_in TO zelvar_user;


--
-- Name: SEQUENCE stock_in_id_seq; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON SEQUENCE stk_stocks.stock_in_id_seq TO zelvar_user;


--
-- Name: TABLE stock_out; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON TABLE stk_stocks.stock_out TO zelvar_user;


--
-- Name: SEQUENCE stock_out_id_seq; Type: ACL; Schema: stk_stocks; Owner: -
--

GRANT ALL ON SEQUENCE stk_stocks.stock_out_id_seq TO zelvar_user;


--
-- PostgreSQL database dump complete
--


