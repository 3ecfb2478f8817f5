-- stock_out
-- %1: the state's caption (status::shipmentCaptionSql)
select so.*, jp.s_full_caption as jp_caption, p.s_caption as p_caption, %1 as s_state
from stk_stocks.stock_out so
left join cmn_contractor.jur_person jp on so.id_jur_pers = jp.id
left join cmn_contractor.person p on so.id_person = p.id
order by so.id DESC
