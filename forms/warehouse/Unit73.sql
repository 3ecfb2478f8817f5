-- Stock
select * from cmn_department.department d

-- balance
select count-reserve as balance
from stk_stocks.stock
where id_ii=:id_ii and id_stock =:id_stock and id_ral=:id_ral
