-- Schema version 6: the rights are held by the database.
--
-- The group roles, the owner of the rule-bound functions, their grants and the
-- version gate's function are rules (db/rules/00_common.sql and
-- 99_grants.sql), made on every install and upgrade; this step marks the
-- schema whose programs read the login's group and pass the version gate
-- through public.version_gate, so that an older program is refused by it and a
-- newer one waits for the upgrade.  Logins made before the groups get the
-- group of their name when the rules are applied.
select 1;
