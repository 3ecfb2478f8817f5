-- stock_of_material
-- The stock of the line's material over every warehouse, reserves included.
case (select sum(s.count) as sum_cnt from stk_stocks.stock s where s.id_ii = as2.id_gds) isnull when true then
    0 else (select sum(s.count) as sum_cnt from stk_stocks.stock s where s.id_ii = as2.id_gds) end

-- gds_needed
-- %1: the stock of the line's material (stock_of_material)
select sum(as2.cnt*ii.massa) as all_gds_need, %1 as gds_stk, sum(as2.cnt*ii.massa) - (%1) as gds_need,
    ii2.marka, as2.id_gds
from mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii, cmn_inventory_items.inventory_items ii2
where ii.id=as2.id_ii and ii2.id=as2.id_gds and ii2.id_type = 0 and as2.accept=false
group by ii2.marka, as2.id_gds
