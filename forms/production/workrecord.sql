-- app_spec
SELECT sum(as1.cnt-as1.done) as cnt_done, sum(as1.cnt) as sum_all, sum(as1.done) as done, id_ii, ii.marka as
    ii_s_caption, m.s_identification as msm_s_caption, format('%s - %s %s'::text, ii.marka,
    sum(as1.cnt-as1.done)::numeric(10,2), m.s_identification) AS s_full_caption
FROM mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m
where id_ii = ii.id and m.id = ii.id_msm and as1.state=2
group by id_ii, ii.marka, m.s_identification

-- app_doc_by_gds
SELECT ad.id as id_app_doc, as1.id as id_app_spec, (as1.cnt-as1.done) as cnt_done, as1.cnt as sum_all,
    as1.done, as1.id_ii, ii.marka as ii_s_caption, m.s_identification as msm_s_caption,
    format('%s - %s %s, Заявка №%s от %s'::text, ii.marka, (as1.cnt-as1.done)::numeric(10,2), m.s_identification,
    ad.id, to_char(ad.d_date, 'dd.mm.yyyy')) AS s_full_caption, as1.id_ral
FROM mnf_app.app_doc ad, mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m
where id_ii = ii.id and m.id = ii.id_msm and as1.state=2 and ad.id=as1.id_app_doc and ii.id=:id_ii
order by ad.id, as1.id

-- tp_operation
select to2.*,ot.s_caption as vid_oper, o.price, pt.id_gds
from mnf_proc_tech.tp_operation to2
left join mnf_operation.operation o on o.id=to2.operation_id
left join mnf_operation.operation_type ot on ot.id = o.id_type
left join mnf_proc_tech.proc_tech pt on pt.id = to2.tp_id
where to2.app_spec_id =:app_spec_id and to2.cnt> to2.done
order by to2.orderby, to2.id

-- v_mnf_requisition
select * from accounts_dep.v_mnf_requisition where s_id = :s_id

-- v_mnf_requisition_item
select format('Заявка № %s от %s', doc.id::varchar, to_char(doc.d_date, 'dd.mm.yyyy')) as s_full_caption,
    doc.id as id_app_spec, smena.i_id
from accounts_dep.smena smena
inner join mnf_app.app_doc doc on doc.id = smena.id_doc
where smena.id=:s_id

-- doc_item_caption
select * from accounts_dep.get_doc_item_caption_by_smena(:s_id)
