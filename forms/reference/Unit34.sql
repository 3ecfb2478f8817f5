-- purchase
SELECT distinct  jp.*
FROM cmn_contractor.jur_person jp, stk_purchase.purchase_doc pd
where pd.id_jur_person = jp.id  order by jp.id
