-- Server routines shared by several areas, delete guards and access rights.

-- Empties every table of one schema (the "clear database" action of the client).
-- Tables of other schemas that refer to these rows are emptied with them.
create function public.truncate_tables(p_schema text) returns void
language plpgsql as $$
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

-- Delete guards: a reference row that other rows still use cannot be deleted.
create trigger department_in_use before delete on cmn_department.department
    for each row execute function public.refuse_delete_if_used(
        'cmn_department.department', 'id_parent',
        'hrms_staffpos.staffpos', 'id_department',
        'cmn_contractor.person', 'id_department',
        'cmn_inventory_items.nomenclature', 'id_department',
        'stk_stocks.stock', 'id_stock',
        'stk_stocks.stock_in', 'id_department');

create trigger staffpos_in_use before delete on hrms_staffpos.staffpos
    for each row execute function public.refuse_delete_if_used(
        'cmn_contractor.person', 'id_staffpos');

create trigger roles_in_use before delete on adm_role.roles
    for each row execute function public.refuse_delete_if_used(
        'cmn_contractor.person', 'id_role');

create trigger person_in_use before delete on cmn_contractor.person
    for each row execute function public.refuse_delete_if_used(
        'adm_user.users', 'id_person',
        'mnf_app.app_doc', 'id_person',
        'accounts_dep.smena', 'w_id',
        'stk_purchase.purchase_doc', 'id_person',
        'stk_stocks.stock_out', 'id_person');

create trigger jur_person_in_use before delete on cmn_contractor.jur_person
    for each row execute function public.refuse_delete_if_used(
        'mnf_app.app_doc', 'id_jur_person',
        'stk_purchase.purchase_doc', 'id_jur_person',
        'stk_stocks.stock_out', 'id_jur_pers');

create trigger nomenclature_in_use before delete on cmn_inventory_items.nomenclature
    for each row execute function public.refuse_delete_if_used(
        'cmn_inventory_items.inventory_items', 'id_nom');

create trigger ii_type_in_use before delete on cmn_inventory_items.ii_type
    for each row execute function public.refuse_delete_if_used(
        'cmn_inventory_items.inventory_items', 'id_type');

create trigger msm_in_use before delete on cmn_msm.msm
    for each row execute function public.refuse_delete_if_used(
        'cmn_inventory_items.inventory_items', 'id_msm');

create trigger inventory_items_in_use before delete on cmn_inventory_items.inventory_items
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

create trigger operation_type_in_use before delete on mnf_operation.operation_type
    for each row execute function public.refuse_delete_if_used(
        'mnf_operation.operation', 'id_type');

create trigger proc_tech_in_use before delete on mnf_proc_tech.proc_tech
    for each row execute function public.refuse_delete_if_used(
        'mnf_proc_tech.tp_operation', 'tp_id');

create trigger operation_in_use before delete on mnf_operation.operation
    for each row execute function public.refuse_delete_if_used(
        'mnf_proc_tech.tp_operation', 'operation_id',
        'accounts_dep.smena', 'o_id');

-- Every login of the plant is a database account and a member of zelvar_user.
do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'zelvar_user') then
        create role zelvar_user nologin;
    end if;
end $$;

do $$
declare
    s text;
begin
    foreach s in array array['public', 'cmn_department', 'hrms_staffpos', 'adm_role', 'adm_user',
                             'cmn_contractor', 'cmn_inventory_items', 'cmn_msm', 'cmn_gds_and_srv',
                             'cmn_classifier', 'mnf_operation', 'mnf_proc_tech', 'mnf_app', 'mnf_doc',
                             'stk_stocks', 'stk_purchase', 'accounts_dep'] loop
        execute format('grant usage on schema %I to zelvar_user', s);
        execute format('grant all on all tables in schema %I to zelvar_user', s);
        execute format('grant all on all sequences in schema %I to zelvar_user', s);
        execute format('grant execute on all functions in schema %I to zelvar_user', s);
    end loop;
end $$;

-- A department cannot hang below itself: its new parent may be neither the
-- department itself nor any department below it.
create function cmn_department.refuse_parent_cycle() returns trigger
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
create trigger department_parent_cycle before insert or update of id_parent on cmn_department.department
    for each row execute function cmn_department.refuse_parent_cycle();
