-- ral
select ii.id, ii.marka as s_code
from cmn_inventory_items.inventory_items ii
where ii.id_type =3 and id<>0
order by s_code

-- cost_price
select (ii.cost_price*1.2)::t_money as cost_price,(ii.cost_price)::t_money as cost_price_20
from cmn_inventory_items.inventory_items ii
where ii.id=:id_ii

-- cnt_ii
SELECT count(*) as cnt
FROM mnf_app.app_spec as1
where id_ii =:id_ii and as1.id_app_doc = :id_app_doc and as1.id_ral = :id_ral
