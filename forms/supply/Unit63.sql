-- cnt_ii
SELECT count(ps.*) as cnt
FROM stk_purchase.purchase_spec ps
where ps.id_gds =:id_gds and ps.id_purchase_doc = :id_purchase_doc
