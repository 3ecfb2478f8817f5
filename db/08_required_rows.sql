-- Rows the client relies on in every database, demo or not.

insert into public.ver(d, t, delim) values (0, 0, '.');

-- Item 0 stands for "no item" (an unpainted product has colour 0); no list shows it.
insert into cmn_inventory_items.inventory_items(id, marka) values (0, '');

insert into cmn_inventory_items.ii_type(id, s_caption) values
    (0, 'Материалы и заготовки'),
    (1, 'Готовая продукция'),
    (2, 'Полуфабрикаты'),
    (3, 'Краски RAL');

insert into mnf_operation.operation_state(id, s_caption) values
    (0, 'Готовая продукция'),
    (1, 'Заготовки');

insert into cmn_msm.msm(id, s_code, s_caption, s_identification, n_round) values
    (1, '166', 'Килограмм', 'кг', 3),
    (2, '006', 'Метр', 'м', 2),
    (3, '055', 'Квадратный метр', 'м2', 2),
    (4, '796', 'Штука', 'шт', 0);
select setval('cmn_msm.msm_id_seq', 4);

-- Kinds of time work, with their entries in the older operation list and the hourly rates.
insert into accounts_dep.vid_oper(id, vid) values
    (7777, 'Табель хоз. работы'),
    (7778, 'Табель ср. сдельная');
insert into accounts_dep.oper(id, vid, naimen, i_id, cena, cena_new) values
    (7777, 7777, 0, 7777, 0, 0),
    (7778, 7778, 0, 7778, 0, 0);
select setval('accounts_dep.oper_id_seq', 7778);
insert into accounts_dep.norm(o_id, norma, prize, price) values
    (7777, 0, 0, 180),
    (7778, 0, 0, 0);
