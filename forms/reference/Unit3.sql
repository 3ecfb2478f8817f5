-- pt_cnt
select count(*) as cnt from mnf_proc_tech.proc_tech pt where pt.id_inventory_items = :id_ii
