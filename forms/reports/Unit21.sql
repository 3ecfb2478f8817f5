-- d_Report
-- Per product (its nomenclature) and item: the quantity made with its
-- defects, the pay, and the mass of what was made.
select inventory_items.nom, inventory_items.marka, vid_oper.vid, oper.naimen, smena.color, sum(smena.kol_vo)
    as kolvo, sum(smena.brak) as brk, sum((smena.kol_vo-smena.brak)*smena.cena) as summa,
    round((inventory_items.massa*sum(smena.kol_vo))::numeric,2) as mass
from accounts_dep.smena, accounts_dep.inventory_items, accounts_dep.oper, accounts_dep.vid_oper
where smena.i_id=inventory_items.id and smena.o_id=oper.id and oper.vid=vid_oper.id and smena.data<:data2 and smena.data>=:data1
group by inventory_items.nom, inventory_items.marka, inventory_items.id, inventory_items.massa, vid_oper.vid,
    oper.naimen, smena.color
order by inventory_items.nom, inventory_items.marka, inventory_items.id, vid_oper.vid, oper.naimen, smena.color
