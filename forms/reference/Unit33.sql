-- full_price
select sum(o.price) as full_price from mnf_operation.operation o where o.id_proc_tech = :id_pt
