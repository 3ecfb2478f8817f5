-- app_spec
select sum(sum_all )as sum_all, state, case when state=0 then 'Оформление' when state=1 then 'Склад' when
    state=2 then 'Пр-во' when state=3 then 'Готово' when state=4 then 'Отгрузка' when state=5 then 'Отгружено'
    else '' end as s_state, sum(cnt_done) as cnt_done, sum(done) as done, id_ii, ii_s_caption, msm_s_caption,
    gds_s_caption, ral_s_caption, sum(gds_need) as gds_need, stk_gds, vas.id_ral
from mnf_app.v_app_spec vas
where cnt_done >0 and (state=0 or (state=1 and accept=false))
group by state, id_ii, ii_s_caption, msm_s_caption, gds_s_caption, ral_s_caption, stk_gds, vas.id_ral
order by ii_s_caption
