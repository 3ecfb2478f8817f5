-- Schema version 2.
--
-- The schema keeps its version from here on: scripts/server.sh applies the
-- numbered steps of db/steps a database lacks, and the program refuses a
-- database of another version than its own.  The first release kept none and
-- is version 1.
create table public.schema_version (
    version integer not null
);
insert into public.schema_version(version) values (1);
