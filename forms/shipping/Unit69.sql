-- doc_state
select so.state from stk_stocks.stock_out so where so.id = :id

-- app_spec
-- %1: the state's caption (status::shipmentCaptionSql)
SELECT ii.marka as s_ii, m.s_identification as s_msm, ii1.marka as s_ral, d.s_caption as s_stock_out, ii.id as
    id_ii, %1 as s_state, so.*
FROM stk_stocks.spec_out so, cmn_inventory_items.inventory_items ii, cmn_department.department d,
    cmn_inventory_items.inventory_items ii1, cmn_msm.msm m
where so.id_stock_out =:id_stock_out and ii.id = so.id_gds and so.id_stock = d.id and ii1.id=so.id_ral and
    m.id =ii.id_msm
order by s_ii, id
