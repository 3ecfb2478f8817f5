-- department
SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =2
