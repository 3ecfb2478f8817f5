-- Demo plant: a small painted-metal-goods works with everything a new user
-- needs to walk a production request from the order to the shipment.
-- Runs after the schema (db/01..08) as the superuser.  Ids are left to the
-- sequences; rows refer to each other through look-ups by caption.
-- Dates are relative to current_date so the demo always looks current.

-- ---------------------------------------------------------------------------
-- Departments.  type/s_type: -1/'' production, 0 finished goods store,
-- 1 blanks store, 2 raw materials store.

insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type) values
    ('Администрация завода', 'Руководство, бухгалтерия, службы управления', 0, -1, ''),
    ('Цех металлоизделий', 'Основное производство', 0, -1, ''),
    ('Склад готовой продукции', 'Приёмка с производства и отгрузка заказчикам', 0, 0, 'Склад ГП'),
    ('Склад заготовок', 'Заготовки и полуфабрикаты между участками', 0, 1, 'Склад заготовок'),
    ('Склад сырья', 'Металлопрокат, метизы, порошковые краски', 0, 2, 'Склад сырья');

insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type)
select v.s_caption, v.s_description, p.id, -1, ''
  from (values
    ('Планово-экономический отдел', 'Планирование, нормирование, себестоимость', 'Администрация завода'),
    ('Отдел сбыта', 'Приём заявок заказчиков, договоры, отгрузки', 'Администрация завода'),
    ('Отдел снабжения', 'Закупка металла, метизов и красок', 'Администрация завода'),
    ('Заготовительный участок', 'Резка листа и трубы, вырубка заготовок', 'Цех металлоизделий'),
    ('Сварочный участок', 'Сварка каркасов, рам и стоек', 'Цех металлоизделий'),
    ('Покрасочный участок', 'Порошковая окраска и полимеризация', 'Цех металлоизделий'),
    ('Сборочный участок', 'Гибка, сборка и упаковка изделий', 'Цех металлоизделий')
  ) as v(s_caption, s_description, parent)
  join cmn_department.department p on p.s_caption = v.parent
 order by p.id, v.s_caption;

-- ---------------------------------------------------------------------------
-- Positions.

insert into hrms_staffpos.staffpos(id_department, s_caption, d_begin, s_description)
select d.id, v.s_caption, current_date - 2200, v.s_description
  from (values
    ('Директор', 'Администрация завода', 'Руководитель предприятия'),
    ('Системный администратор', 'Администрация завода', 'Сопровождение учётной системы'),
    ('Экономист', 'Планово-экономический отдел', 'Расценки, себестоимость, отчёты'),
    ('Менеджер по продажам', 'Отдел сбыта', 'Заявки заказчиков'),
    ('Инженер по снабжению', 'Отдел снабжения', 'Заявки на закупку, приём поставок'),
    ('Начальник цеха', 'Цех металлоизделий', ''),
    ('Мастер участка', 'Цех металлоизделий', 'Выдача нарядов, учёт выработки'),
    ('Резчик металла', 'Заготовительный участок', ''),
    ('Электросварщик', 'Сварочный участок', ''),
    ('Маляр порошковой окраски', 'Покрасочный участок', ''),
    ('Слесарь-сборщик', 'Сборочный участок', ''),
    ('Кладовщик', 'Склад сырья', 'Приём и выдача материалов')
  ) as v(s_caption, dep, s_description)
  join cmn_department.department d on d.s_caption = v.dep
 order by d.id, v.s_caption;

-- ---------------------------------------------------------------------------
-- Roles.  The dispatcher role was merged into the master's and is kept closed.

insert into adm_role.roles(s_name, s_caption, d_begin, d_end, b_active) values
    ('admin', 'Администратор', current_date - 2200, null, true),
    ('director', 'Руководитель', current_date - 2200, null, true),
    ('economist', 'Экономист', current_date - 2200, null, true),
    ('sales', 'Менеджер по продажам', current_date - 2200, null, true),
    ('supply', 'Снабженец', current_date - 2200, null, true),
    ('master', 'Мастер', current_date - 2200, null, true),
    ('storekeeper', 'Кладовщик', current_date - 2200, null, true),
    ('worker', 'Рабочий', current_date - 2200, null, true),
    ('dispatcher', 'Диспетчер производства', current_date - 2200, current_date - 400, false);

-- ---------------------------------------------------------------------------
-- Employees.  s_code is the personnel number.

insert into cmn_contractor.person(s_caption, s_second_name, s_first_name, s_third_name, b_employee,
                                  id_staffpos, id_department, id_role, s_code)
select v.last || ' ' || v.first || ' ' || v.middle, v.last, v.first, v.middle, true,
       s.id, d.id, r.id, v.code
  from (values
    ('101', 'Воронцов', 'Игорь', 'Петрович', 'Системный администратор', 'Администрация завода', 'admin'),
    ('102', 'Тальвина', 'Ольга', 'Сергеевна', 'Менеджер по продажам', 'Отдел сбыта', 'sales'),
    ('103', 'Кузнецова', 'Марина', 'Викторовна', 'Экономист', 'Планово-экономический отдел', 'economist'),
    ('104', 'Мильвена', 'Татьяна', 'Андреевна', 'Мастер участка', 'Цех металлоизделий', 'master'),
    ('105', 'Орлов', 'Дмитрий', 'Николаевич', 'Начальник цеха', 'Цех металлоизделий', 'director'),
    ('106', 'Ковалёв', 'Павел', 'Юрьевич', 'Инженер по снабжению', 'Отдел снабжения', 'supply'),
    ('107', 'Никитина', 'Елена', 'Владимировна', 'Кладовщик', 'Склад сырья', 'storekeeper'),
    ('108', 'Семёнов', 'Алексей', 'Иванович', 'Резчик металла', 'Заготовительный участок', 'worker'),
    ('109', 'Петров', 'Николай', 'Сергеевич', 'Резчик металла', 'Заготовительный участок', 'worker'),
    ('110', 'Гусев', 'Виктор', 'Павлович', 'Электросварщик', 'Сварочный участок', 'worker'),
    ('111', 'Белова', 'Анна', 'Михайловна', 'Маляр порошковой окраски', 'Покрасочный участок', 'worker'),
    ('112', 'Фёдоров', 'Сергей', 'Александрович', 'Слесарь-сборщик', 'Сборочный участок', 'worker'),
    ('113', 'Зайцев', 'Роман', 'Олегович', 'Слесарь-сборщик', 'Сборочный участок', 'worker')
  ) as v(code, last, first, middle, pos, dep, role)
  join hrms_staffpos.staffpos s on s.s_caption = v.pos
  join cmn_department.department d on d.s_caption = v.dep
  join adm_role.roles r on r.s_name = v.role
 order by v.code;

-- ---------------------------------------------------------------------------
-- Logins.  The database roles themselves are created by scripts/db.sh.

insert into adm_user.users(s_name, s_caption, d_registered, b_active, id_person)
select v.login, p.s_second_name || ' ' || left(p.s_first_name, 1) || '. ' || left(p.s_third_name, 1) || '.',
       current_date - v.days, true, p.id
  from (values
    ('sys', '101', 2000),
    ('talvina', '102', 900),
    ('econom', '103', 1200),
    ('milvena', '104', 600)
  ) as v(login, code, days)
  join cmn_contractor.person p on p.s_code = v.code;

-- ---------------------------------------------------------------------------
-- Counterparties: customers first, then suppliers.

insert into cmn_contractor.jur_person(s_caption, s_full_caption, s_ogrn, s_inn) values
    ('СтройМаркет', 'ООО "СтройМаркет"', '1086658526019', '6658815902'),
    ('Складские системы', 'АО "Складские системы"', '1126671830163', '6671613180'),
    ('ТехноСклад', 'ООО "ТехноСклад"', '1157451609138', '7451909962'),
    ('МеталлТорг', 'ООО "МеталлТорг"', '1036679030827', '6679462817'),
    ('ТрубПромСнаб', 'ООО "ТрубПромСнаб"', '1107453948216', '7453993511'),
    ('Колор-Пласт', 'ООО "Колор-Пласт"', '1170276819096', '0276378657');

-- ---------------------------------------------------------------------------
-- Nomenclature kinds (each one is also a class of the item classifier).

insert into cmn_inventory_items.nomenclature(s_caption, id_department, nom)
select v.s_caption, d.id, v.nom
  from (values
    ('Металлопрокат', 'Склад сырья', 'МП'),
    ('Метизы', 'Склад сырья', 'МТ'),
    ('Порошковые краски', 'Склад сырья', 'ЛКМ'),
    ('Заготовки', 'Заготовительный участок', 'ЗГ'),
    ('Кронштейны и крепёж', 'Сборочный участок', 'КР'),
    ('Стеллажное оборудование', 'Сборочный участок', 'СТ'),
    ('Металлоконструкции', 'Сварочный участок', 'МК')
  ) as v(s_caption, dep, nom)
  join cmn_department.department d on d.s_caption = v.dep;

-- ---------------------------------------------------------------------------
-- Inventory items.  massa is what one unit needs of its process's material,
-- in that material's unit (set to 1 below for products made of a blank);
-- massa_kg its mass in kg (for materials sold by the kilogram massa is 1), ral_cons the paint used per painted unit in kg,
-- cost_price the unit cost (equal to the stock price for what is in stock).

create temp table demo_item (
    marka      varchar(254),
    id_type    integer,
    nom        varchar(254),
    id_msm     integer,
    massa      numeric,
    thick      numeric,
    width      numeric,
    ral        boolean,
    ral_cons   numeric,
    cost_price numeric,
    ord        integer
);

insert into demo_item values
    -- raw materials
    ('Лист г/к 2 мм Ст3сп 1250х2500',      0, 'МП',  1, 1,      2,   1250, false, 0,    78.50,  1),
    ('Лист х/к 1,5 мм 08пс 1250х2500',     0, 'МП',  1, 1,      1.5, 1250, false, 0,    86.00,  2),
    ('Труба профильная 40х20х2',           0, 'МП',  1, 1,      2,   40,   false, 0,    98.00,  3),
    ('Труба ВГП 20х2,8',                   0, 'МП',  2, 1.66,   2.8, 20,   false, 0,    145.00, 4),
    ('Болт М8х20 оцинкованный',            0, 'МТ',  4, 0.012,  0,   0,    false, 0,    2.40,   5),
    ('Гайка М8 оцинкованная',              0, 'МТ',  4, 0.005,  0,   0,    false, 0,    0.90,   6),
    -- blanks
    ('Заготовка кронштейна ЗК-300',        2, 'ЗГ',  4, 0.85,   2,   0,    false, 0,    75.00,  7),
    ('Заготовка полки ЗП-800',             2, 'ЗГ',  4, 4.2,    1.5, 0,    false, 0,    395.00, 8),
    ('Заготовка стойки ЗС-1800',           2, 'ЗГ',  4, 1.8,    2,   0,    false, 0,    185.00, 9),
    ('Заготовка опоры ЗО-40',              0, 'ЗГ',  4, 0.35,   2.8, 0,    false, 0,    42.00,  10),
    -- finished products
    ('Кронштейн КР-300',                   1, 'КР',  4, 0.85,   0,   0,    true,  0.05, 122.00, 11),
    ('Скоба крепёжная СК-50',              1, 'КР',  4, 0.12,   0,   0,    false, 0,    21.50,  12),
    ('Полка стеллажная ПС-800',            1, 'СТ',  4, 4.2,    0,   0,    true,  0.15, 497.50, 13),
    ('Стойка стеллажа СС-1800',            1, 'СТ',  4, 1.8,    0,   0,    true,  0.12, 279.00, 14),
    ('Опора регулируемая ОР-40',           1, 'СТ',  4, 0.38,   0,   0,    false, 0,    68.00,  15),
    ('Рама сварная РС-600',                1, 'МК',  4, 3.6,    0,   0,    true,  0.20, 527.00, 16),
    -- powder paints
    ('RAL 9016',                           3, 'ЛКМ', 1, 1,      0,   0,    false, 0,    430.00, 17),
    ('RAL 3020',                           3, 'ЛКМ', 1, 1,      0,   0,    false, 0,    470.00, 18),
    ('RAL 7024',                           3, 'ЛКМ', 1, 1,      0,   0,    false, 0,    455.00, 19),
    ('RAL 9005',                           3, 'ЛКМ', 1, 1,      0,   0,    false, 0,    440.00, 20);

insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type, massa, massa_kg, width, thick,
                                                ral, ral_cons, id_msm, cost_price)
select t.marka, n.id, t.id_type, t.massa, t.massa, t.width, t.thick, t.ral, t.ral_cons, t.id_msm, t.cost_price
  from demo_item t
  join cmn_inventory_items.nomenclature n on n.nom = t.nom
 order by t.ord;

-- Paint use of the painted products.
insert into cmn_gds_and_srv.gds_attr(i_id, f_color_qty)
select id, ral_cons from cmn_inventory_items.inventory_items where ral and id > 0 order by id;

-- ---------------------------------------------------------------------------
-- Operation kinds.

insert into mnf_operation.operation_type(s_caption, s_description) values
    ('Резка', 'Резка листа и трубы в размер'),
    ('Гибка', 'Гибка на листогибочном прессе'),
    ('Сварка', 'Полуавтоматическая сварка'),
    ('Покраска', 'Порошковая окраска с полимеризацией'),
    ('Сборка', 'Слесарная сборка'),
    ('Упаковка', 'Упаковка и маркировка');

-- ---------------------------------------------------------------------------
-- Technological processes: what each one makes and from what, and its
-- operations with piece rates.  The last operation of a product's process
-- yields the finished product (state 0); the others give blanks (state 1).

insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds)
select v.s_caption, m.id, g.id
  from (values
    ('Вырубка заготовки кронштейна ЗК-300', 'Заготовка кронштейна ЗК-300', 'Лист г/к 2 мм Ст3сп 1250х2500'),
    ('Вырубка заготовки полки ЗП-800', 'Заготовка полки ЗП-800', 'Лист х/к 1,5 мм 08пс 1250х2500'),
    ('Изготовление заготовки стойки ЗС-1800', 'Заготовка стойки ЗС-1800', 'Труба профильная 40х20х2'),
    ('Изготовление заготовки опоры ЗО-40', 'Заготовка опоры ЗО-40', 'Труба ВГП 20х2,8'),
    ('Изготовление кронштейна КР-300', 'Кронштейн КР-300', 'Заготовка кронштейна ЗК-300'),
    ('Изготовление скобы СК-50', 'Скоба крепёжная СК-50', 'Лист г/к 2 мм Ст3сп 1250х2500'),
    ('Изготовление полки ПС-800', 'Полка стеллажная ПС-800', 'Заготовка полки ЗП-800'),
    ('Изготовление стойки СС-1800', 'Стойка стеллажа СС-1800', 'Заготовка стойки ЗС-1800'),
    ('Изготовление опоры ОР-40', 'Опора регулируемая ОР-40', 'Заготовка опоры ЗО-40'),
    ('Изготовление рамы РС-600', 'Рама сварная РС-600', 'Труба профильная 40х20х2')
  ) as v(s_caption, makes, uses)
  join cmn_inventory_items.inventory_items m on m.marka = v.makes
  join cmn_inventory_items.inventory_items g on g.marka = v.uses
 order by m.id;

-- A product made of a blank needs one blank a piece: its massa ("Расх. МТР")
-- is what one piece needs in the unit of its process's material, while its
-- mass in kilograms stays in massa_kg.
update cmn_inventory_items.inventory_items ii set massa = 1
  from mnf_proc_tech.proc_tech pt
  join cmn_inventory_items.inventory_items g on g.id = pt.id_gds
 where pt.id_inventory_items = ii.id and g.id_msm = 4;

insert into mnf_operation.operation(id_proc_tech, id_type, id_state, id_inventory_items, price, orderby)
select p.id, ot.id, v.state, p.id_inventory_items, v.price, v.ord
  from (values
    ('Вырубка заготовки кронштейна ЗК-300', 1, 'Резка', 1, 3.5000),
    ('Вырубка заготовки полки ЗП-800', 1, 'Резка', 1, 6.0000),
    ('Изготовление заготовки стойки ЗС-1800', 1, 'Резка', 1, 4.5000),
    ('Изготовление заготовки стойки ЗС-1800', 2, 'Сварка', 1, 9.0000),
    ('Изготовление заготовки опоры ЗО-40', 1, 'Резка', 1, 2.8000),
    ('Изготовление кронштейна КР-300', 1, 'Гибка', 1, 8.0000),
    ('Изготовление кронштейна КР-300', 2, 'Покраска', 1, 6.5000),
    ('Изготовление кронштейна КР-300', 3, 'Упаковка', 0, 1.2000),
    ('Изготовление скобы СК-50', 1, 'Резка', 1, 1.5000),
    ('Изготовление скобы СК-50', 2, 'Гибка', 1, 2.2000),
    ('Изготовление скобы СК-50', 3, 'Упаковка', 0, 0.4000),
    ('Изготовление полки ПС-800', 1, 'Гибка', 1, 14.0000),
    ('Изготовление полки ПС-800', 2, 'Сварка', 1, 18.0000),
    ('Изготовление полки ПС-800', 3, 'Покраска', 1, 12.5000),
    ('Изготовление полки ПС-800', 4, 'Упаковка', 0, 2.5000),
    ('Изготовление стойки СС-1800', 1, 'Сварка', 1, 12.0000),
    ('Изготовление стойки СС-1800', 2, 'Покраска', 1, 10.5000),
    ('Изготовление стойки СС-1800', 3, 'Упаковка', 0, 2.0000),
    ('Изготовление опоры ОР-40', 1, 'Сварка', 1, 7.5000),
    ('Изготовление опоры ОР-40', 2, 'Сборка', 1, 5.0000),
    ('Изготовление опоры ОР-40', 3, 'Упаковка', 0, 1.0000),
    ('Изготовление рамы РС-600', 1, 'Резка', 1, 9.0000),
    ('Изготовление рамы РС-600', 2, 'Сварка', 1, 42.0000),
    ('Изготовление рамы РС-600', 3, 'Покраска', 1, 15.0000),
    ('Изготовление рамы РС-600', 4, 'Упаковка', 0, 3.0000)
  ) as v(proc, ord, optype, state, price)
  join mnf_proc_tech.proc_tech p on p.s_caption = v.proc
  join mnf_operation.operation_type ot on ot.s_caption = v.optype
 order by p.id, v.ord;

-- ---------------------------------------------------------------------------
-- Receipt orders at the raw materials store.  The accepted lines are what
-- lies on the store now; the last order has arrived but is not accepted yet.

insert into stk_stocks.stock_in(date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department)
select current_date - v.days, (current_date - v.days) + time '10:30', v.doc, j.id, d.id
  from (values
    (24, '1045', 'МеталлТорг'),
    (17, '2217', 'ТрубПромСнаб'),
    (9, '377', 'Колор-Пласт'),
    (1, '1132', 'МеталлТорг')
  ) as v(days, doc, supplier)
  join cmn_contractor.jur_person j on j.s_caption = v.supplier
  cross join cmn_department.department d
 where d.s_caption = 'Склад сырья'
 order by v.days desc;

insert into stk_stocks.spec_in(id_stock_in, id_gds, id_msm, cnt_gds, price, nds, d_datetime, accept)
select si.id, i.id, i.id_msm, v.cnt, v.price, round(v.cnt * v.price * 0.20, 4), si.date_in, v.accept
  from (values
    ('1045', 'Лист г/к 2 мм Ст3сп 1250х2500', 2500, 78.50, true),
    ('1045', 'Лист х/к 1,5 мм 08пс 1250х2500', 1800, 86.00, true),
    ('1045', 'Болт М8х20 оцинкованный', 3000, 2.40, true),
    ('1045', 'Гайка М8 оцинкованная', 3000, 0.90, true),
    ('2217', 'Труба профильная 40х20х2', 1200, 98.00, true),
    ('2217', 'Труба ВГП 20х2,8', 300, 145.00, true),
    ('377', 'RAL 9016', 60, 430.00, true),
    ('377', 'RAL 3020', 25, 470.00, true),
    ('377', 'RAL 7024', 40, 455.00, true),
    ('377', 'RAL 9005', 30, 440.00, true),
    ('1132', 'Лист г/к 2 мм Ст3сп 1250х2500', 1500, 79.20, false),
    ('1132', 'Лист х/к 1,5 мм 08пс 1250х2500', 800, 86.50, false)
  ) as v(doc, marka, cnt, price, accept)
  join stk_stocks.stock_in si on si.id_accomp_doc = v.doc
  join cmn_inventory_items.inventory_items i on i.marka = v.marka
 order by si.id, i.id;

-- Raw materials and paints: the accepted receipts.
insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, reserve, price)
select si.id_department, s.id_gds, 0, s.cnt_gds, 0, s.price
  from stk_stocks.spec_in s
  join stk_stocks.stock_in si on si.id = s.id_stock_in
 where s.accept
 order by s.id;

-- Blanks left from earlier work, and finished goods waiting for shipment.
insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, reserve, price)
select d.id, i.id, 0, v.cnt, 0, i.cost_price
  from (values
    ('Склад заготовок', 'Заготовка кронштейна ЗК-300', 140),
    ('Склад заготовок', 'Заготовка полки ЗП-800', 60),
    ('Склад заготовок', 'Заготовка стойки ЗС-1800', 80),
    ('Склад заготовок', 'Заготовка опоры ЗО-40', 200),
    ('Склад готовой продукции', 'Опора регулируемая ОР-40', 150),
    ('Склад готовой продукции', 'Скоба крепёжная СК-50', 400)
  ) as v(store, marka, cnt)
  join cmn_department.department d on d.s_caption = v.store
  join cmn_inventory_items.inventory_items i on i.marka = v.marka
 order by d.id, i.id;

-- ---------------------------------------------------------------------------
-- Production requests, both new (status 0).  Each line names the product,
-- its colour (a paint item, 0 when unpainted) and what its process consumes.
-- Against the stock above the shelves, posts and brackets are short of
-- blanks, the second frame line of paint; the rest is covered.

insert into mnf_app.app_doc(d_date, id_jur_person, id_person, d_mnf, d_out, state)
select date_trunc('minute', now()) - v.age, j.id, p.id, current_date + v.mnf, current_date + v.out_days, 0
  from (values
    ('СтройМаркет', interval '9 days 3 hours', 10, 14),
    ('Складские системы', interval '1 day 1 hour', 18, 21)
  ) as v(customer, age, mnf, out_days)
  join cmn_contractor.jur_person j on j.s_caption = v.customer
  cross join cmn_contractor.person p
 where p.s_code = '102'
 order by v.age desc;

insert into mnf_app.app_spec(id_app_doc, id_ii, id_ral, id_gds, cnt, price, cost_price, master_id, state)
select a.id, i.id, coalesce(r.id, 0), pt.id_gds, v.cnt, v.price, i.cost_price, 0, 0
  from (values
    ('СтройМаркет', 1, 'Полка стеллажная ПС-800', 'RAL 9016', 200, 690.00),
    ('СтройМаркет', 2, 'Стойка стеллажа СС-1800', 'RAL 9016', 100, 385.00),
    ('СтройМаркет', 3, 'Кронштейн КР-300', 'RAL 7024', 300, 165.00),
    ('СтройМаркет', 4, 'Опора регулируемая ОР-40', null, 200, 95.00),
    ('Складские системы', 1, 'Рама сварная РС-600', 'RAL 3020', 40, 720.00),
    ('Складские системы', 2, 'Кронштейн КР-300', 'RAL 3020', 150, 165.00),
    ('Складские системы', 3, 'Скоба крепёжная СК-50', null, 1000, 32.00),
    ('Складские системы', 4, 'Рама сварная РС-600', 'RAL 7024', 250, 720.00)
  ) as v(customer, ord, marka, paint, cnt, price)
  join cmn_contractor.jur_person j on j.s_caption = v.customer
  join mnf_app.app_doc a on a.id_jur_person = j.id
  join cmn_inventory_items.inventory_items i on i.marka = v.marka
  left join cmn_inventory_items.inventory_items r on r.marka = v.paint
  join mnf_proc_tech.proc_tech pt on pt.id_inventory_items = i.id
 order by a.id, v.ord;

insert into mnf_app.app_spec_ship(id_app_doc, id_ii, id_ral, cnt)
select id_app_doc, id_ii, id_ral, sum(cnt)
  from mnf_app.app_spec
 group by id_app_doc, id_ii, id_ral
 order by id_app_doc, min(id);

-- ---------------------------------------------------------------------------
-- A purchase request for the next batch of sheet steel.

insert into stk_purchase.purchase_doc(d_date, id_jur_person, id_person, d_in, state, is_ai)
select date_trunc('minute', now()) - interval '20 hours', j.id, p.id, current_date + 5, 0, 0
  from cmn_contractor.jur_person j, cmn_contractor.person p
 where j.s_caption = 'МеталлТорг' and p.s_code = '106';

insert into stk_purchase.purchase_spec(id_purchase_doc, id_gds, cnt, cnt_need, gds_price, state, accept)
select d.id, i.id, v.cnt, v.need, v.price, 0, false
  from (values
    ('Лист г/к 2 мм Ст3сп 1250х2500', 3000, 2800, 79.00),
    ('Лист х/к 1,5 мм 08пс 1250х2500', 1500, 1500, 86.50)
  ) as v(marka, cnt, need, price)
  join cmn_inventory_items.inventory_items i on i.marka = v.marka
  cross join stk_purchase.purchase_doc d
 order by i.id;

-- ---------------------------------------------------------------------------
-- Pipe and bolts bought from МеталлТорг under a purchase request: the order arrived
-- three days ago; the fasteners are accepted (their cost averaged with the
-- earlier receipt), the pipe still waits for the storekeeper.

insert into stk_purchase.purchase_doc(d_date, id_jur_person, id_person, d_in, state, is_ai)
select date_trunc('minute', now()) - interval '6 days', j.id, p.id, current_date - 3, 1, 0
  from cmn_contractor.jur_person j, cmn_contractor.person p
 where j.s_caption = 'МеталлТорг' and p.s_code = '106';

insert into stk_purchase.purchase_spec(id_purchase_doc, id_gds, cnt, cnt_need, gds_price, state, accept)
select d.id, i.id, v.cnt, v.cnt, v.price, 2, false
  from (values
    ('Труба ВГП 20х2,8', 400, 148.00),
    ('Болт М8х20 оцинкованный', 2000, 2.55)
  ) as v(marka, cnt, price)
  join cmn_inventory_items.inventory_items i on i.marka = v.marka
  cross join stk_purchase.purchase_doc d
 where d.state = 1
 order by i.id;

insert into stk_stocks.stock_in(date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department)
select current_date - 3, (current_date - 3) + time '14:10', '00451', j.id, d.id
  from cmn_contractor.jur_person j, cmn_department.department d
 where j.s_caption = 'МеталлТорг' and d.s_caption = 'Склад сырья';

insert into stk_stocks.spec_in(id_stock_in, id_gds, id_msm, cnt_gds, price, nds, d_datetime, accept, id_purchase_spec)
select si.id, ps.id_gds, i.id_msm, ps.cnt, ps.gds_price, round(ps.cnt * ps.gds_price * 0.20, 4), si.date_in, false, ps.id
  from stk_stocks.stock_in si
  join stk_purchase.purchase_spec ps on true
  join stk_purchase.purchase_doc pd on pd.id = ps.id_purchase_doc and pd.state = 1
  join cmn_inventory_items.inventory_items i on i.id = ps.id_gds
 where si.id_accomp_doc = '00451'
 order by ps.id;

select stk_stocks.accept_spec_in(s.id)
  from stk_stocks.spec_in s
  join stk_stocks.stock_in si on si.id = s.id_stock_in
  join cmn_inventory_items.inventory_items i on i.id = s.id_gds
 where si.id_accomp_doc = '00451' and i.marka = 'Болт М8х20 оцинкованный';

-- Two more purchase requests of the supply engineer.  The paint the second
-- request's frames and brackets need was put on an automatic request by the
-- reservation: its quantities are known, its supplier and prices not yet.
-- The profile pipe and bolts ordered from МеталлТорг are released for
-- buying: the storekeeper can take them into a receipt order when they come.

insert into stk_purchase.purchase_doc(d_date, id_jur_person, id_person, d_in, state, is_ai)
select date_trunc('minute', now()) - v.age, coalesce(j.id, 0), p.id, current_date + v.d_in, v.state, v.is_ai
  from (values
    (interval '1 day 2 hours', null, 8, 0, 1),
    (interval '3 days 5 hours', 'МеталлТорг', 2, 1, 0)
  ) as v(age, supplier, d_in, state, is_ai)
  left join cmn_contractor.jur_person j on j.s_caption = v.supplier
  cross join cmn_contractor.person p
 where p.s_code = '106'
 order by v.age desc;

insert into stk_purchase.purchase_spec(id_purchase_doc, id_gds, cnt, cnt_need, gds_price, state, accept)
select d.id, i.id, v.cnt, v.cnt, v.price, v.state, false
  from (values
    (1, 0, 'RAL 7024', 35, 0, 0),
    (1, 0, 'RAL 3020', 12, 0, 0),
    (0, 1, 'Труба профильная 40х20х2', 800, 99.50, 1),
    (0, 1, 'Болт М8х20 оцинкованный', 5000, 2.50, 1)
  ) as v(is_ai, doc_state, marka, cnt, price, state)
  join cmn_inventory_items.inventory_items i on i.marka = v.marka
  join stk_purchase.purchase_doc d on d.is_ai = v.is_ai and d.state = v.doc_state
   and d.d_date = (select max(d2.d_date) from stk_purchase.purchase_doc d2
                    where d2.is_ai = v.is_ai and d2.state = v.doc_state)
 order by d.id, i.id;

-- Part of the profile pipe went to the blanks store for cutting: the item
-- lies in two warehouses at one unit cost.
update stk_stocks.stock s set count = count - 200
  from cmn_inventory_items.inventory_items i, cmn_department.department d
 where i.id = s.id_ii and d.id = s.id_stock
   and i.marka = 'Труба профильная 40х20х2' and d.s_caption = 'Склад сырья';
insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, reserve, price)
select d.id, i.id, 0, 200, 0, 98.00
  from cmn_inventory_items.inventory_items i, cmn_department.department d
 where i.marka = 'Труба профильная 40х20х2' and d.s_caption = 'Склад заготовок';

-- ---------------------------------------------------------------------------
-- The shop floor's week.  Three lines of the first request went to
-- production six days ago: the supports and the posts whole, the brackets
-- as far as there were blanks for them (the rest of that line waits).  The
-- reservations, routes, counters, write-offs and timesheet all come from the
-- server's own rules, as if the storekeeper and the master had done it.

-- Before the week the blanks section made a hundred more post blanks and
-- the 200 blanks the supports take (one blank a support).
update stk_stocks.stock s set count = s.count + v.cnt
  from (values
    ('Заготовка стойки ЗС-1800', 100),
    ('Заготовка опоры ЗО-40', 200)
  ) as v(marka, cnt),
  cmn_inventory_items.inventory_items i, cmn_department.department d
 where i.marka = v.marka and i.id = s.id_ii and d.id = s.id_stock and d.s_caption = 'Склад заготовок';

-- Material from the blanks store, paint from the raw materials store.
do $$
declare
    r    record;
    line integer;
begin
    for r in
        select a.id, v.cnt, b.id as blanks, m.id as paints
          from (values
            (1, 'Опора регулируемая ОР-40', 200),
            (2, 'Кронштейн КР-300', 140),
            (3, 'Стойка стеллажа СС-1800', 100)
          ) as v(ord, marka, cnt)
          join cmn_inventory_items.inventory_items i on i.marka = v.marka
          join mnf_app.app_spec a on a.id_ii = i.id
          join mnf_app.app_doc ad on ad.id = a.id_app_doc
          join cmn_contractor.jur_person j on j.id = ad.id_jur_person and j.s_caption = 'СтройМаркет'
          cross join cmn_department.department b
          cross join cmn_department.department m
         where b.s_caption = 'Склад заготовок' and m.s_caption = 'Склад сырья'
         order by v.ord
    loop
        line := stk_stocks.reserve(r.id, r.cnt, r.blanks, r.paints);
        perform stk_stocks.issue_to_production(line);
    end loop;
    update stk_stocks.spec_out set d_datetime = (current_date - 6) + time '08:10' where id_app_spec > 0;
end $$;

-- Work records from six days ago to today.  A worker of a shift takes the
-- line issued first whose next operation is his kind of work, makes what his
-- hours on the request allow at about 60 roubles of piece rate an hour, and
-- goes on to the next line while two hours or more are left.  A line's
-- operations follow one another: the painting waits for all the bending,
-- the packing for all the painting.
do $$
declare
    c        record;
    line     integer;
    open_cnt numeric;
    price    numeric;
    per_hour numeric;
    hours    integer;
    qty      numeric;
    h        integer;
    n        integer := 0;
begin
    for i in 0..6 loop
        for c in
            select p.id as w_id, v.*
              from (values
                -- personnel number, kinds of work, shift, hours from six days ago to today
                (1, '110', array['Сварка'], 1, array[7, 6, 7, 6, 6, 5, 4]),
                (2, '109', array['Гибка'], 1, array[0, 6, 4, 0, 0, 0, 0]),
                (3, '112', array['Гибка', 'Сборка', 'Упаковка'], 1, array[6, 0, 0, 0, 7, 8, 6]),
                (4, '111', array['Покраска'], 1, array[0, 0, 0, 0, 6, 0, 3]),
                (5, '108', array['Гибка'], 2, array[0, 0, 0, 5, 0, 0, 0]),
                (6, '111', array['Покраска'], 2, array[0, 0, 0, 0, 0, 6, 0]),
                (7, '110', array['Сварка'], 4, array[0, 3, 0, 0, 0, 0, 0]),
                (8, '112', array['Сборка', 'Упаковка'], 4, array[0, 0, 0, 0, 3, 0, 0])
              ) as v(ord, code, kinds, smena, hours)
              join cmn_contractor.person p on p.s_code = v.code
             order by v.smena, v.ord
        loop
            hours := c.hours[i + 1];
            loop
                line := null;
                select a.id, t.cnt - t.done, o.price into line, open_cnt, price
                  from mnf_app.app_spec a
                  cross join lateral (select * from mnf_proc_tech.tp_operation t
                                       where t.app_spec_id = a.id and t.cnt > t.done
                                       order by t.orderby, t.id limit 1) t
                  join mnf_operation.operation o on o.id = t.operation_id
                  join mnf_operation.operation_type ot on ot.id = o.id_type
                 where a.state = 2 and ot.s_caption = any(c.kinds)
                 order by (select min(so.id) from stk_stocks.spec_out so where so.id_app_spec = a.id)
                 limit 1;
                exit when line is null or hours < 2;
                per_hour := round(60 / price);
                qty := least(open_cnt, per_hour * hours);
                h := least(greatest(ceil(qty / per_hour)::integer, 2), hours);
                n := n + 1;
                perform accounts_dep.save_work(line, c.w_id, current_date - 6 + i, c.smena, qty,
                                               case when n % 5 = 3 then 1 + n % 2 else 0 end, h, false);
                hours := hours - h;
            end loop;
        end loop;
    end loop;
end $$;

-- Material booked by the norm: the line's blank on its first operation, the
-- paint on painting, nothing on the others.  Most records up to the day
-- before yesterday have it and are accepted; of yesterday's and today's some
-- have it, none is accepted yet.
do $$
declare
    r    record;
    gds  numeric;
    norm numeric;
    n    integer := 0;
begin
    for r in
        select s.id, s.data, s.kol_vo, ot.s_caption = 'Покраска' as painting,
               t.orderby = (select min(t2.orderby) from mnf_proc_tech.tp_operation t2
                             where t2.app_spec_id = s.id_doc_item) as first_op
          from accounts_dep.smena s
          join mnf_proc_tech.tp_operation t on t.app_spec_id = s.id_doc_item and t.operation_id = s.o_id
          join mnf_operation.operation o on o.id = s.o_id
          join mnf_operation.operation_type ot on ot.id = o.id_type
         order by s.id
    loop
        n := n + 1;
        continue when not (r.painting or r.first_op)
                   or (r.data >= current_date - 1 and n % 3 = 0)
                   or n % 9 = 4;
        select g.id into gds from accounts_dep.get_gds_from_by_smena(r.id) g
         where g.b_is_color = case when r.painting then '1' else '0' end
         order by g.id limit 1;
        norm := round(accounts_dep.material_norm(r.id, gds) * r.kol_vo, 4);
        if norm > 0 then
            perform accounts_dep.book_material(r.id, gds, norm);
        end if;
    end loop;
    perform accounts_dep.smena__accept_row_hwo(s.id)
       from accounts_dep.smena s
      where s.data < current_date - 1
        and exists (select 1 from accounts_dep.smena_gds_use u where u.id_smena = s.id);
    -- Entered by the master at the end of each shift.
    update accounts_dep.smena
       set vvod = least(localtimestamp(0), data + case smena when 2 then time '23:20' when 4 then time '19:40'
                                                             else time '16:10' end + (id % 6) * interval '4 minutes');
end $$;

drop table demo_item;

-- ---------------------------------------------------------------------------
-- Time work of the week: auxiliary work by the hour and work paid at the
-- average piece rate, on the class of a product the worker made, through the
-- server's own rule (price, timesheet cells); the last day off of the week
-- counts twice.  Then the average rates of the months concerned, as
-- "Расчитать ср.сд." computes them.
do $$
declare
    c       record;
    day_off date;
begin
    select max(d)::date into day_off from generate_series(current_date - 6, current_date - 1, interval '1 day') d
     where extract(isodow from d) >= 6;
    for c in
        select p.id as w_id, v.*, coalesce(v.day, current_date - v.ago) as d
          from (values
            -- personnel number, days ago (or the day), kind, hours, night, the product whose class it was
            ('113', 1, null::date, 7777, 4, 0, 'Стойка стеллажа СС-1800'),
            ('110', 1, null, 7778, 2, 0, 'Стойка стеллажа СС-1800'),
            ('112', 1, null, 7778, 3, 1, 'Опора регулируемая ОР-40'),
            ('109', 1, null, 7777, 8, 1, 'Рама сварная РС-600'),
            ('108', 2, null, 7777, 6, 0, 'Полка стеллажная ПС-800'),
            ('111', 3, null, 7778, 5, 0, 'Кронштейн КР-300'),
            ('113', 0, day_off, 7777, 6, 0, 'Полка стеллажная ПС-800')
          ) as v(code, ago, day, kind, hours, night, product)
          join cmn_contractor.person p on p.s_code = v.code
         order by v.ago, v.code
    loop
        perform accounts_dep.save_time_work(0, c.d, 1,
            (select z.id_class_item from accounts_dep.izdel z
               join cmn_inventory_items.inventory_items i on i.id = z.id where i.marka = c.product),
            c.kind, c.w_id, c.hours, case when extract(isodow from c.d) >= 6 then 1 else 0 end, c.night);
    end loop;
    perform accounts_dep.average_rates(extract(month from m)::integer, extract(year from m)::integer)
       from (select distinct date_trunc('month', current_date - g) as m from generate_series(1, 6) g) months;
end $$;
