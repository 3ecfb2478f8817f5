-- t_Report
-- Workers are told apart by their id, not by their names.
select person.id as w_id, person.s_caption as fio, sum(smena.kol_vo-smena.brak) as kolvo,
    sum((smena.kol_vo-smena.brak)*smena.cena) as summa, vid_oper.vid, inventory_items.nom, oper.naimen, smena.color
from cmn_contractor.person person, accounts_dep.smena, accounts_dep.inventory_items, accounts_dep.vid_oper, accounts_dep.oper
where smena.w_id=person.id and inventory_items.id=smena.i_id and vid_oper.id=oper.vid and oper.id=smena.o_id
    and smena.data<:data2 and smena.data>=:data1
group by person.id, person.s_caption, inventory_items.nom, oper.naimen, vid_oper.vid, smena.color
order by person.s_caption, person.id, inventory_items.nom, oper.naimen, vid_oper.vid, smena.color
