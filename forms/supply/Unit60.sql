-- purchase_doc
-- %1: the state's caption (status::purchaseCaptionSql)
SELECT distinct pd.*, jp.s_full_caption s_jp_caption, p.s_caption s_person_caption, %1 as s_state, (select
    sum(ps.gds_price*ps.cnt) from stk_purchase.purchase_spec ps where ps.id_purchase_doc = pd.id) as all_price
FROM stk_purchase.purchase_doc pd
left join cmn_contractor.jur_person jp on pd.id_jur_person = jp.id
left join cmn_contractor.person p on pd.id_person = p.id
order by d_date desc
