-- item_level2
select i.id, i.s_caption from cmn_classifier.item i where i.id_level = 2 order by i.s_caption, i.id
