-- fatigue
-- The day's records with the person, the class, the kind and the sum.
select trim(vo.vid) as vid, p.fio, i.s_caption, (f.cnt*f.price) as summ, f.*, case when f.i_holiday=0 then ''
    else '+' end as s_holiday, case when f.i_night=0 then '' else '+' end as s_night
from accounts_dep.fatigue f
join cmn_classifier.item i on i.id = f.id_nom
join accounts_dep.person p on p.id = f.id_p
join accounts_dep.vid_oper vo on vo.id = f.id_o
where f.d_date = :d_date
order by p.fio, f.id
