-- Reference data: organisation, counterparties, items, operations, and the
-- older directories that follow them.  Locks: the one order of 00_common.sql.

-- Possible parents of a department: every department, plus the row 0 that
-- stands for "no parent" so top-level departments are listed too.
create or replace view cmn_department.v_department as
    select 0 as id, ''::varchar(254) as s_caption
    union all
    select id, s_caption from cmn_department.department;
-- Delete guards: a reference row that other rows still use cannot be deleted.
create or replace trigger department_in_use before delete on cmn_department.department
    for each row execute function public.refuse_delete_if_used(
        'cmn_department.department', 'id_parent',
        'hrms_staffpos.staffpos', 'id_department',
        'cmn_contractor.person', 'id_department',
        'cmn_inventory_items.nomenclature', 'id_department',
        'stk_stocks.stock', 'id_stock',
        'stk_stocks.stock_in', 'id_department');
create or replace trigger staffpos_in_use before delete on hrms_staffpos.staffpos
    for each row execute function public.refuse_delete_if_used(
        'cmn_contractor.person', 'id_staffpos');
create or replace trigger roles_in_use before delete on adm_role.roles
    for each row execute function public.refuse_delete_if_used(
        'cmn_contractor.person', 'id_role');
create or replace trigger person_in_use before delete on cmn_contractor.person
    for each row execute function public.refuse_delete_if_used(
        'adm_user.users', 'id_person',
        'mnf_app.app_doc', 'id_person',
        'accounts_dep.smena', 'w_id',
        'stk_purchase.purchase_doc', 'id_person',
        'stk_stocks.stock_out', 'id_person');
create or replace trigger jur_person_in_use before delete on cmn_contractor.jur_person
    for each row execute function public.refuse_delete_if_used(
        'mnf_app.app_doc', 'id_jur_person',
        'stk_purchase.purchase_doc', 'id_jur_person',
        'stk_stocks.stock_out', 'id_jur_pers');
create or replace trigger nomenclature_in_use before delete on cmn_inventory_items.nomenclature
    for each row execute function public.refuse_delete_if_used(
        'cmn_inventory_items.inventory_items', 'id_nom');
create or replace trigger ii_type_in_use before delete on cmn_inventory_items.ii_type
    for each row execute function public.refuse_delete_if_used(
        'cmn_inventory_items.inventory_items', 'id_type');
create or replace trigger msm_in_use before delete on cmn_msm.msm
    for each row execute function public.refuse_delete_if_used(
        'cmn_inventory_items.inventory_items', 'id_msm');
create or replace trigger inventory_items_in_use before delete on cmn_inventory_items.inventory_items
    for each row execute function public.refuse_delete_if_used(
        'mnf_proc_tech.proc_tech', 'id_inventory_items',
        'mnf_proc_tech.proc_tech', 'id_gds',
        'mnf_operation.operation', 'id_inventory_items',
        'mnf_app.app_spec', 'id_ii',
        'mnf_app.app_spec', 'id_ral',
        'stk_stocks.stock', 'id_ii',
        'stk_stocks.spec_in', 'id_gds',
        'stk_stocks.spec_out', 'id_gds',
        'stk_purchase.purchase_spec', 'id_gds');
create or replace trigger operation_type_in_use before delete on mnf_operation.operation_type
    for each row execute function public.refuse_delete_if_used(
        'mnf_operation.operation', 'id_type');
create or replace trigger proc_tech_in_use before delete on mnf_proc_tech.proc_tech
    for each row execute function public.refuse_delete_if_used(
        'mnf_proc_tech.tp_operation', 'tp_id');
create or replace trigger operation_in_use before delete on mnf_operation.operation
    for each row execute function public.refuse_delete_if_used(
        'mnf_proc_tech.tp_operation', 'operation_id',
        'accounts_dep.smena', 'o_id');
-- A department cannot hang below itself: its new parent may be neither the
-- department itself nor any department below it.
create or replace function cmn_department.refuse_parent_cycle() returns trigger
language plpgsql as $$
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
create or replace trigger department_parent_cycle before insert or update of id_parent on cmn_department.department
    for each row execute function cmn_department.refuse_parent_cycle();
-- What the older reports call an item's "nom": the kind's short code, or its
-- name when the kind has none (the kind's screen writes only the name).
create or replace function accounts_dep.nom_of(p_id_nom integer)
returns varchar(254) language sql stable as $$
    select coalesce((select coalesce(nullif(trim(n.nom), ''), n.s_caption)
                       from cmn_inventory_items.nomenclature n where n.id = p_id_nom), '')::varchar(254);
$$;
-- ---------------------------------------------------------------- persons

create or replace function accounts_dep.person_follow() returns trigger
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
create or replace trigger person_old_relation after insert or update of id, s_caption or delete on cmn_contractor.person
    for each row execute function accounts_dep.person_follow();
-- ---------------------------------------------------------------- items

create or replace function accounts_dep.put_item(p_id integer, p_marka varchar, p_id_nom integer, p_massa numeric)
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
create or replace function accounts_dep.item_follow() returns trigger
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
create or replace trigger item_old_relation after insert or update of id, marka, id_nom, massa or delete
    on cmn_inventory_items.inventory_items
    for each row execute function accounts_dep.item_follow();
-- A kind is a class of level 2; renaming it renames the class and the
-- "nom" of its items.
create or replace function accounts_dep.nomenclature_follow() returns trigger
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
create or replace trigger nomenclature_old_relation after insert or update of s_caption, nom or delete
    on cmn_inventory_items.nomenclature
    for each row execute function accounts_dep.nomenclature_follow();
-- ---------------------------------------------------------------- operations

-- Ids 7777 and 7778 belong to the kinds of time work: a new kind of work or
-- operation that would get one of them takes the next value instead.
create or replace function mnf_operation.skip_time_work_ids() returns trigger
language plpgsql as $$
begin
    while new.id in (7777, 7778) loop
        new.id := nextval(pg_get_serial_sequence(format('%I.%I', tg_table_schema, tg_table_name), 'id'));
    end loop;
    return new;
end $$;
create or replace trigger operation_type_skip_ids before insert on mnf_operation.operation_type
    for each row execute function mnf_operation.skip_time_work_ids();
create or replace trigger operation_skip_ids before insert on mnf_operation.operation
    for each row execute function mnf_operation.skip_time_work_ids();
create or replace function accounts_dep.operation_type_follow() returns trigger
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
create or replace trigger operation_type_old_relation after insert or update of id, s_caption or delete
    on mnf_operation.operation_type
    for each row execute function accounts_dep.operation_type_follow();
-- An operation: its kind of work, what it yields (0 the finished product,
-- 1 a blank), its item and its piece rate.
create or replace function accounts_dep.operation_follow() returns trigger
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
create or replace trigger operation_old_relation after insert or update of id, id_type, id_state, id_inventory_items, price or delete
    on mnf_operation.operation
    for each row execute function accounts_dep.operation_follow();
