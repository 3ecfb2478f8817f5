-- H_Tabel
-- %1: the day sums, separated by commas
select person.id as w_id, person.s_caption as fio, %1
from accounts_dep.h_tabel, cmn_contractor.person person
where h_tabel.w_id=person.id and month=:mnth and year=:yea
group by person.id, person.s_caption
order by person.s_caption, person.id
