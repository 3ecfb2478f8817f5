-- spec_in
select ii.marka, si.*, (si.price*si.cnt_gds) as summa, m.s_identification as msm_caption, (select
    ps.id_purchase_doc from stk_purchase.purchase_spec ps where si.id_purchase_spec =ps.id), case when si.accept
    then 'ok' else 'no' end as plus
from stk_stocks.spec_in si, cmn_inventory_items.inventory_items ii, cmn_msm.msm m
where si.id_gds = ii.id and si.id_msm = m.id and si.id_stock_in = :id_stock_in
order by ii.marka, si.id
