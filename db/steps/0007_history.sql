-- Schema version 7: the history of every change.
--
-- Each write to the plant's tables leaves a row here, written by the
-- triggers of db/rules/95_history.sql in the same transaction as the write:
-- the table and the record's id, what was done (I added, U changed, D
-- deleted, T the table emptied), the fields that changed with their old and
-- new values (the whole row for an addition or a deletion), the login, the
-- time of the transaction and the user action the program named for it
-- (empty for scripts and psql).  Who reads which rows and that no one
-- changes them are rules too (95_history.sql, 99_grants.sql).
--
-- The rows are kept in one partition per year, so that an old year can be
-- dropped whole and a year's rows stay together; the years from the one
-- before this step through fifteen after it are made here, and a default
-- partition takes any row outside them, so that nothing ever waits for a
-- partition to be made.  One record's history is found by its table and id
-- in each year's index; a period of the journal by the time.
create schema if not exists adm_history;

create table adm_history.changes (
    id         bigint generated always as identity,
    changed_at timestamptz not null default now(),
    table_name text not null,
    rec_id     bigint,
    op         char(1) not null check (op in ('I', 'U', 'D', 'T')),
    old_values jsonb,
    new_values jsonb,
    login      text not null default session_user,
    action     text not null default ''
) partition by range (changed_at);

do $$
declare
    first_year constant integer := extract(year from now())::integer - 1;
    y integer;
begin
    for y in first_year .. first_year + 16 loop
        execute format('create table adm_history.%I partition of adm_history.changes for values from (%L) to (%L)',
                       'changes_' || y, make_date(y, 1, 1), make_date(y + 1, 1, 1));
    end loop;
end $$;
create table adm_history.changes_other partition of adm_history.changes default;

create index changes_record_idx on adm_history.changes (table_name, rec_id);
create index changes_time_idx on adm_history.changes (changed_at);
