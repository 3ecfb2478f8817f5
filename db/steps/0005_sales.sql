-- Schema version 5.
--
-- A made request line marked ("Принять") for a finished-goods receipt belongs
-- to the receipt it was marked in: saving one receipt takes only its own
-- marked lines, never those a colleague marked for another.  0: marked in no
-- receipt (marks made before this version); such a mark is taken over by the
-- next receipt that marks the line.
alter table mnf_app.app_spec add column id_stock_in_mark numeric(15,0) not null default 0;
