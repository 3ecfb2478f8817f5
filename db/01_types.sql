-- Domain types and schemas of the plant database.
-- Loaded into a fresh database by scripts/db.sh; every file of db/ runs in name order.

create schema if not exists cmn_department;
create schema if not exists hrms_staffpos;
create schema if not exists adm_role;
create schema if not exists adm_user;
create schema if not exists cmn_contractor;
create schema if not exists cmn_inventory_items;
create schema if not exists cmn_msm;
create schema if not exists cmn_gds_and_srv;
create schema if not exists cmn_classifier;
create schema if not exists mnf_operation;
create schema if not exists mnf_proc_tech;
create schema if not exists mnf_app;
create schema if not exists mnf_doc;
create schema if not exists stk_stocks;
create schema if not exists stk_purchase;
create schema if not exists accounts_dep;

-- The client casts to these by their bare names ("now()::t_date", "1::t_boolean",
-- "...::t_money"), so they live in public, which is on every search path.
create domain public.t_money    as numeric(15,4);
create domain public.t_id       as integer;
create domain public.t_integer  as integer;
create domain public.t_boolean  as boolean;
create domain public.t_date     as date;
create domain public.t_datetime as timestamp(0) without time zone;

-- Version of the newest client build that has connected, and the decimal
-- delimiter the client must use in numeric literals.
create table public.ver (
    d     integer,
    t     integer,
    delim varchar(255) not null default '.'
);

-- Refuses the delete of a row that another table still refers to.
-- Arguments come in pairs: referring table, referring column.  References
-- are plain integers where 0 means "none", so real foreign keys cannot be
-- used for them; this keeps deletes from leaving orphans all the same.
create function public.refuse_delete_if_used() returns trigger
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
