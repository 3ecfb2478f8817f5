-- H_Tabel
-- %1: the day sums, each after a comma
select person.s_caption fio%1
from accounts_dep.h_tabel, cmn_contractor.person person
where h_tabel.w_id=person.id and month=:mnth and year=:yea
group by fio, person.id
order by fio, person.id
