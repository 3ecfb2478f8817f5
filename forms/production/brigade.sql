-- fio_smena_gds
select person_temp.id ,person.s_caption as s_caption
from accounts_dep.person_temp person_temp
inner join cmn_contractor.person person on person.id = person_temp.id_person
where person_temp.id_smena = :s_id
order by person_temp.id

-- ins_person
insert into accounts_dep.person_temp(id_smena, id_person) values(:s_id,:p_id) on conflict do nothing

-- save_all
select accounts_dep.divide_between_person(:s_id) as n
