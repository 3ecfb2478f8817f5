-- type_work
-- The two kinds of time work with their hourly rates and the sum of cnt hours.
select vo.id, trim(vo.vid) as vid, n.price, (n.price*:cnt) as summ
from accounts_dep.vid_oper vo, accounts_dep.norm n, accounts_dep.oper o
where n.o_id =o.id and o.vid=vo.id and (vo.id = 7777 or vo.id = 7778)
order by vo.id, o.id, n.id

-- hour_price
-- An hour of the kind as the save will price it.
select accounts_dep.time_work_hour_price(:kind, :holiday, :night) as price
