-- app_spec
-- %1: the state's caption (status::lineCaptionSql)
select min(as1.id) as id, ad.id as id_app_doc, jp.s_full_caption, m.s_identification as msm_s_caption,
    ii.marka as ii_s_caption, ii1.marka as ral_s_code, p.s_caption as p_s_caption, as1.price, sum(as1.done) as
    done, sum(cnt) as cnt, min(as1.state) as state, (select sum(s.count) from stk_stocks.stock s where
    s.id_ii=as1.id_ii and s.id_ral=as1.id_ral) as stk_cnt, ad.d_out, (as1.cost_price*1.2)::t_money as cost_price,
    as1.id_ii, case when min(as1.state)=3 then 1 else 0 end as b_state, %1 as s_state, ad.id_person, as1.id_ral
from mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, mnf_app.app_doc ad,
    cmn_contractor.jur_person jp, cmn_inventory_items.inventory_items ii1, cmn_contractor.person p
where as1.id_ii = ii.id and m.id = ii.id_msm and ad.id =as1.id_app_doc and jp.id = ad.id_jur_person and
    as1.id_ral = ii1.id and ad.id_person = p.id and as1.id_app_doc=:id_app_doc
group by jp.s_full_caption, m.s_identification, ii.marka, ii1.marka, as1.id_ii, as1.id_ral, ad.id_person,
    ad.d_out, as1.price, ad.id, as1.cost_price, p.s_caption
order by ii.marka,ad.id
