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
                                   'stk_stocks', 'stk_purchase', 'accounts_dep', 'adm_history'];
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
-- Empties every table of one schema (the "clear database" action of the
-- client): the plant's administrators only, and only the schemas that action
-- names.  Tables of other schemas that refer to these rows are emptied with them.
create or replace function public.truncate_tables(p_schema text) returns void
language plpgsql as $$
declare
    stmt text;
begin
    if not pg_has_role(session_user, 'zelvar_admin', 'member') then
        raise exception 'Очистить базу может только администратор' using errcode = 'insufficient_privilege';
    end if;
    if p_schema is null or p_schema not in ('mnf_app', 'stk_stocks', 'stk_purchase') then
        raise exception 'Схема % не очищается', coalesce(p_schema, 'null') using errcode = 'invalid_parameter_value';
    end if;
    select 'truncate table ' || string_agg(format('%I.%I', schemaname, tablename), ', ') || ' cascade'
      into stmt
      from pg_tables
     where schemaname = p_schema;
    if stmt is not null then
        execute stmt;
    end if;
end $$;

-- The version gate: the newest build that has connected is the minimum.  A
-- build passes its stamp; a lower stored stamp is raised to it, and the stored
-- row is returned (the program refuses itself when it is newer than its own).
-- Only this function writes the row.  A stamp from the future (a day of slack
-- for the workstations' clocks) is refused: it would lock every copy out.
create or replace function public.version_gate(p_d integer, p_t integer)
returns table(d integer, t integer, delim text)
language plpgsql as $$
#variable_conflict use_column
declare
    today integer := to_char(current_date + 1, 'YYYYMMDD')::integer;
begin
    if p_d is null or p_t is null or p_d > today or p_d < 19000101 or p_t not between 0 and 86399 then
        raise exception 'Неверная отметка сборки программы: % %', p_d, p_t using errcode = 'invalid_parameter_value';
    end if;
    perform 1 from public.ver for update;
    if not found then
        -- Two first programs at once: the second waits here, then finds the row.
        lock table public.ver in share row exclusive mode;
        perform 1 from public.ver for update;
    end if;
    if not found then
        insert into public.ver(d, t, delim) values (p_d, p_t, '.');
    else
        update public.ver
           set d = p_d, t = p_t
         where coalesce(ver.d, 0) < p_d or (coalesce(ver.d, 0) = p_d and coalesce(ver.t, 0) < p_t);
    end if;
    return query select v.d, v.t, v.delim::text from public.ver v limit 1;
end $$;

-- Rights are held by the database.  Every login of the plant is a database
-- account in exactly one group; the groups are members of zelvar_user.  What
-- each group may read, write and call is granted in 99_grants.sql; the program
-- reads the group at login and sets its menus from it.
--   zelvar_admin   everything, clearing the database included
--   zelvar_office  the full office login
--   zelvar_accept  the full office login that also accepts work records
--   zelvar_econom  the economist: reads everything, writes no reference data,
--                  work records or time work
--   zelvar_master  the restricted shop master: requests and stores, accepts
--                  work records; no reference data, timesheets, pay or reports
-- zelvar_owner owns the functions that write under a rule (security definer):
-- no one logs in as it.
do $$
declare
    g text;
begin
    foreach g in array array['zelvar_user', 'zelvar_owner', 'zelvar_admin', 'zelvar_office', 'zelvar_accept',
                             'zelvar_econom', 'zelvar_master'] loop
        if not exists (select 1 from pg_roles where rolname = g) then
            execute format('create role %I nologin', g);
        end if;
    end loop;
    foreach g in array array['zelvar_admin', 'zelvar_office', 'zelvar_accept', 'zelvar_econom', 'zelvar_master'] loop
        if not pg_has_role(g, 'zelvar_user', 'member') then
            execute format('grant zelvar_user to %I', g);
        end if;
    end loop;
    -- Whoever applies the rules hands its functions to zelvar_owner.
    if not (select rolsuper from pg_roles where rolname = current_user)
       and not pg_has_role(current_user, 'zelvar_owner', 'member') then
        execute format('grant zelvar_owner to %I', current_user);
    end if;
end $$;

-- The group a login is in, as the program reads it at login: the strongest of
-- its groups; superusers are administrators; NULL for an account that is no
-- login of the program.
create or replace function public.login_group() returns text
language sql stable as $$
    select case when (select rolsuper from pg_roles where rolname = current_user) then 'admin'
                when pg_has_role('zelvar_admin', 'member') then 'admin'
                when pg_has_role('zelvar_accept', 'member') then 'accept'
                when pg_has_role('zelvar_office', 'member') then 'office'
                when pg_has_role('zelvar_econom', 'member') then 'econom'
                when pg_has_role('zelvar_master', 'member') then 'master'
           end
$$;

-- The group a login gets when none is named: the plant's first logins keep
-- the rights they always had by their names.
create or replace function public.default_group(p_login text) returns text
language sql immutable as $$
    select case when p_login = 'econom' then 'zelvar_econom'
                when p_login in ('kestrova', 'milvena', 'orsanova') then 'zelvar_master'
                when p_login in ('sys', 'talvina') then 'zelvar_accept'
                else 'zelvar_office'
           end
$$;

-- Logins made before the groups (direct members of zelvar_user, in no group)
-- get the group of their name.
do $$
declare
    r record;
begin
    for r in select u.rolname
               from pg_auth_members m
               join pg_roles z on z.oid = m.roleid and z.rolname = 'zelvar_user'
               join pg_roles u on u.oid = m.member
              where u.rolcanlogin
                and not exists (select 1 from pg_auth_members g join pg_roles gr on gr.oid = g.roleid
                                 where g.member = u.oid
                                   and gr.rolname in ('zelvar_admin', 'zelvar_office', 'zelvar_accept',
                                                      'zelvar_econom', 'zelvar_master')) loop
        execute format('grant %I to %I', public.default_group(r.rolname), r.rolname);
    end loop;
end $$;
