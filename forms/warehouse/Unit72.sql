-- stock
SELECT d.id, d.s_caption, s.count-s.reserve as cnt, s.id_ii, ii.marka as ii_s_caption, m.s_identification as
    msm_s_caption, format('%s - %s - свободно %s %s'::text,d.s_caption, ii.marka,
    (s.count-s.reserve)::numeric(10,2), m.s_identification) AS s_full_caption
FROM cmn_department.department d, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, stk_stocks.stock s
where s.id_ii = ii.id and m.id = ii.id_msm and d.id = s.id_stock and ii.id=:id_ii
