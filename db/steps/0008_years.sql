-- Schema version 8: read paths that stay as fast after ten years as after one.
--
-- After a few years nearly every request line is shipped and every purchase
-- line done, and the lists of what is still in work read them all to find
-- the few that are not.  These partial indexes hold only the rows still in
-- work, so such a list reads as many rows in its tenth year as in its first:
--   request lines with something still to make (cnt - done above 0): the
--   shop's list of request lines;
--   request lines not yet shipped (state below 5): the current production
--   list and the shipping lists of made lines;
--   request lines not yet taken into work (accept false): the material
--   needs of the supply engineer;
--   purchase lines not yet done (state below 2): the purchase lines offered
--   to a receipt order.
create index app_spec_to_make_idx on mnf_app.app_spec (id) where cnt - done > 0;
create index app_spec_unshipped_idx on mnf_app.app_spec (state) where state < 5;
create index app_spec_unaccepted_idx on mnf_app.app_spec (id_gds) where not accept;
create index purchase_spec_open_idx on stk_purchase.purchase_spec (state) where state < 2;

-- A purchase line opened by a request line names it; most name none (0).
-- With only a few values seen, the planner took "is this request line being
-- bought?" (asked for every line a list shows) for a question most rows
-- answer, and read every purchase line of the years for each request line
-- instead of looking it up in purchase_spec_app_spec_idx.  The column holds
-- about as many values as there are purchase lines opened by requests; its
-- common value 0 keeps its own share in the statistics.
alter table stk_purchase.purchase_spec alter column id_app_spec set (n_distinct = -0.5);
analyze stk_purchase.purchase_spec;
