-- Schema version 4.
--
-- Functions, views, triggers and grants moved out of the numbered steps into
-- db/rules, which every install and upgrade applies again; the database keeps
-- the digest of the rules it holds, so an upgrade knows when they changed.
alter table public.schema_version add column rules_digest text;
