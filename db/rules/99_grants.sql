-- What every login of the plant may use: applied last, so it covers every table
-- of the steps and every function of the rules.  Views and the schema's
-- version are granted for reading where they are made.
do $$
declare
    plant constant text[] := array['public', 'cmn_department', 'hrms_staffpos', 'adm_role', 'adm_user',
                                   'cmn_contractor', 'cmn_inventory_items', 'cmn_msm', 'cmn_gds_and_srv',
                                   'cmn_classifier', 'mnf_operation', 'mnf_proc_tech', 'mnf_app', 'mnf_doc',
                                   'stk_stocks', 'stk_purchase', 'accounts_dep'];
    s text;
    r record;
begin
    foreach s in array plant loop
        execute format('grant usage on schema %I to zelvar_user', s);
        execute format('grant all on all sequences in schema %I to zelvar_user', s);
        execute format('grant execute on all functions in schema %I to zelvar_user', s);
    end loop;
    for r in select c.oid::regclass as t
               from pg_class c join pg_namespace n on n.oid = c.relnamespace
              where c.relkind in ('r', 'p') and n.nspname = any(plant)
                and c.oid <> 'public.schema_version'::regclass loop
        execute format('grant all on table %s to zelvar_user', r.t);
    end loop;
end $$;
grant select on public.schema_version to zelvar_user;
