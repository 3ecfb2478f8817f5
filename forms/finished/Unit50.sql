-- stock
select s.*, (s.count - s.reserve) as balance, ii.marka as ii_caption, d.s_caption d_caption
from stk_stocks.stock s, cmn_inventory_items.inventory_items ii, cmn_department.department d
where s.id_ii = ii.id and s.id_stock =d.id and (d."type" =0 or d."type" =1)
