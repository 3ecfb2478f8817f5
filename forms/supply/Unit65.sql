-- purchase_spec
-- %1: the state's caption (status::purchaseLineCaptionSql)
SELECT ps.id, ps.id_gds as id_ii, ii.marka ii_s_caption, ii.id_msm, m.s_identification as msm_s_caption, cnt,
    id_purchase_doc, ps.state, ps.gds_price, %1 as s_state
FROM stk_purchase.purchase_spec ps
left join cmn_inventory_items.inventory_items ii on ps.id_gds = ii.id
left join cmn_msm.msm m on m.id = ii.id_msm
where state=1
