-- app_spec_in
select as2.*, ii.marka, ii2.marka as ral_s_caption, mnf_app.labour_cost(as2.id)::t_money as job_price_s,
    mnf_app.good_pieces(as2.id) as cnt_good, (as2.job_price + as2.gds_price)::t_money as one_price, case when
    as2.accept_stock=1 and as2.id_stock_in_mark=:id_stock_in then '+' else '-' end as plus
from mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii, cmn_inventory_items.inventory_items ii2
where as2.state >2 and as2.done >0 and ii.id=as2.id_ii and accept_stock<>2 and ii2.id = as2.id_ral
order by ii.marka, as2.id

-- spec_in
select ii.marka, si.*, (si.price/si.cnt_gds)::t_money as one_price, m.s_identification as msm_caption,
    as2.id_app_doc, case when si.accept then 'ok' else 'no' end as plus
from stk_stocks.spec_in si, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, mnf_app.app_spec as2
where si.id_gds = ii.id and si.id_msm = m.id and as2.id = si.id_app_spec and si.id_stock_in = :id_stock_in
order by ii.marka
