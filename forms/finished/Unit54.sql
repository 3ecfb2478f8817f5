-- dep_from
SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =-1 order by s_caption

-- dep_in
SELECT s_caption, s_type, id
FROM cmn_department.department d
where d.type =0 or d.type=1
order by s_caption
