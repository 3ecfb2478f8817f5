-- price
select sum((s.kol_vo-s.brak)*s.cena)::numeric(100,2) as price
from accounts_dep.smena s
where s.data<:d_date1 and s.data>=:d_date2 and s.cena>0 and s.kol_vo>0

-- all_price
-- The month's pay: the parts present, a missing one counting 0.
select (coalesce((select sum((s.kol_vo-s.brak)*s.cena) from accounts_dep.smena s where s.data<:d_date1 and
    s.data>=:d_date2 and s.cena>0 and s.kol_vo>0),0)+ coalesce((select sum(f.cnt*f.price) from
    accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.cnt>0 and
    f.price>0),0))::numeric(20,2) as price

-- q_year
select distinct ht.year from accounts_dep.h_tabel ht order by year

-- piece_summary
-- %1: the day columns, each after a comma (dayColumns)
select p.s_caption as fio, p.id, h.i_type, (select coalesce(sum(s.time),0) from accounts_dep.smena s where
    s.w_id=p.id and s.data<:d_date1 and s.data>=:d_date2) as i_time, (select
    coalesce(sum((s.kol_vo-s.brak)*s.cena),0)::numeric(10,2) from accounts_dep.smena s where s.w_id=p.id and
    s.data<:d_date3 and s.data>=:d_date4) as f_price, (select case when coalesce(sum(s.time),0)::numeric(10,2)=0
    then 0 else coalesce(sum((s.kol_vo-s.brak)*s.cena)/sum(time),0)::numeric(10,2) end from accounts_dep.smena s
where s.w_id=p.id and s.data<:d_date5 and s.data>=:d_date6) as average_price%1
from cmn_contractor.person p, accounts_dep.h_tabel h
where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=0
group by p.s_caption, p.id, h.i_type
order by fio, p.id

-- time_summary
-- %1: the kind of time work (7777, 7778); %2: the day columns, each after a comma
select p.s_caption as fio, p.id, h.i_type, case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night,
    h.i_night, (select coalesce(sum(f.cnt),0) from accounts_dep.fatigue f where f.id_p=p.id and f.id_o=%1 and
    f.i_night=h.i_night and f.d_date<:d_date1 and f.d_date>=:d_date2) as i_time, (select
    coalesce(sum(f.cnt*f.price),0)::numeric(10,2) from accounts_dep.fatigue f where f.id_p=p.id and f.id_o=%1 and
    f.i_night=h.i_night and f.d_date<:d_date3 and f.d_date>=:d_date4) as f_price, (select case when
    coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else coalesce(sum((f.cnt*f.price))/sum(f.cnt),0)::numeric(10,2)
    end from accounts_dep.fatigue f where f.id_p=p.id and f.id_o=%1 and f.i_night=h.i_night and f.d_date<:d_date5
    and f.d_date>=:d_date6) as average_price%2
from cmn_contractor.person p, accounts_dep.h_tabel h
where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=%1
group by p.s_caption, p.id, h.i_type, h.i_night
order by fio, p.id, h.i_night

-- all_summary
-- Everything: hours and pay of both, a missing part counting 0.
-- %1: the day columns, each after a comma
select p.s_caption as fio, p.id, (select coalesce(sum(s.time),0) from accounts_dep.smena s where s.w_id=p.id
    and s.data<:d_date1 and s.data>=:d_date2) + (select coalesce(sum(f.cnt),0) from accounts_dep.fatigue f where
    f.id_p=p.id and f.d_date<:d_date3 and f.d_date>=:d_date4) as i_time, (round((select
    coalesce(sum((s.kol_vo-s.brak)*s.cena),0) from accounts_dep.smena s where s.w_id=p.id and s.data<:d_date5 and
    s.data>=:d_date6),2) + round((select coalesce(sum(f.cnt*f.price),0) from accounts_dep.fatigue f where
    f.id_p=p.id and f.d_date<:d_date7 and f.d_date>=:d_date8),2))::numeric(10,2) as f_price%1
from cmn_contractor.person p, accounts_dep.h_tabel h
where h.year=:i_year and h.month=:i_month and h.w_id=p.id
group by p.s_caption, p.id
order by fio, p.id

-- time_total
-- %1: the kind of time work (7777, 7778)
select sum(f.cnt*f.price)::numeric(100,2) as price
from accounts_dep.fatigue f
where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.cnt>0 and f.price>0 and f.id_o=%1
