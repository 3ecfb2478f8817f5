-- max_num
select (case when max(o.orderby) is null then 0 else max(o.orderby) end) +1 as orderby
from mnf_operation.operation o
where o.id_proc_tech=:id_pt
