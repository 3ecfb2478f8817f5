-- The rules of the plant's database: functions, views, triggers and grants.
--
-- The files of db/rules are applied in name order after the numbered steps
-- of db/steps, on every install and on every upgrade, in the same
-- transaction as the steps.  Each is written with "create or replace", and
-- this one first drops every function, view and trigger of the plant's
-- schemas, so the database holds exactly what the files say: a rule removed
-- from the files is gone from the database too.  The database records a
-- digest of the files (public.schema_version.rules_digest); scripts/server.sh
-- applies them again when the digest differs.  Tables, keys, indexes and
-- data changes are never made here: they are numbered steps.
--
-- ONE LOCK ORDER for the whole database.  Every function that locks more than
-- one kind of row takes them in this order, and never goes back up it:
--
--    1. the document the user acts on: receipt order (stk_stocks.stock_in),
--       shipment or issue document (stk_stocks.stock_out)
--    2. production request header (mnf_app.app_doc)
--    3. its request lines (mnf_app.app_spec), by id
--    4. shipping ledger rows (mnf_app.app_spec_ship)
--    5. document lines (stk_stocks.spec_in, stk_stocks.spec_out), by id
--    6. work records (accounts_dep.smena) by id, then route operations
--       (mnf_proc_tech.tp_operation) by id; time-work records
--       (accounts_dep.fatigue)
--    7. purchase request (stk_purchase.purchase_doc), then its lines
--       (stk_purchase.purchase_spec), by id
--    8. items (cmn_inventory_items.inventory_items), by id
--    9. stock rows (stk_stocks.stock), by id
--   10. timesheet rows (accounts_dep.h_tabel)
--
-- A function may skip levels; when it needs a row above one it holds, it
-- reads that row's key without a lock, releases nothing, and takes the rows
-- from the top again (or refuses).  Guards are checked on the locked rows.

-- Everything below is made anew.
set local check_function_bodies = off;
do $$
declare
    r record;
    plant constant text[] := array['public', 'cmn_department', 'hrms_staffpos', 'adm_role', 'adm_user',
                                   'cmn_contractor', 'cmn_inventory_items', 'cmn_msm', 'cmn_gds_and_srv',
                                   'cmn_classifier', 'mnf_operation', 'mnf_proc_tech', 'mnf_app', 'mnf_doc',
                                   'stk_stocks', 'stk_purchase', 'accounts_dep'];
begin
    for r in select t.tgname, c.oid::regclass as tbl
               from pg_trigger t join pg_class c on c.oid = t.tgrelid join pg_namespace n on n.oid = c.relnamespace
              where not t.tgisinternal and n.nspname = any(plant) loop
        execute format('drop trigger %I on %s', r.tgname, r.tbl);
    end loop;
    for r in select format('%I.%I', n.nspname, c.relname) as v
               from pg_class c join pg_namespace n on n.oid = c.relnamespace
              where c.relkind = 'v' and n.nspname = any(plant)
                and not exists (select 1 from pg_depend d where d.objid = c.oid and d.deptype = 'e') loop
        -- A view another view stands on may be gone already with it.
        execute format('drop view if exists %s cascade', r.v);
    end loop;
    -- Without cascade: a function that a table's default, check or index
    -- uses stops the upgrade rather than losing the table's rule.
    for r in select p.oid::regprocedure as f
               from pg_proc p join pg_namespace n on n.oid = p.pronamespace
              where n.nspname = any(plant) and p.prokind in ('f', 'p')
                and not exists (select 1 from pg_depend d where d.objid = p.oid and d.deptype = 'e') loop
        execute format('drop function %s', r.f);
    end loop;
end $$;

-- Refuses the delete of a row that another table still refers to.
-- Arguments come in pairs: referring table, referring column.  References
-- are plain integers where 0 means "none", so real foreign keys cannot be
-- used for them; this keeps deletes from leaving orphans all the same.
create or replace function public.refuse_delete_if_used() returns trigger
language plpgsql as $$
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
end $$;
-- Empties every table of one schema (the "clear database" action of the client).
-- Tables of other schemas that refer to these rows are emptied with them.
create or replace function public.truncate_tables(p_schema text) returns void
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
-- Every login of the plant is a database account and a member of zelvar_user.
do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'zelvar_user') then
        create role zelvar_user nologin;
    end if;
end $$;
