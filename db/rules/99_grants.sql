-- What each group of the plant may do: applied last, so it covers every table
-- of the steps and every function of the rules.  A login connecting with its
-- own password by any tool can do no more than the program lets its group.
--
-- Reading: every group reads the plant's tables and views (the schema's
-- version included), except the hours and pay of the timesheets and time
-- work, which the restricted shop masters do not see, and the version gate's
-- row, which only its function reads and writes.  The history of changes is
-- read by the same rights, row by row (95_history.sql), and written by its
-- triggers alone.
-- Writing a table directly: only the tables the program's screens write
-- directly, each by the groups whose menus reach those screens.  Every other
-- write goes through a function that writes under its rule (work records and
-- their acceptance, stock and its log, reservations, the timesheet, the
-- version gate): such functions run as zelvar_owner (security definer, with a
-- fixed search_path), and the groups may only call the ones their menus
-- reach.  No group owns, truncates or alters anything, except the
-- administrator's "clear database".
do $$
declare
    plant constant text[] := array['public', 'cmn_department', 'hrms_staffpos', 'adm_role', 'adm_user',
                                   'cmn_contractor', 'cmn_inventory_items', 'cmn_msm', 'cmn_gds_and_srv',
                                   'cmn_classifier', 'mnf_operation', 'mnf_proc_tech', 'mnf_app', 'mnf_doc',
                                   'stk_stocks', 'stk_purchase', 'accounts_dep', 'adm_history'];
    everyone constant text[] := array['zelvar_admin', 'zelvar_office', 'zelvar_accept', 'zelvar_econom',
                                      'zelvar_master'];
    -- "Справочники": reference data.
    ref_writers constant text[] := array['zelvar_admin', 'zelvar_office', 'zelvar_accept'];
    -- Requests, stores, shipments, supply, current production: every menu has them.
    ops_writers constant text[] := everyone;
    -- Adding, changing and deleting work records and time work in the journal.
    work_writers constant text[] := array['zelvar_admin', 'zelvar_office', 'zelvar_accept'];
    -- Accepting work records.
    acceptors constant text[] := array['zelvar_admin', 'zelvar_accept', 'zelvar_master'];
    -- Timesheets, time work and the pay reports.
    pay_readers constant text[] := array['zelvar_admin', 'zelvar_office', 'zelvar_accept', 'zelvar_econom'];
    admins constant text[] := array['zelvar_admin'];

    -- Tables the screens write directly, by who may.
    ref_tables constant text[] := array['adm_role.roles', 'cmn_contractor.jur_person', 'cmn_contractor.person',
        'cmn_department.department', 'cmn_inventory_items.inventory_items', 'cmn_inventory_items.nomenclature',
        'cmn_inventory_items.ii_type', 'cmn_msm.msm', 'hrms_staffpos.staffpos', 'mnf_operation.operation',
        'mnf_operation.operation_type', 'mnf_operation.operation_state', 'mnf_proc_tech.proc_tech'];
    ops_tables constant text[] := array['mnf_app.app_doc', 'mnf_app.app_spec', 'stk_stocks.stock_in',
        'stk_stocks.spec_in', 'stk_stocks.stock_out', 'stk_purchase.purchase_doc', 'stk_purchase.purchase_spec'];
    work_tables constant text[] := array['accounts_dep.person_temp'];
    -- Tables only pay readers see.
    pay_tables constant text[] := array['accounts_dep.h_tabel', 'accounts_dep.fatigue'];
    -- What "clear database" empties by name.
    cleared_tables constant text[] := array['mnf_proc_tech.tp_operation', 'accounts_dep.smena',
        'accounts_dep.h_tabel', 'accounts_dep.person_temp'];

    s text;
    g text;
    t text;
    r record;
    who text[];
    seq text;
begin
    -- Start from nothing: the rights below are all there is.
    foreach s in array plant loop
        execute format('revoke all on all tables in schema %I from public, zelvar_user, %s', s,
                       (select string_agg(quote_ident(x), ', ') from unnest(everyone) x));
        execute format('revoke all on all sequences in schema %I from public, zelvar_user, %s', s,
                       (select string_agg(quote_ident(x), ', ') from unnest(everyone) x));
        execute format('revoke all on all functions in schema %I from public, zelvar_user, %s', s,
                       (select string_agg(quote_ident(x), ', ') from unnest(everyone) x));
        execute format('grant usage on schema %I to zelvar_user, zelvar_owner', s);
        execute format('grant create on schema %I to zelvar_owner', s);
        execute format('grant all on all tables in schema %I to zelvar_owner', s);
        execute format('grant all on all sequences in schema %I to zelvar_owner', s);
        execute format('grant execute on all functions in schema %I to zelvar_owner', s);
    end loop;
    execute format('grant connect, temporary on database %I to zelvar_owner', current_database());

    -- Reading.  A partition is read through its parent only (whose row
    -- security then holds).
    for r in select c.oid::regclass::text as t
               from pg_class c join pg_namespace n on n.oid = c.relnamespace
              where c.relkind in ('r', 'p', 'v') and n.nspname = any(plant) and not c.relispartition loop
        if r.t = any(pay_tables) then
            foreach g in array pay_readers loop
                execute format('grant select on %s to %I', r.t, g);
            end loop;
        elsif r.t not in ('ver', 'public.ver') then
            execute format('grant select on %s to zelvar_user', r.t);
        end if;
    end loop;

    -- Direct writes.
    foreach t in array ref_tables || ops_tables || work_tables loop
        who := case when t = any(ref_tables) then ref_writers when t = any(ops_tables) then ops_writers
                    else work_writers end;
        foreach g in array who loop
            execute format('grant insert, update, delete on %s to %I', t, g);
            for seq in select pg_get_serial_sequence(t, a.attname)
                         from pg_attribute a
                        where a.attrelid = t::regclass and a.attnum > 0 and not a.attisdropped
                          and pg_get_serial_sequence(t, a.attname) is not null loop
                execute format('grant usage, select on sequence %s to %I', seq, g);
            end loop;
        end loop;
    end loop;
    foreach t in array cleared_tables loop
        execute format('grant truncate on %s to zelvar_admin', t);
    end loop;
    -- The history: every group reads it through its row security
    -- (95_history.sql); its triggers only add rows, and no one else writes,
    -- changes, deletes or empties it.
    revoke all on all tables in schema adm_history from zelvar_owner;
    grant insert on adm_history.changes to zelvar_owner;

    -- Functions: a function that writes (volatile) or fires as a trigger runs
    -- as zelvar_owner with a search_path no caller can change; reading
    -- functions run as their caller, with the caller's rights.
    for r in select p.oid::regprocedure as f, n.nspname as sch, p.proname as name, p.provolatile as vol,
                    p.prorettype = 'trigger'::regtype as trg
               from pg_proc p join pg_namespace n on n.oid = p.pronamespace
              where n.nspname = any(plant) and p.prokind = 'f'
                and not exists (select 1 from pg_depend d where d.objid = p.oid and d.deptype = 'e') loop
        if r.vol = 'v' or r.trg then
            execute format('alter function %s security definer set search_path = pg_catalog, public, pg_temp', r.f);
            execute format('alter function %s owner to zelvar_owner', r.f);
        end if;
        if r.trg then
            continue;
        end if;
        who := case
            when r.vol <> 'v' and r.name not in ('check_invariants') then array['zelvar_user']
            when r.sch = 'public' and r.name in ('version_gate') then array['zelvar_user']
            when r.sch = 'public' and r.name in ('truncate_tables', 'check_invariants') then admins
            when r.sch = 'accounts_dep' and r.name = 'smena__accept_row_hwo' then acceptors
            when r.sch = 'accounts_dep' and r.name = 'rewrite_time_work_hours' then admins
            when r.sch = 'accounts_dep' and r.name in ('rebuild_begin', 'rebuild_day', 'rebuild_end',
                                                       'rebuild_month') then pay_readers
            when r.sch = 'accounts_dep' then work_writers
            when r.sch = 'mnf_app' and r.name = 'clear_works' then work_writers
            when r.sch in ('mnf_app', 'mnf_doc', 'stk_stocks', 'stk_purchase') then ops_writers
            when r.sch in ('cmn_department', 'hrms_staffpos', 'adm_role', 'cmn_contractor', 'cmn_inventory_items',
                           'cmn_msm', 'cmn_gds_and_srv', 'cmn_classifier', 'mnf_operation', 'mnf_proc_tech')
                then ref_writers
            else admins
        end;
        foreach g in array who loop
            execute format('grant execute on function %s to %I', r.f, g);
        end loop;
    end loop;
end $$;
