-- i_Report
-- A group is one request's work on one product: it breaks on the request
-- and the nomenclature together.
select inventory_items.marka, vid_oper.vid, oper.naimen, inventory_items.nom, sum(smena.kol_vo) as kolvo,
    sum(smena.brak) as brk, sum((smena.kol_vo-smena.brak)*smena.cena) as summa, smena.color,
    round((inventory_items.massa*sum(smena.kol_vo))::numeric,2) as mass, doc_in.s_number
from accounts_dep.inventory_items, accounts_dep.oper, accounts_dep.smena, accounts_dep.vid_oper, mnf_doc.doc doc_in
where smena.o_id=oper.id and smena.i_id=inventory_items.id and oper.vid=vid_oper.id and smena.data<:data2 and
    smena.data>=:data1 and doc_in.id=smena.id_doc
group by doc_in.id, doc_in.s_number, inventory_items.nom, inventory_items.marka, vid_oper.vid, oper.naimen,
    smena.color, inventory_items.massa
order by doc_in.id, inventory_items.nom, inventory_items.marka, vid_oper.vid, oper.naimen, smena.color
