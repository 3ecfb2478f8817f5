-- picker
SELECT os.s_caption as s_type, ii.marka, massa, width, ral, ral_cons, thick, ii.id, id_nom,  n.s_caption
    s_nom, ii.id_type, ii.id_msm, (select count(pt.id) from  mnf_proc_tech.proc_tech pt where
    pt.id_inventory_items = ii.id) as tp_cnt, (CASE ral WHEN true THEN '+' END) as s_ral, m.s_identification,
    n.s_caption, NULL as s_caption_gds, 0::t_id as id_gds, 0.0 as cost_price, ii.massa_kg
FROM cmn_inventory_items.inventory_items ii
left join cmn_inventory_items.nomenclature n on  ii.id_nom = n.id
left join cmn_msm.msm m on ii.id_msm = m.id
left join mnf_operation.operation_state os on os.id = ii.id_type
where ii.id_type != 1 and ii.id<>0
order by ii.marka
