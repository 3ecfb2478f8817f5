-- XLS_Rep
select sum(smena.kol_vo-smena.brak) as kolvo, vid_oper.vid, inventory_items.nom, oper.naimen, smena.color,
    inventory_items.massa*sum(smena.kol_vo-smena.brak) as mass
from accounts_dep.smena,accounts_dep.inventory_items,accounts_dep.vid_oper, accounts_dep.oper
where inventory_items.id=smena.i_id and vid_oper.id=oper.vid and oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1
group by inventory_items.nom,smena.color, oper.naimen, vid_oper.vid, inventory_items.massa
order by inventory_items.nom
