-- v_cmn_gds_in
select * from accounts_dep.get_gds_from_by_smena(:id_smena)

-- v_id_cons_use
select res_qty.s_full_caption ,res_qty.f_qty as f_qty_free
from accounts_dep.get_reminder_qty_by_smena(:id_smena, :id_gds, 'free') res_qty;

-- v_id_cons_use1
select res_qty.s_full_caption ,res_qty.f_qty as f_qty_free
from accounts_dep.get_reminder_qty_by_smena(:id_smena, :id_gds, 'reserved') res_qty;

-- operation
select accounts_dep.material_norm(:id_smena, :id_gds) as f_qty_from

-- sum_smena_gds_use
select sum(f_qty_use) as sum_qty_use
from accounts_dep.smena_gds_use sgu
where sgu.id_smena =:id_smena and id_gds_use=:id_gds_use
