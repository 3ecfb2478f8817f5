-- Schema version 3: read paths of the lists at the plant's volume.
--
-- Many columns that refer to a row by its id are numeric(15,0) while the ids
-- are integers, so a join such as "ii.id = so.id_gds" compares
-- "ii.id::numeric": the primary key cannot serve it, and a list of twenty
-- lines reads all fifty thousand items (or every purchase line, once per
-- line).  These indexes on the ids as numeric let such joins look the row up
-- by its key.
create index inventory_items_id_numeric_idx on cmn_inventory_items.inventory_items ((id::numeric));
create index person_id_numeric_idx on cmn_contractor.person ((id::numeric));
create index app_spec_id_numeric_idx on mnf_app.app_spec ((id::numeric));
create index purchase_spec_id_numeric_idx on stk_purchase.purchase_spec ((id::numeric));

-- The month's hours and earnings per worker (the summary timesheets) are read
-- from the worker index alone.
drop index accounts_dep.smena_worker_idx;
create index smena_worker_idx on accounts_dep.smena(w_id, data) include (time, kol_vo, brak, cena);
