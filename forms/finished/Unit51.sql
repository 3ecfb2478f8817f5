-- stock_in
select si.*, d.s_caption as dep_caption, d1.s_caption as jp_caption
from stk_stocks.stock_in si, cmn_department.department d, cmn_department.department d1
where si.id_department = d.id and si.id_jur_pers = d1.id and (d."type" =0 or d."type" =1)
order by si.id DESC
