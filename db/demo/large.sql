-- Benchmark data set: a year of a busy plant on top of the demo
-- (runs after demo.sql in the same database).  Everything is generated on the
-- server with set-based inserts:
--   ~50 000 inventory items with processes and operations,
--   ~2 000 production requests with ~20 000 lines,
--   ~100 000 work records of the shop floor over the last year,
--   and last month 100 000 more by 300 more workers, with its timesheet;
--   then the rest of the year: stock in several warehouses of each kind,
--   receipt orders, request lines in every status with their routes and
--   material, finished-goods receipts and shipments, purchase requests,
--   time work, every month's timesheet and the movement log.
-- The random numbers start from a fixed value (setseed), so every build made
-- on the same day gets the same rows (the dates are counted back from the
-- day; only the demo's own rows carry the time of day they were loaded).

select setseed(0.1999);

-- ---------------------------------------------------------------------------
-- More nomenclature kinds (classes of the item classifier too) and customers.

insert into cmn_inventory_items.nomenclature(s_caption, id_department, nom)
select v.s_caption, d.id, v.nom
  from (values
    ('Шкафы и тумбы', 'Сборочный участок', 'ШК'),
    ('Панели и короба', 'Сварочный участок', 'ПН'),
    ('Ограждения и решётки', 'Сварочный участок', 'ОГ')
  ) as v(s_caption, dep, nom)
  join cmn_department.department d on d.s_caption = v.dep
 order by v.nom;

-- A hundred customers with well-formed registration numbers: the last digit
-- of the OGRN and of the INN is the check digit.
insert into cmn_contractor.jur_person(s_caption, s_full_caption, s_ogrn, s_inn)
select c.name,
       case when c.g % 7 = 0 then 'АО' else 'ООО' end || ' "' || c.name || '"',
       c.ogrn12 || (c.ogrn12::bigint % 11 % 10)::text,
       c.inn9 || ((select sum(substr(c.inn9, k, 1)::int * (array[2,4,10,3,5,9,4,6,8])[k])
                     from generate_series(1, 9) k) % 11 % 10)::text
  from (select g,
               (array['Строй', 'Металл', 'Склад', 'Торг', 'Техно', 'Урал', 'Сиб', 'Волга', 'Евро', 'Пром'])[1 + (g - 1) % 10]
               || (array['Комплект', 'Сервис', 'Снаб', 'Маркет', 'Систем', 'Инвест', 'Логистик', 'Опт', 'Мебель', 'Монтаж'])[1 + (g - 1) / 10]
                   as name,
               '1' || lpad((3 + g % 20)::text, 2, '0')
                   || (array['66', '74', '72', '59', '02', '16', '45', '86'])[1 + g % 8]
                   || lpad((50 + g % 40)::text, 2, '0')
                   || lpad(((g * 69621 + 4099) % 100000)::text, 5, '0') as ogrn12,
               (array['66', '74', '72', '59', '02', '16', '45', '86'])[1 + g % 8]
                   || lpad((50 + g % 40)::text, 2, '0')
                   || lpad(((g * 48271 + 11939) % 100000)::text, 5, '0') as inn9
          from generate_series(1, 100) g) c
 order by c.g;

-- The day columns d1..d31 of a timesheet row and, for each, the sum of
-- `value` over the rows whose `day` falls on it.
create function pg_temp.lg_day_sums(value text, day text, out cols text, out vals text) language sql as $$
    select string_agg(format('d%s', d), ', ' order by d),
           string_agg(format('sum(%s) filter (where extract(day from %s) = %s)', value, day, d), ', ' order by d)
      from generate_series(1, 31) d
$$;

-- ---------------------------------------------------------------------------
-- Kinds of generated items: how their names look and where they belong.

create temp table lg_kind (
    grp      text,        -- paint, material, blank, product
    k        integer,     -- number of the kind within its group, from 1
    name     text,
    code     text,
    nom      text,
    id_msm   integer,
    mass_lo  numeric,
    mass_hi  numeric,
    sizes    text[],
    src      integer      -- blank: kind of material it is cut from; product: kind of blank it is made of
);

insert into lg_kind values
    ('material', 1, 'Лист г/к', 'МП', 'МП', 1, 1, 1, array['2 мм Ст3сп', '3 мм Ст3сп', '4 мм Ст3сп', '5 мм 09Г2С', '6 мм 09Г2С'], null),
    ('material', 2, 'Лист х/к', 'МП', 'МП', 1, 1, 1, array['0,8 мм 08пс', '1 мм 08пс', '1,2 мм 08пс', '1,5 мм 08пс', '2 мм 08пс'], null),
    ('material', 3, 'Лист оцинкованный', 'МП', 'МП', 1, 1, 1, array['0,5 мм', '0,7 мм', '1 мм', '1,2 мм'], null),
    ('material', 4, 'Труба профильная', 'МП', 'МП', 1, 1, 1, array['20х20х1,5', '25х25х2', '40х20х2', '40х40х2', '60х40х2', '80х40х3'], null),
    ('material', 5, 'Труба круглая', 'МП', 'МП', 2, 0.8, 4.5, array['20х2', '25х2', '32х2,8', '42х3', '57х3,5'], null),
    ('material', 6, 'Уголок равнополочный', 'МП', 'МП', 2, 0.9, 6, array['25х25х3', '32х32х4', '40х40х4', '50х50х5', '63х63х5'], null),
    ('material', 7, 'Полоса', 'МП', 'МП', 1, 1, 1, array['20х4', '30х4', '40х4', '50х5'], null),
    ('material', 8, 'Болт', 'МТ', 'МТ', 4, 0.004, 0.06, array['М6х16', 'М8х20', 'М8х30', 'М10х30', 'М12х40'], null),
    ('material', 9, 'Гайка', 'МТ', 'МТ', 4, 0.002, 0.02, array['М6', 'М8', 'М10', 'М12'], null),
    ('material', 10, 'Саморез', 'МТ', 'МТ', 4, 0.001, 0.006, array['4,2х16', '4,2х19', '4,8х25', '5,5х32'], null),
    ('blank', 1, 'Заготовка кронштейна', 'ЗК', 'ЗГ', 4, 0.3, 3, null, 1),
    ('blank', 2, 'Заготовка скобы', 'ЗСК', 'ЗГ', 4, 0.05, 0.5, null, 7),
    ('blank', 3, 'Заготовка полки', 'ЗП', 'ЗГ', 4, 2, 12, null, 2),
    ('blank', 4, 'Заготовка стойки', 'ЗС', 'ЗГ', 4, 1.5, 8, null, 4),
    ('blank', 5, 'Заготовка опоры', 'ЗО', 'ЗГ', 4, 0.2, 1.5, null, 5),
    ('blank', 6, 'Заготовка рамы', 'ЗР', 'ЗГ', 4, 3, 40, null, 4),
    ('blank', 7, 'Заготовка панели', 'ЗПН', 'ЗГ', 4, 2, 10, null, 3),
    ('blank', 8, 'Заготовка дверцы', 'ЗД', 'ЗГ', 4, 3, 15, null, 2),
    ('blank', 9, 'Деталь корпуса', 'ДК', 'ЗГ', 4, 1, 20, null, 2),
    ('blank', 10, 'Косынка', 'КС', 'ЗГ', 4, 0.05, 0.4, null, 7),
    ('product', 1, 'Кронштейн', 'КР', 'КР', 4, 0.3, 3, null, 1),
    ('product', 2, 'Скоба крепёжная', 'СК', 'КР', 4, 0.05, 0.5, null, 2),
    ('product', 3, 'Уголок крепёжный', 'УК', 'КР', 4, 0.05, 0.4, null, 10),
    ('product', 4, 'Полка стеллажная', 'ПС', 'СТ', 4, 2, 12, null, 3),
    ('product', 5, 'Стойка стеллажа', 'СС', 'СТ', 4, 1.5, 8, null, 4),
    ('product', 6, 'Опора регулируемая', 'ОР', 'СТ', 4, 0.2, 1.5, null, 5),
    ('product', 7, 'Рама сварная', 'РС', 'МК', 4, 3, 40, null, 6),
    ('product', 8, 'Каркас', 'КК', 'МК', 4, 5, 60, null, 6),
    ('product', 9, 'Шкаф металлический', 'ШМ', 'ШК', 4, 15, 80, null, 8),
    ('product', 10, 'Тумба инструментальная', 'ТИ', 'ШК', 4, 12, 45, null, 9),
    ('product', 11, 'Панель перфорированная', 'ПП', 'ПН', 4, 2, 10, null, 7),
    ('product', 12, 'Короб кабельный', 'КБ', 'ПН', 4, 1, 6, null, 7),
    ('product', 13, 'Секция ограждения', 'СО', 'ОГ', 4, 8, 35, null, 6),
    ('product', 14, 'Решётка вентиляционная', 'РВ', 'ОГ', 4, 0.5, 4, null, 7);

-- ---------------------------------------------------------------------------
-- Items: 112 powder paints (28 colours in 4 finishes), ~2 900 materials,
-- 12 000 blanks and 35 000 products, most of them painted.
-- Ids are taken from the sequence up front so the rows can be referred to.

create temp table lg_item as
select nextval('cmn_inventory_items.inventory_items_id_seq')::integer as id, x.*
  from (select g.g, g.grp, kd.name, kd.code, kd.nom, kd.id_msm, kd.sizes,
               kd.mass_lo + round((kd.mass_hi - kd.mass_lo) * random()::numeric, 3) as massa,
               g.grp = 'product' and g.g % 5 < 3 as ral,
               kd.k as kind
          from (select g,
                       case when g <= 112 then 'paint'
                            when g <= 3000 then 'material'
                            when g <= 15000 then 'blank'
                            else 'product' end as grp
                  from generate_series(1, 50000) g) g
          left join lg_kind kd
            on kd.grp = g.grp
           and kd.k = 1 + (g.g * 7919) % (case g.grp when 'material' then 10 when 'blank' then 10 else 14 end)
         order by g.g) x;

alter table lg_item add column marka text, add column id_type integer,
                    add column ral_cons numeric, add column cost_price numeric;

update lg_item set
    marka = case grp
        when 'paint' then
            'RAL ' || (array['1003', '1013', '1015', '1018', '1021', '2004', '3000', '3003', '3005', '3020',
                             '5002', '5005', '5010', '5012', '5015', '6005', '6029', '7004', '7016', '7024',
                             '7035', '7040', '8017', '9003', '9005', '9006', '9010', '9016'])[1 + (g - 1) % 28]
            || ' ' || (array['глянцевая', 'матовая', 'шагрень', 'муар'])[1 + (g - 1) / 28]
        when 'material' then
            name || ' ' || sizes[1 + (g / 10) % array_length(sizes, 1)] || ' (' || code || '-' || lpad(g::text, 5, '0') || ')'
        else name || ' ' || code || '-' || lpad(g::text, 5, '0')
    end,
    id_type = case grp when 'paint' then 3 when 'product' then 1
                       when 'blank' then case when g % 3 = 0 then 0 else 2 end
                       else 0 end,
    id_msm = case grp when 'paint' then 1 else id_msm end,
    massa = case grp when 'paint' then 1 else massa end,
    ral_cons = case when ral then round(0.02 + massa * 0.012 + random()::numeric * 0.05, 3) else 0 end,
    cost_price = case grp
        when 'paint' then 380 + round(random()::numeric * 140, 2)
        when 'material' then case id_msm when 1 then 70 + round(random()::numeric * 40, 2)
                                         when 2 then round(massa * (85 + random()::numeric * 30), 2)
                                         else round(massa * 180 + random()::numeric * 3, 2) end
        when 'blank' then round(massa * 95 + 5 + random()::numeric * 20, 2)
        else round(massa * 130 + 15 + random()::numeric * 60, 2)
    end;

alter table lg_item add primary key (id);
analyze lg_item;

insert into cmn_inventory_items.inventory_items(id, marka, id_nom, id_type, massa, massa_kg,
                                                ral, ral_cons, id_msm, cost_price)
select i.id, i.marka, n.id, i.id_type, i.massa, i.massa, i.ral, i.ral_cons, i.id_msm, i.cost_price
  from lg_item i
  join cmn_inventory_items.nomenclature n on n.nom = coalesce(i.nom, 'ЛКМ')
 order by i.id;

insert into cmn_gds_and_srv.gds_attr(i_id, f_color_qty)
select id, ral_cons from lg_item where ral order by id;

-- ---------------------------------------------------------------------------
-- Processes: about half of the blanks are cut from sheet, pipe or strip;
-- 85 % of the products have a process, mostly from a blank, some straight
-- from material.

create temp table lg_optype as
select id, s_caption from mnf_operation.operation_type;

-- Sources by kind: blanks and the materials they can be cut from (no fasteners).
create temp table lg_src as
select grp, kind, row_number() over (partition by grp, kind order by id)::integer as rn, id
  from lg_item
 where grp = 'blank' or (grp = 'material' and nom = 'МП');
alter table lg_src add primary key (grp, kind, rn);
create temp table lg_src_n as
select grp, kind, count(*)::integer as n from lg_src group by grp, kind;
analyze lg_src;

-- A blank is cut from material of its kind; a product is made of a blank of
-- its kind, or now and then straight from that blank's material.
create temp table lg_proc as
with pick as materialized (
    select i.id, i.marka, i.grp, i.ral, i.massa, i.kind, random() as r1, random() as r2
      from lg_item i
     where (i.grp = 'blank' and random() < 0.5)
        or (i.grp = 'product' and random() < 0.85)
), src as (
    select p.*,
           case when p.grp = 'product' and p.r1 < 0.9 then 'blank' else 'material' end as src_grp,
           case when p.grp = 'product' and p.r1 < 0.9 then kp.src else kb.src end as src_kind
      from pick p
      join lg_kind kp on kp.grp = p.grp and kp.k = p.kind
      join lg_kind kb on kb.grp = 'blank' and kb.k = case when p.grp = 'blank' then p.kind else kp.src end
)
select nextval('mnf_proc_tech.proc_tech_id_seq')::integer as proc_id, x.*
  from (select s.id, s.marka, s.grp, s.ral, s.massa, s.src_grp, c.id as id_gds
          from src s
          join lg_src_n n on n.grp = s.src_grp and n.kind = s.src_kind
          join lg_src c on c.grp = s.src_grp and c.kind = s.src_kind
                       and c.rn = 1 + floor(s.r2 * n.n)::integer
         order by s.id) x;

insert into mnf_proc_tech.proc_tech(id, s_caption, id_inventory_items, id_gds)
select proc_id, 'ТП ' || marka, id, id_gds from lg_proc order by proc_id;

-- A product made of a blank needs one blank a piece: its massa ("Расх. МТР")
-- is counted in the blank's unit; its mass in kilograms stays in massa_kg.
update cmn_inventory_items.inventory_items ii set massa = 1
  from lg_proc p where p.id = ii.id and p.src_grp = 'blank';
update lg_item i set massa = 1 from lg_proc p where p.id = i.id and p.src_grp = 'blank';
update lg_proc set massa = 1 where src_grp = 'blank';

-- Blank processes: cutting, sometimes with bending or welding.  Product
-- processes: one to three working operations, painting for painted products,
-- packing last (state 0: it yields the finished product).
insert into mnf_operation.operation(id_proc_tech, id_type, id_state, id_inventory_items, price, orderby)
select o.proc_id, t.id,
       case when o.grp = 'product' and o.ord = o.n then 0 else 1 end,
       o.id,
       round(o.price * case o.optype when 'Сварка' then 1.6 when 'Покраска' then 1.2 when 'Гибка' then 0.8
                                     when 'Упаковка' then 0.4 else 1 end, 2),
       o.ord
  from (select p.proc_id, p.id, p.grp, p.src_grp, s.ord, p.n,
               case
                   when p.grp = 'blank' then
                       case when s.ord = 1 then 'Резка' when p.proc_id % 2 = 0 then 'Гибка' else 'Сварка' end
                   when s.ord = p.n then 'Упаковка'
                   when p.ral and s.ord = p.n - 1 then 'Покраска'
                   when p.src_grp = 'material' then (array['Резка', 'Гибка', 'Сварка'])[s.ord]
                   else (array[array['Гибка', 'Сварка', 'Сборка'],
                               array['Сварка', 'Сборка', 'Гибка'],
                               array['Гибка', 'Сборка', 'Сварка']])[1 + p.proc_id % 3][s.ord]
               end as optype,
               round((0.5 + random()::numeric * 6) * (1 + least(p.massa, 60) / 8), 2) as price
          from (select proc_id, id, grp, src_grp, ral, massa,
                       case when grp = 'blank' then 1 + proc_id % 2
                            else 2 + proc_id % 3 + case when ral then 1 else 0 end end as n
                  from lg_proc) p
          cross join lateral generate_series(1, p.n) s(ord)) o
  join lg_optype t on t.s_caption = o.optype
 order by o.proc_id, o.ord;

-- ---------------------------------------------------------------------------
-- Production requests over the last year, ten lines each on average.

create temp table lg_customer as
select row_number() over (order by id)::integer as rn, id
  from cmn_contractor.jur_person
 where s_caption not in ('МеталлТорг', 'ТрубПромСнаб', 'Колор-Пласт');

create temp table lg_doc as
select nextval('mnf_app.app_doc_id_seq')::integer as id, x.*
  from (select g,
               date_trunc('minute', current_date - (random() * 365) * interval '1 day')::timestamp(0) as d_date,
               (select id from lg_customer c
                 where c.rn = 1 + floor(r1 * (select count(*) from lg_customer))::integer) as id_jur_person,
               (select id from cmn_contractor.person
                 where s_code = case when r2 < 0.8 then '102' else '105' end) as id_person,
               7 + floor(r3 * 24)::integer as mnf_days,
               2 + floor(r4 * 9)::integer as out_days
          from (select g, random() r1, random() r2, random() r3, random() r4
                  from generate_series(1, 2000) g) r
         order by d_date) x;

insert into mnf_app.app_doc(id, d_date, id_jur_person, id_person, d_mnf, d_out, state)
select id, d_date, id_jur_person, id_person,
       d_date::date + mnf_days, d_date::date + mnf_days + out_days, 0
  from lg_doc order by id;

create temp table lg_prod as
select row_number() over (order by p.id)::integer as rn, p.id, p.ral, p.id_gds, i.cost_price
  from lg_proc p join lg_item i on i.id = p.id
 where p.grp = 'product';

create temp table lg_paint as
select row_number() over (order by id)::integer as rn, id
  from cmn_inventory_items.inventory_items where id_type = 3;

analyze lg_prod;
analyze lg_paint;
analyze lg_doc;

-- Every request gets at least one line; the rest are spread at random.
insert into mnf_app.app_spec(id_app_doc, id_ii, id_ral, id_gds, cnt, price, cost_price, master_id, state)
select d.id, p.id, case when p.ral then c.id else 0 end, p.id_gds, s.cnt,
       round(p.cost_price * (1.25 + s.r_margin * 0.25), 2), p.cost_price, 0, 0
  from (select g,
               case when g <= 2000 then g else 1 + floor(random() * 2000)::integer end as doc_no,
               1 + floor(random() * (select count(*) from lg_prod))::integer as prod_rn,
               1 + floor(random() * (select count(*) from lg_paint))::integer as paint_rn,
               (array[10, 20, 25, 40, 50, 100, 150, 200, 300, 500, 1000])[1 + floor(random() * 11)::integer] as cnt,
               random()::numeric as r_margin
          from generate_series(1, 20000) g) s
  join lg_doc d on d.g = s.doc_no
  join lg_prod p on p.rn = s.prod_rn
  join lg_paint c on c.rn = s.paint_rn
 order by d.id, s.g;

insert into mnf_app.app_spec_ship(id_app_doc, id_ii, id_ral, cnt)
select id_app_doc, id_ii, id_ral, sum(cnt)
  from mnf_app.app_spec
 where id_app_doc >= (select min(id) from lg_doc)
 group by id_app_doc, id_ii, id_ral
 order by id_app_doc, min(id);

-- ---------------------------------------------------------------------------
-- Work records: each one is a worker of the right section doing an operation
-- of a request line's process between the request date and its due date.

create temp table lg_op as
select o.id_proc_tech, row_number() over (partition by o.id_proc_tech order by o.orderby)::integer as k,
       o.id, o.price, t.s_caption as optype
  from mnf_operation.operation o
  join mnf_operation.operation_type t on t.id = o.id_type
  join lg_proc p on p.proc_id = o.id_proc_tech;
alter table lg_op add primary key (id_proc_tech, k);
analyze lg_op;

create temp table lg_line as
select row_number() over (order by s.id)::integer as rn, s.id, s.id_app_doc, s.id_ii, s.id_ral,
       p.proc_id, d.d_date::date as d_from, least(d.d_date::date + d.mnf_days + d.out_days, current_date) as d_to,
       n.n_op
  from mnf_app.app_spec s
  join lg_doc d on d.id = s.id_app_doc
  join lg_proc p on p.id = s.id_ii
  join (select id_proc_tech, count(*)::integer as n_op from lg_op group by id_proc_tech) n
    on n.id_proc_tech = p.proc_id;

-- Who does what: the operation kinds of each section and its workers.
create temp table lg_worker as
select v.optype, row_number() over (partition by v.optype order by p.id)::integer as k, p.id
  from (values
    ('Резка', 'Заготовительный участок'),
    ('Гибка', 'Сборочный участок'),
    ('Сборка', 'Сборочный участок'),
    ('Упаковка', 'Сборочный участок'),
    ('Сварка', 'Сварочный участок'),
    ('Покраска', 'Покрасочный участок')
  ) as v(optype, dep)
  join cmn_department.department d on d.s_caption = v.dep
  join cmn_contractor.person p on p.id_department = d.id and p.b_employee;

create temp table lg_worker_n as
select optype, count(*)::integer as n from lg_worker group by optype;

analyze lg_line;
analyze lg_worker;

insert into accounts_dep.smena(data, smena, i_id, o_id, w_id, cena, kol_vo, brak, time, ok, vvod,
                               prize, color, id_doc, id_doc_item)
select w.data, w.smena, l.id_ii, o.id, wk.id, o.price, w.kol_vo, w.brak, w.time,
       case when w.data < current_date - 14 or w.r_ok < 0.3 then 'ok' else 'no' end,
       w.data + time '17:00' + w.r_ok * interval '3 hours',
       0, l.id_ral, l.id_app_doc, l.id
  from (select s.g, s.line_rn, s.r_op, s.r_worker, s.r_ok,
               l.d_from + floor(s.r_day * (l.d_to - l.d_from + 1))::integer as data,
               case when s.r_shift < 0.45 then 1 when s.r_shift < 0.85 then 2
                    when s.r_shift < 0.95 then 3 else 4 end as smena,
               1 + floor(s.r_qty * 60)::integer as kol_vo,
               case when s.r_brak < 0.05 then 1 + floor(s.r_brak * 60)::integer else 0 end as brak,
               30 + 10 * floor(s.r_time * 46)::integer as time
          from (select g,
                       1 + floor(random() * (select count(*) from lg_line))::integer as line_rn,
                       random() as r_op, random() as r_worker, random() as r_ok, random() as r_day,
                       random() as r_shift, random() as r_qty, random() as r_brak, random() as r_time
                  from generate_series(1, 100000) g) s
          join lg_line l on l.rn = s.line_rn) w
  join lg_line l on l.rn = w.line_rn
  join lg_op o on o.id_proc_tech = l.proc_id and o.k = 1 + floor(w.r_op * l.n_op)::integer
  join lg_worker_n wn on wn.optype = o.optype
  join lg_worker wk on wk.optype = o.optype and wk.k = 1 + floor(w.r_worker * wn.n)::integer
 order by w.data, w.smena, w.g;

-- ---------------------------------------------------------------------------
-- Last month on a bigger shop floor: three hundred more workers (personnel
-- numbers from 2001, never their ids) with 100,000 work records of theirs on
-- the working days, and the month's hour timesheet filled in from all the
-- work records of the month as the rebuild fills it.

insert into cmn_contractor.person(s_caption, s_second_name, s_first_name, s_third_name, b_employee,
                                  id_staffpos, id_department, id_role, s_code)
select w.last || ' ' || w.first || ' ' || w.middle, w.last, w.first, w.middle, true,
       s.id, s.id_department, r.id, (2000 + w.g)::text
  from (select g,
               (array['Алексеев', 'Борисов', 'Васильев', 'Григорьев', 'Дмитриев', 'Егоров', 'Жуков', 'Зуев',
                      'Ильин', 'Комаров', 'Лебедев', 'Морозов', 'Новиков', 'Осипов', 'Павлов', 'Романов',
                      'Соколов', 'Тихонов', 'Уваров', 'Филиппов'])[1 + g % 20] as last,
               (array['Андрей', 'Борис', 'Виктор', 'Геннадий', 'Денис', 'Евгений', 'Иван', 'Константин',
                      'Леонид', 'Максим', 'Олег', 'Юрий'])[1 + (g / 20) % 12] as first,
               (array['Андреевич', 'Борисович', 'Викторович', 'Петрович', 'Сергеевич', 'Иванович'])[1 + (g / 240 + g) % 6]
                   as middle
          from generate_series(1, 300) g) w
  join hrms_staffpos.staffpos s
    on s.s_caption = (array['Резчик металла', 'Электросварщик', 'Маляр порошковой окраски', 'Слесарь-сборщик'])[1 + w.g % 4]
  cross join adm_role.roles r
 where r.s_name = 'worker'
 order by w.g;

create temp table lg_month as
select date_trunc('month', current_date - interval '1 month')::date as first,
       date_trunc('month', current_date)::date as next;

create temp table lg_crew as
select row_number() over (order by id)::integer as k, id
  from cmn_contractor.person where s_code ~ '^2[0-9]{3}$';

create temp table lg_day as
select row_number() over (order by d)::integer as k, d::date as d
  from lg_month m cross join generate_series(m.first, m.next - 1, interval '1 day') d
 where extract(isodow from d) < 6;

-- The month's work goes to eight hundred request lines.
create temp table lg_busy as
select row_number() over (order by r)::integer as k, rn
  from (select rn, random() as r from lg_line order by r limit 800) b;

insert into accounts_dep.smena(data, smena, i_id, o_id, w_id, cena, kol_vo, brak, time, ok, vvod,
                               prize, color, id_doc, id_doc_item)
select dd.d, 1 + s.g % 3, l.id_ii, o.id, c.id, o.price, 1 + floor(s.r_qty * 40)::integer,
       case when s.r_brak < 0.05 then 1 else 0 end, s.g % 2,
       'no', dd.d + time '16:30', case when s.r_brak > 0.9 then 10 else 0 end,
       case when l.id_ral = 0 then 0
            else coalesce(substring(p.marka from 'RAL ([0-9]+)')::integer, 1) end,
       l.id_app_doc, l.id
  from (select g, random() as r_line, random() as r_op, random() as r_day, random() as r_qty, random() as r_brak
          from generate_series(1, 100000) g) s
  join lg_busy b on b.k = 1 + floor(s.r_line * 800)::integer
  join lg_line l on l.rn = b.rn
  join lg_op o on o.id_proc_tech = l.proc_id and o.k = 1 + floor(s.r_op * l.n_op)::integer
  join lg_crew c on c.k = 1 + s.g % 300
  join lg_day dd on dd.k = 1 + floor(s.r_day * (select count(*) from lg_day))::integer
  left join cmn_inventory_items.inventory_items p on p.id = l.id_ral
 order by dd.d, s.g;

do $$
declare
    cols text;
    vals text;
begin
    select * into cols, vals from pg_temp.lg_day_sums('s.time', 's.data');
    execute format(
        'insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type, %s)
         select s.w_id, s.smena, extract(month from m.first)::integer, extract(year from m.first)::integer, 0, %s
           from accounts_dep.smena s cross join lg_month m
          where s.data >= m.first and s.data < m.next
          group by s.w_id, s.smena, m.first', cols, vals);
end $$;

drop table lg_month, lg_crew, lg_day, lg_busy;

-- ---------------------------------------------------------------------------
-- The rest of the plant's year, so that every list has the volume it has at
-- the plant: more warehouses of each kind and stock in several of them,
-- receipt orders of bought material, request lines in every status with
-- their routes, material issued to them, finished-goods receipts and
-- shipments, purchase requests, a year of time work and every month's
-- timesheet, and the warehouses' movement log.

insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type)
values ('Склад металлопроката', '', 0, 2, 'Склад сырья'),
       ('Склад метизов и ЛКМ', '', 0, 2, 'Склад сырья'),
       ('Склад заготовок №2', '', 0, 1, 'Склад заготовок'),
       ('Склад ГП №2', '', 0, 0, 'Склад ГП');

create temp table lg_store as
select type, row_number() over (partition by type order by id)::integer as k, id
  from cmn_department.department where type in (0, 1, 2);
create temp table lg_store_n as
select type, count(*)::integer as n from lg_store group by type;

create temp table lg_staff as
select s_code, id from cmn_contractor.person where s_code in ('102', '104', '106', '107');

-- Request lines in every status, by the age of their request: the old ones
-- shipped, the middle ones made or in production, the new ones in
-- preparation or reserved.
create temp table lg_state as
select l.id, l.id_app_doc, l.id_ii, l.id_ral, l.proc_id, l.d_from, l.d_to,
       case when age > 45 then case when r < 0.85 then 5 when r < 0.95 then 4 else 3 end
            when age > 25 then case when r < 0.3 then 4 when r < 0.7 then 3 else 2 end
            when age > 10 then case when r < 0.15 then 3 when r < 0.75 then 2 else 1 end
            else case when r < 0.55 then 0 when r < 0.8 then 1 else 2 end end as state,
       random() as r2
  from (select l.*, current_date - l.d_from as age, random() as r from lg_line l) l;
alter table lg_state add primary key (id);
analyze lg_state;

update mnf_app.app_spec a
   set state = s.state,
       done = case when s.state >= 3 then a.cnt when s.state = 2 then round(a.cnt * s.r2 * 0.9) else 0 end,
       accept = s.state >= 1,
       accept_stock = case when s.state >= 4 then 2 when s.state = 3 then case when s.r2 < 0.5 then 1 else 2 end
                           else 0 end,
       job_price = round(a.cost_price * 0.3, 2),
       gds_price = round(a.cost_price * 0.5, 2)
  from lg_state s
 where s.id = a.id;

update mnf_app.app_doc d set state = 1
 where d.id in (select id_app_doc from lg_state group by id_app_doc having min(state) = 5);

update mnf_app.app_spec_ship sh set shipped = x.shipped
  from (select id_app_doc, id_ii, id_ral, sum(cnt) as shipped from mnf_app.app_spec
         where state = 5 group by id_app_doc, id_ii, id_ral) x
 where x.id_app_doc = sh.id_app_doc and x.id_ii = sh.id_ii and x.id_ral = sh.id_ral;

-- The route of every line: the operations of its process, done as far as
-- the line has got (in production the first operations further than the
-- last).
insert into mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, cnt, done, orderby)
select s.id, s.proc_id, o.id, a.cnt,
       case when s.state >= 3 then a.cnt
            when s.state = 2 then least(a.cnt, round(a.cnt * s.r2 * (1.4 - 0.3 * o.k)))
            else 0 end,
       o.k
  from lg_state s
  join mnf_app.app_spec a on a.id = s.id
  join lg_op o on o.id_proc_tech = s.proc_id
 order by s.id, o.k;

-- ---------------------------------------------------------------------------
-- Stock: material and paint in one to three raw-material warehouses, blanks
-- in the blank stores, products (in their colours) in the finished-goods
-- stores.  Reserves where lines wait for material.

insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, reserve, price)
select st.id, x.id, x.id_ral, x.cnt, round(x.cnt * x.res, 3), x.cost_price
  from (select i.id, 0 as id_ral, i.cost_price, i.grp,
               case i.grp when 'paint' then 2 when 'material' then 2 else 1 end as type,
               1 + (i.id * 7 + k.k) % 3 as store_no,
               case i.grp when 'paint' then round((20 + random() * 400)::numeric, 1)
                          when 'material' then round((50 + random() * 4000)::numeric, 1)
                          else (5 + floor(random() * 300))::numeric end as cnt,
               case when random() < 0.3 then random()::numeric * 0.4 else 0 end as res
          from lg_item i
          cross join generate_series(1, 3) k(k)
         where (i.grp in ('paint', 'material') and k.k <= 1 + i.id % 3)
            or (i.grp = 'blank' and k.k <= 1 and i.id % 5 < 3)) x
  join lg_store_n sn on sn.type = x.type
  join lg_store st on st.type = x.type and st.k = 1 + (x.store_no - 1) % sn.n
on conflict do nothing;

insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, reserve, price)
select st.id, x.id_ii, x.id_ral, x.cnt, x.reserve, x.price
  from (select a.id_ii, a.id_ral, sum(a.cnt) as cnt,
               sum(case when a.state = 4 then a.cnt else 0 end) as reserve,
               max(a.cost_price) as price, min(a.id) as first_line
          from mnf_app.app_spec a
          join lg_state s on s.id = a.id
         where a.state in (3, 4)
         group by a.id_ii, a.id_ral) x
  join lg_store_n sn on sn.type = 0
  join lg_store st on st.type = 0 and st.k = 1 + x.first_line % sn.n
on conflict do nothing;

-- ---------------------------------------------------------------------------
-- Material for the lines: the blank or material of each line from the
-- warehouse holding it, and the paint of painted lines; issued to
-- production once the line went there.

create temp table lg_holder as
select distinct on (s.id_ii) s.id_ii, s.id_stock from stk_stocks.stock s order by s.id_ii, s.count desc, s.id_stock;
alter table lg_holder add primary key (id_ii);

insert into stk_stocks.spec_out(id_stock_out, id_gds, id_stock, cnt_gds, price, d_datetime, accept, id_app_doc,
                                id_app_spec, id_ral, so_state)
select 0, m.id_gds, coalesce(h.id_stock, (select id from lg_store where type = 2 and k = 1)), m.cnt, m.price,
       (s.d_from + 1 + (s.id % 5)) + time '08:10', s.state >= 2, s.id_app_doc, s.id, 0, 0
  from lg_state s
  join mnf_app.app_spec a on a.id = s.id
  join lateral (select a.id_gds, round(a.cnt * ii.massa, 3) as cnt, g.cost_price as price
                  from cmn_inventory_items.inventory_items ii
                  join cmn_inventory_items.inventory_items g on g.id = a.id_gds::integer
                 where ii.id = a.id_ii::integer
                union all
                select a.id_ral, round(a.cnt * ii.ral_cons, 3), r.cost_price
                  from cmn_inventory_items.inventory_items ii
                  join cmn_inventory_items.inventory_items r on r.id = a.id_ral::integer
                 where ii.id = a.id_ii::integer and a.id_ral <> 0) m on true
  left join lg_holder h on h.id_ii = m.id_gds
 where s.state >= 1
 order by s.id;

-- Finished goods received into the finished-goods stores once a week from
-- the assembly section: the lines made that week, accepted except the last
-- week's.
create temp table lg_fg_receipt as
select nextval('stk_stocks.stock_in_id_seq')::integer as id, w.week,
       (select id from lg_store where type = 0 and k = 1 + (w.week - date '2000-01-03') / 7 % 2) as store
  from (select distinct date_trunc('week', least(s.d_to, current_date))::date as week
          from lg_state s where s.state >= 3) w
 order by w.week;

insert into stk_stocks.stock_in(id, date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department)
select r.id, r.week + 4, (r.week + 4) + time '15:30', 'ГП-' || to_char(r.week, 'IYYY-IW'),
       (select id from cmn_department.department where s_caption = 'Сборочный участок'), r.store
  from lg_fg_receipt r order by r.id;

insert into stk_stocks.spec_in(id_stock_in, id_gds, id_msm, cnt_gds, price, nds, d_datetime, accept, id_app_spec)
select r.id, a.id_ii, ii.id_msm, a.cnt, round(a.cnt * (a.job_price + a.gds_price), 2), 0, r.week + 4,
       a.accept_stock = 2, a.id
  from lg_state s
  join mnf_app.app_spec a on a.id = s.id
  join cmn_inventory_items.inventory_items ii on ii.id = a.id_ii::integer
  join lg_fg_receipt r on r.week = date_trunc('week', least(s.d_to, current_date))::date
 where s.state >= 3
 order by r.id, a.id;

-- Shipments: one document per request with lines shipping or shipped, on
-- its due date; shipped documents are closed.
create temp table lg_ship as
select nextval('stk_stocks.stock_out_id_seq')::integer as id, x.*
  from (select s.id_app_doc, min(s.state) as state, max(d.d_out) as d_out, max(d.id_jur_person) as id_jur_person
          from lg_state s join mnf_app.app_doc d on d.id = s.id_app_doc
         where s.state >= 4
         group by s.id_app_doc
         order by max(d.d_out), s.id_app_doc) x;

insert into stk_stocks.stock_out(id, id_person, id_jur_pers, id_accomp_doc, date_out, d_datetime, id_department, state)
select sh.id, (select id from lg_staff where s_code = '102'), sh.id_jur_person, 'ТН-' || sh.id,
       least(sh.d_out, current_date), least(sh.d_out, current_date) + time '11:00',
       (select id from lg_store where type = 0 and k = 1), case when sh.state = 5 then 1 else 0 end
  from lg_ship sh order by sh.id;

insert into stk_stocks.spec_out(id_stock_out, id_gds, id_stock, cnt_gds, price, d_datetime, accept, id_app_doc,
                                id_app_spec, id_ral, so_state)
select sh.id, a.id_ii, (select id from lg_store where type = 0 and k = 1), a.cnt, a.price,
       least(sh.d_out, current_date) + time '11:00', s.state = 5, a.id_app_doc, a.id, a.id_ral,
       case when s.state = 5 then 1 else 0 end
  from lg_state s
  join mnf_app.app_spec a on a.id = s.id
  join lg_ship sh on sh.id_app_doc = s.id_app_doc
 where s.state >= 4
 order by sh.id, a.id;

-- ---------------------------------------------------------------------------
-- Bought material: purchase requests of the supply engineer over the year
-- (some opened by the reservation itself), done, in buying or in
-- preparation by their age, and the receipt orders that brought it.

create temp table lg_bought as
select row_number() over (order by id)::integer as k, id, id_msm, cost_price
  from lg_item where grp in ('paint', 'material');

create temp table lg_pdoc as
select nextval('stk_purchase.purchase_doc_id_seq')::integer as id, x.*
  from (select g,
               date_trunc('minute', current_date - ((365.0 * g / 1000) * interval '1 day'))::timestamp(0) as d_date,
               random() < 0.2 as is_ai,
               5 + floor(random() * 20)::integer as n_lines,
               (select id from lg_customer c where c.rn = 1 + g % (select count(*) from lg_customer)) as supplier
          from generate_series(1, 1000) g
         order by 2) x;

insert into stk_purchase.purchase_doc(id, d_date, id_jur_person, id_person, d_in, state, is_ai)
select p.id, p.d_date, case when p.is_ai and p.d_date > current_date - interval '7 days' then 0 else p.supplier end,
       (select id from lg_staff where s_code = '106'), p.d_date::date + 10,
       case when p.d_date < current_date - interval '30 days' then 2 when p.d_date < current_date - interval '7 days' then 1 else 0 end,
       case when p.is_ai then 1 else 0 end
  from lg_pdoc p order by p.id;

insert into stk_purchase.purchase_spec(id_purchase_doc, id_gds, id_item, cnt, cnt_need, gds_price, state, accept)
select p.id, b.id, b.id, q.cnt, q.cnt, round(b.cost_price * (0.95 + random()::numeric * 0.1), 2),
       case when p.d_date < current_date - interval '30 days' then 2
            when p.d_date < current_date - interval '7 days' then 1
            else case when l.n % 3 = 0 then 0 else 1 end end,
       false
  from lg_pdoc p
  cross join lateral generate_series(1, p.n_lines) l(n)
  join lg_bought b on b.k = 1 + (p.g * 37 + l.n * 101) % (select count(*) from lg_bought)
  cross join lateral (select (array[50, 100, 200, 250, 500, 1000, 2000])[1 + (p.g + l.n) % 7]::numeric as cnt) q
 order by p.id, l.n;

-- Receipt orders of the raw-material stores: about four a working day,
-- accepted except those of the last three days.
create temp table lg_rdoc as
select nextval('stk_stocks.stock_in_id_seq')::integer as id, x.*
  from (select g, (current_date - (365.0 * g / 1000)::integer) as d,
               5 + floor(random() * 25)::integer as n_lines,
               (select id from lg_customer c where c.rn = 1 + (g * 7) % (select count(*) from lg_customer)) as supplier,
               (select id from lg_store where type = 2 and k = 1 + g % (select n from lg_store_n where type = 2)) as store
          from generate_series(1, 1000) g
         order by 2, 1) x;

insert into stk_stocks.stock_in(id, date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department)
select r.id, r.d, r.d + time '10:00' + (r.g % 7) * interval '1 hour', lpad((10000 + r.g)::text, 6, '0'),
       r.supplier, r.store
  from lg_rdoc r order by r.id;

insert into stk_stocks.spec_in(id_stock_in, id_gds, id_msm, cnt_gds, price, nds, d_datetime, accept)
select r.id, b.id, b.id_msm, q.cnt, round(b.cost_price * (0.95 + random()::numeric * 0.1), 2),
       round(q.cnt * b.cost_price * 0.2, 2), r.d, r.d < current_date - 3 or l.n % 4 = 0
  from lg_rdoc r
  cross join lateral generate_series(1, r.n_lines) l(n)
  join lg_bought b on b.k = 1 + (r.g * 53 + l.n * 97) % (select count(*) from lg_bought)
  cross join lateral (select (array[25, 50, 100, 200, 400, 800, 1500])[1 + (r.g * 3 + l.n) % 7]::numeric as cnt) q
 order by r.id, l.n;

-- ---------------------------------------------------------------------------
-- The movement log of the year: receipts in, material issued and finished
-- goods in and out, each on its day.

insert into stk_stocks.stk_move(id_stock, id_ii, cnt, all_cnt, s_user, d_date)
select m.id_stock, m.id_ii, m.cnt, greatest(m.cnt, 0) + 100, m.s_user, m.d_date
  from (select si.id_department as id_stock, s.id_gds as id_ii, s.cnt_gds as cnt, 'talvina' as s_user,
               si.d_datetime::timestamp as d_date
          from stk_stocks.spec_in s join stk_stocks.stock_in si on si.id = s.id_stock_in
         where s.accept
        union all
        select o.id_stock, o.id_gds, -o.cnt_gds, 'talvina', o.d_datetime
          from stk_stocks.spec_out o where o.accept) m
 order by m.d_date;

-- ---------------------------------------------------------------------------
alter table lg_prod add primary key (rn);
create temp table lg_any_worker as
select row_number() over (order by id)::integer as k, id from (select distinct id from lg_worker) w;
alter table lg_any_worker add primary key (k);

-- Time work of the year: a few records a working day, hourly and at the
-- average piece rate, on the class of a product; the timesheet rows of
-- those kinds carry their hours.

insert into accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)
select z.id_class_item, case when g.g % 3 = 0 then 7778 else 7777 end, w.id, d.d,
       extract(month from d.d)::integer, extract(year from d.d)::integer, 1, 1 + g.g % 8,
       case when g.g % 3 = 0 then 95 else 80 end, 0, case when g.g % 11 = 0 then 1 else 0 end
  from (select d::date as d from generate_series(current_date - 365, current_date - 1, interval '1 day') d
         where extract(isodow from d) < 6) d
  cross join generate_series(1, 12) g(g)
  join lg_any_worker w on w.k = 1 + (g.g * 7 + extract(doy from d.d)::integer) % (select count(*) from lg_any_worker)
  join lateral (select z.id_class_item from accounts_dep.izdel z
                 where z.id = (select id from lg_prod p where p.rn = 1 + (g.g * 97 + extract(doy from d.d)::integer * 13)
                                                                      % (select count(*) from lg_prod))) z on true
 order by d.d, g.g;

do $$
declare
    cols text;
    vals text;
begin
    select * into cols, vals from pg_temp.lg_day_sums('f.cnt', 'f.d_date');
    execute format(
        'insert into accounts_dep.h_tabel(w_id, i_type, month, year, i_night, %s)
         select f.id_p, f.id_o, f.i_mnth, f.i_year, f.i_night, %s
           from accounts_dep.fatigue f
          group by f.id_p, f.id_o, f.i_mnth, f.i_year, f.i_night
         on conflict do nothing', cols, vals);
    -- Every month's timesheet of work records, as the rebuild fills it
    -- (last month's is there already).
    select string_agg(format('sum(s.time) filter (where extract(day from s.data) = %s)', d), ', ' order by d)
      into vals
      from generate_series(1, 31) d;
    execute format(
        'insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type, %s)
         select s.w_id, s.smena, extract(month from s.data)::integer, extract(year from s.data)::integer, 0, %s
           from accounts_dep.smena s
          group by s.w_id, s.smena, extract(month from s.data), extract(year from s.data)
         on conflict do nothing', cols, vals);
end $$;

drop table lg_store, lg_store_n, lg_staff, lg_any_worker, lg_state, lg_holder, lg_fg_receipt, lg_ship, lg_bought, lg_pdoc, lg_rdoc;

drop table lg_kind, lg_item, lg_optype, lg_src, lg_src_n, lg_proc, lg_customer, lg_doc, lg_prod,
           lg_paint, lg_op, lg_line, lg_worker, lg_worker_n;

-- As autovacuum leaves a database that has settled: statistics and visibility.
vacuum analyze;
