-- cnt_purchase
select count(*) as cnt
from stk_purchase.purchase_spec ps, stk_purchase.purchase_doc pd
where ps.state =0 and ps.id_purchase_doc =:id_purchase_doc and pd.state =0 and pd.id=ps.id_purchase_doc

-- doc_state
select pd.state from stk_purchase.purchase_doc pd where pd.id = :id_purchase_doc

-- purchase_spec
-- %1: the state's caption (status::purchaseLineCaptionSql)
SELECT ps.id, id_item as id_ii, ii.marka ii_s_caption, ii.id_msm, m.s_identification as msm_s_caption, cnt,
    ps.cnt_need, id_purchase_doc, ps.state, ps.gds_price, %1 as s_state
FROM stk_purchase.purchase_spec ps
left join cmn_inventory_items.inventory_items ii on ps.id_gds = ii.id
left join cmn_msm.msm m on m.id = ii.id_msm
where ps.id_purchase_doc = :id_purchase_doc
order by ii_s_caption, ps.id
