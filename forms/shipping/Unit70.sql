-- app_spec
select ad.id as id_app_doc, jp.s_full_caption, m.s_identification, ii.marka as ii_s_caption, ii2.marka as
    ral_s_caption, p.s_caption as p_s_caption, as1.price, sum(g.good) as done, ash.shipped,
    sum(g.good)-ash.shipped as done_shipped, ash.cnt, (select sum(s.count-s.reserve) from stk_stocks.stock s where
    s.id_ii=as1.id_ii and s.id_ral=as1.id_ral) as stk_cnt, ad.d_out, as1.id_ii, ad.id_person, as1.id_ral, ad.id_jur_person
FROM mnf_app.app_spec as1 cross join lateral (select mnf_app.good_pieces(as1.id) as good) g,
    cmn_inventory_items.inventory_items ii, cmn_msm.msm m, mnf_app.app_doc ad, cmn_contractor.jur_person jp,
    cmn_inventory_items.inventory_items ii2, cmn_contractor.person p, mnf_app.app_spec_ship ash
WHERE (as1.state=3 or as1.state=4) and as1.accept_stock =2 and ii.id=as1.id_ii and m.id=ii.id_msm and
    ad.id=as1.id_app_doc and jp.id=ad.id_jur_person and ii2.id=as1.id_ral and p.id=ad.id_person and ash.id_ii =
    as1.id_ii and ash.id_ral = as1.id_ral and ash.id_app_doc = as1.id_app_doc
GROUP BY jp.s_full_caption, m.s_identification, ii.marka, ii2.marka, ash.shipped, as1.id_ii, as1.id_ral,
    ad.id_person, ad.d_out, as1.price, as1.cost_price, p.s_caption, ad.id, ash.cnt
ORDER BY d_out, p.s_caption, ii.marka
