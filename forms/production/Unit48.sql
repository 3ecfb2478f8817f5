-- app_spec
-- With what a record on the line's first open operation writes off: extra
-- pieces there need only that.
select v.*, coalesce(k.id_gds, 0) > 0 as takes_gds, coalesce(k.id_ral, 0) > 0 as takes_ral
from mnf_app.v_app_spec v
left join lateral accounts_dep.operation_takes((select t.id from mnf_proc_tech.tp_operation t where
    t.app_spec_id = v.id and t.cnt > t.done order by t.orderby, t.id limit 1)) k on true
where v.id_ii = :ii_id1 and v.id_ii = :ii_id2 and v.id = :id_app_spec
