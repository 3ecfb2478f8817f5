-- w_Report
-- Workers are told apart by their id; the bonus is a percentage of the pay
-- at the record's own rate.
select person.id as w_id, person.s_caption as fio, inventory_items.marka, vid_oper.vid, oper.naimen,
    sum(smena.kol_vo) as kolvo, sum(smena.brak) as brk, sum((smena.kol_vo-smena.brak)*smena.cena) as summa,
    smena.color, sum(smena.prize*(smena.kol_vo-smena.brak)*smena.cena/100) as s_prize
from cmn_contractor.person person, accounts_dep.inventory_items, accounts_dep.oper, accounts_dep.smena, accounts_dep.vid_oper
where smena.o_id=oper.id and smena.w_id=person.id and smena.i_id=inventory_items.id and oper.vid=vid_oper.id
    and smena.data<:data2 and smena.data>=:data1
group by person.id, person.s_caption, inventory_items.marka, vid_oper.vid, oper.naimen, smena.color
order by person.s_caption, person.id, inventory_items.marka, vid_oper.vid, oper.naimen, smena.color
