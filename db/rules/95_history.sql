-- The history of every change to the plant's tables (adm_history.changes,
-- made by db/steps/0007_history.sql).
--
-- An AFTER trigger on each table below writes one row per row added,
-- changed or deleted, in the same transaction as the change: an action
-- rolled back leaves nothing, and no way of writing around the program
-- (psql, another tool, a server function) passes by it.  Emptying a table
-- (TRUNCATE, the administrator's "clear database") is one row of its own.
-- The action is the name the program sets for its transaction in the
-- setting zelvar.action (empty for scripts and psql); the login is the
-- session's, whatever function the change ran in.
--
-- Left out, and why:
--   accounts_dep.h_tabel           the hour timesheet: every cell is computed from the
--                                  work records and time work (check_invariants holds
--                                  them equal), and nothing writes a cell by hand
--   stk_stocks.stk_move            the movement log: each row is itself the record of a
--                                  change of a stock row (which has its history), with
--                                  its login and time, and is never changed
--   accounts_dep.person_temp       the brigade list of a work record before it is
--                                  divided: a scratch list the division empties; the
--                                  records it makes have their history
--   accounts_dep.person, inventory_items, izdel, vid_oper, oper, cmn_classifier.item,
--   mnf_doc.doc                    copies of the reference tables kept by their triggers
--   public.ver, public.schema_version   the version gate and the schema's version
--
-- Locks: none beyond the row written (the one lock order of 00_common.sql
-- is not touched).

-- The trigger functions run as zelvar_owner with a fixed search_path, as
-- every trigger function (99_grants.sql); zelvar_owner may only add rows to
-- the history.  The action's name is the setting zelvar.action of the
-- transaction.

-- A table emptied.
create or replace function adm_history.keep_emptied() returns trigger
language plpgsql as $$
begin
    insert into adm_history.changes(table_name, op, action)
    values (tg_table_schema || '.' || tg_table_name, 'T',
            left(coalesce(current_setting('zelvar.action', true), ''), 200));
    return null;
end $$;

-- A row added, changed or deleted: one function per table, written here from
-- the table's columns, so that a change compares its columns one by one
-- (several times faster than comparing the rows as a whole) and keeps only
-- those that changed with their old and new values; a change that changed
-- nothing leaves nothing.  An addition or a deletion keeps the whole row.
-- Made again on every install and upgrade, so a column a step adds is
-- compared from then on.
do $do$
declare
    t text;
    fn text;
    compare text;
begin
    foreach t in array array[
        'cmn_department.department', 'hrms_staffpos.staffpos', 'adm_role.roles', 'adm_user.users',
        'cmn_contractor.person', 'cmn_contractor.jur_person',
        'cmn_inventory_items.nomenclature', 'cmn_inventory_items.ii_type', 'cmn_inventory_items.inventory_items',
        'cmn_msm.msm', 'cmn_gds_and_srv.gds_attr',
        'mnf_operation.operation_type', 'mnf_operation.operation_state', 'mnf_operation.operation',
        'mnf_proc_tech.proc_tech', 'mnf_proc_tech.tp_operation',
        'mnf_app.app_doc', 'mnf_app.app_spec', 'mnf_app.app_spec_ship',
        'stk_stocks.stock', 'stk_stocks.stock_in', 'stk_stocks.spec_in', 'stk_stocks.stock_out',
        'stk_stocks.spec_out',
        'stk_purchase.purchase_doc', 'stk_purchase.purchase_spec',
        'accounts_dep.smena', 'accounts_dep.smena_gds_use', 'accounts_dep.smena_write_off',
        'accounts_dep.fatigue', 'accounts_dep.norm'] loop
        fn := format('adm_history.%I', 'keep_' || replace(t, '.', '_'));
        select string_agg(format('
        if new.%1$I is distinct from old.%1$I then
            was := was || jsonb_build_object(%1$L, old.%1$I);
            now_is := now_is || jsonb_build_object(%1$L, new.%1$I);
        end if;', a.attname), '' order by a.attnum)
          into compare
          from pg_attribute a
         where a.attrelid = t::regclass and a.attnum > 0 and not a.attisdropped;
        execute format($f$
create or replace function %1$s() returns trigger
language plpgsql as $body$
declare
    action constant text := left(coalesce(current_setting('zelvar.action', true), ''), 200);
    was    jsonb := '{}';
    now_is jsonb := '{}';
begin
    if tg_op = 'INSERT' then
        insert into adm_history.changes(table_name, rec_id, op, new_values, action)
        values (%2$L, new.id, 'I', to_jsonb(new), action);
    elsif tg_op = 'DELETE' then
        insert into adm_history.changes(table_name, rec_id, op, old_values, action)
        values (%2$L, old.id, 'D', to_jsonb(old), action);
    else%3$s
        if was <> '{}' then
            insert into adm_history.changes(table_name, rec_id, op, old_values, new_values, action)
            values (%2$L, new.id, 'U', was, now_is, action);
        end if;
    end if;
    return null;
end $body$
$f$, fn, t, compare);
        execute format('create trigger zz_history after insert or update or delete on %s '
                       'for each row execute function %s()', t, fn);
        execute format('create trigger zz_history_emptied after truncate on %s '
                       'for each statement execute function adm_history.keep_emptied()', t);
    end loop;
end $do$;

-- One record's history, oldest first, as far as the login may read it (the
-- function runs with the caller's rights, so the policy below holds).  A
-- function, so that a session plans the look-up over the years once rather
-- than at every opening of "История".
create or replace function adm_history.record_changes(p_table text, p_id bigint)
returns table(changed_at timestamptz, login text, action text, op char(1), old_values jsonb, new_values jsonb)
language plpgsql stable as $$
begin
    return query
        select h.changed_at, h.login, h.action, h.op, h.old_values, h.new_values
          from adm_history.changes h
         where h.table_name = p_table and h.rec_id = p_id
         order by h.changed_at, h.id;
end $$;

-- Reading follows the rights: a login reads the history of the tables it may
-- read (the restricted masters, who do not read the timesheets and time work,
-- do not read their history either); the administrators and the economists
-- read all of it.  No one changes or deletes a row: there is no policy for
-- it, and 99_grants.sql grants none of it.
alter table adm_history.changes enable row level security;
drop policy if exists history_read on adm_history.changes;
create policy history_read on adm_history.changes for select to zelvar_user
    using (pg_has_role('zelvar_admin', 'member') or pg_has_role('zelvar_econom', 'member')
           or coalesce(has_table_privilege(to_regclass(table_name), 'select'), false));
drop policy if exists history_written on adm_history.changes;
create policy history_written on adm_history.changes for insert to zelvar_owner with check (true);
