-- stock
select ii.marka, d.s_caption, case when sm.cnt>0 then 'Приход' else 'Расход' end as yesno, sm.*  from
    stk_stocks.stk_move sm, cmn_inventory_items.inventory_items ii, cmn_department.department d
where sm.id_ii = ii.id and d.id = sm.id_stock and sm.d_date >= :d_from and sm.d_date < :d_after
order by d_date

-- stocks
select * from cmn_department.department d where d.type>=0
