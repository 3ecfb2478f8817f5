-- The older directories of the shop floor follow the reference tables: the
-- reports, the time-work screens and the average piece rate read persons,
-- items with their nomenclature and class, kinds of work, operations and
-- request documents from them, so whatever the screens enter into the newer
-- tables is copied there by the triggers below, under the same ids.
--
--   cmn_contractor.person          -> accounts_dep.person (fio)
--   cmn_inventory_items.nomenclature -> cmn_classifier.item (a class of level 2 per kind)
--   cmn_inventory_items.inventory_items -> accounts_dep.inventory_items, accounts_dep.izdel
--   mnf_operation.operation_type   -> accounts_dep.vid_oper
--   mnf_operation.operation        -> accounts_dep.oper
--   mnf_app.app_doc                -> mnf_doc.doc
--
-- The two kinds of time work keep the ids 7777 and 7778 in vid_oper and
-- oper: operation kinds and operations never get those ids.

-- The class that stands for a nomenclature kind.
alter table cmn_classifier.item add column id_nom integer;
create unique index item_nom_key on cmn_classifier.item(id_nom);

-- What the older reports call an item's "nom": the kind's short code, or its
-- name when the kind has none (the kind's screen writes only the name).
create function accounts_dep.nom_of(p_id_nom integer)
returns varchar(254) language sql stable as $$
    select coalesce((select coalesce(nullif(trim(n.nom), ''), n.s_caption)
                       from cmn_inventory_items.nomenclature n where n.id = p_id_nom), '')::varchar(254);
$$;

-- ---------------------------------------------------------------- persons

create function accounts_dep.person_follow() returns trigger
language plpgsql as $$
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

create trigger person_old_relation after insert or update of id, s_caption or delete on cmn_contractor.person
    for each row execute function accounts_dep.person_follow();

-- ---------------------------------------------------------------- items

create function accounts_dep.put_item(p_id integer, p_marka varchar, p_id_nom integer, p_massa numeric)
returns void language sql as $$
    insert into accounts_dep.inventory_items(id, marka, nom, massa)
    values (p_id, coalesce(p_marka, ''), accounts_dep.nom_of(p_id_nom), coalesce(p_massa, 0))
    on conflict (id) do update set marka = excluded.marka, nom = excluded.nom, massa = excluded.massa;
    insert into accounts_dep.izdel(id, id_class_item, marka, nom, massa)
    values (p_id, coalesce((select c.id from cmn_classifier.item c where c.id_nom = p_id_nom), 0),
            coalesce(p_marka, ''), accounts_dep.nom_of(p_id_nom), coalesce(p_massa, 0))
    on conflict (id) do update set id_class_item = excluded.id_class_item, marka = excluded.marka,
                                   nom = excluded.nom, massa = excluded.massa;
$$;

create function accounts_dep.item_follow() returns trigger
language plpgsql as $$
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

create trigger item_old_relation after insert or update of id, marka, id_nom, massa or delete
    on cmn_inventory_items.inventory_items
    for each row execute function accounts_dep.item_follow();

-- A kind is a class of level 2; renaming it renames the class and the
-- "nom" of its items.
create function accounts_dep.nomenclature_follow() returns trigger
language plpgsql as $$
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

create trigger nomenclature_old_relation after insert or update of s_caption, nom or delete
    on cmn_inventory_items.nomenclature
    for each row execute function accounts_dep.nomenclature_follow();

-- ---------------------------------------------------------------- operations

-- Ids 7777 and 7778 belong to the kinds of time work: a new kind of work or
-- operation that would get one of them takes the next value instead.
create function mnf_operation.skip_time_work_ids() returns trigger
language plpgsql as $$
begin
    while new.id in (7777, 7778) loop
        new.id := nextval(pg_get_serial_sequence(format('%I.%I', tg_table_schema, tg_table_name), 'id'));
    end loop;
    return new;
end $$;

create trigger operation_type_skip_ids before insert on mnf_operation.operation_type
    for each row execute function mnf_operation.skip_time_work_ids();
create trigger operation_skip_ids before insert on mnf_operation.operation
    for each row execute function mnf_operation.skip_time_work_ids();

create function accounts_dep.operation_type_follow() returns trigger
language plpgsql as $$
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

create trigger operation_type_old_relation after insert or update of id, s_caption or delete
    on mnf_operation.operation_type
    for each row execute function accounts_dep.operation_type_follow();

-- An operation: its kind of work, what it yields (0 the finished product,
-- 1 a blank), its item and its piece rate.
create function accounts_dep.operation_follow() returns trigger
language plpgsql as $$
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

create trigger operation_old_relation after insert or update of id, id_type, id_state, id_inventory_items, price or delete
    on mnf_operation.operation
    for each row execute function accounts_dep.operation_follow();

-- ---------------------------------------------------------------- request documents

-- A production request is the document of its work records; its number is
-- the request's number.
create function mnf_doc.app_doc_follow() returns trigger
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

create trigger app_doc_old_relation after insert or update of id, d_date or delete on mnf_app.app_doc
    for each row execute function mnf_doc.app_doc_follow();
create trigger app_doc_old_relation_truncate after truncate on mnf_app.app_doc
    for each statement execute function mnf_doc.app_doc_follow();

-- ---------------------------------------------------------------- what is there already

insert into accounts_dep.person(id, fio)
select id, s_caption from cmn_contractor.person order by id
on conflict (id) do update set fio = excluded.fio;

insert into cmn_classifier.item(s_caption, id_level, id_nom)
select s_caption, 2, id from cmn_inventory_items.nomenclature order by id
on conflict (id_nom) do update set s_caption = excluded.s_caption;

do $$
begin
    perform accounts_dep.put_item(id, marka, id_nom, massa) from cmn_inventory_items.inventory_items order by id;
end $$;

insert into accounts_dep.vid_oper(id, vid)
select id, left(s_caption, 128) from mnf_operation.operation_type where id not in (7777, 7778) order by id
on conflict (id) do update set vid = excluded.vid;

insert into accounts_dep.oper(id, vid, naimen, i_id, cena)
select id, id_type, coalesce(id_state, 0)::smallint, id_inventory_items, price
  from mnf_operation.operation where id not in (7777, 7778) order by id
on conflict (id) do update set vid = excluded.vid, naimen = excluded.naimen, i_id = excluded.i_id, cena = excluded.cena;

insert into mnf_doc.doc(id, s_number, d_date)
select a.id, a.id::text, a.d_date::date from mnf_app.app_doc a order by a.id
on conflict (id) do update set s_number = excluded.s_number, d_date = excluded.d_date;

grant all on all tables in schema cmn_classifier to zelvar_user;
