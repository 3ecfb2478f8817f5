-- Schema version 1: the tables, keys, indexes and required rows of the first release.
-- Applied once, to a new database; what the rules do lives in db/rules/.

-- ================================================================ types
-- Domain types and schemas of the plant database.
-- Loaded into a fresh database by scripts/db.sh; every file of db/ runs in name order.

create schema if not exists cmn_department;
create schema if not exists hrms_staffpos;
create schema if not exists adm_role;
create schema if not exists adm_user;
create schema if not exists cmn_contractor;
create schema if not exists cmn_inventory_items;
create schema if not exists cmn_msm;
create schema if not exists cmn_gds_and_srv;
create schema if not exists cmn_classifier;
create schema if not exists mnf_operation;
create schema if not exists mnf_proc_tech;
create schema if not exists mnf_app;
create schema if not exists mnf_doc;
create schema if not exists stk_stocks;
create schema if not exists stk_purchase;
create schema if not exists accounts_dep;
-- The client casts to these by their bare names ("now()::t_date", "1::t_boolean",
-- "...::t_money"), so they live in public, which is on every search path.
create domain public.t_money    as numeric(15,4);
create domain public.t_id       as integer;
create domain public.t_integer  as integer;
create domain public.t_boolean  as boolean;
create domain public.t_date     as date;
create domain public.t_datetime as timestamp(0) without time zone;
-- Version of the newest client build that has connected, and the decimal
-- delimiter the client must use in numeric literals.
create table public.ver (
    d     integer,
    t     integer,
    delim varchar(255) not null default '.'
);

-- ================================================================ reference
-- Reference data: organisation, counterparties, items, units, operations and processes.

create table cmn_department.department (
    id            serial primary key,
    s_caption     varchar(254) not null default '',
    s_description varchar(4000) default '',
    id_parent     integer not null default 0,
    type          numeric(15,0) not null default -1,
    s_type        varchar(254) default ''
);
create table hrms_staffpos.staffpos (
    id            serial primary key,
    id_department integer default 0,
    s_caption     varchar(254) not null default '',
    d_begin       date,
    d_end         date,
    s_description varchar(4000) default ''
);
create table adm_role.roles (
    id        serial primary key,
    s_name    varchar(30) default '',
    s_caption varchar(254) not null default '',
    d_begin   date default current_date,
    d_end     date,
    b_active  boolean not null default true
);
create table cmn_contractor.person (
    id             serial primary key,
    s_caption      varchar(254) not null default '',
    s_second_name  varchar(254) default '',
    s_first_name   varchar(254) default '',
    s_third_name   varchar(254) default '',
    b_employee     boolean not null default true,
    id_staffpos    integer default 0,
    id_department  integer default 0,
    id_role        integer default 0,
    s_code         varchar(30)
);
create table adm_user.users (
    id           serial primary key,
    s_name       varchar(30) not null unique,
    s_caption    varchar(254) default '',
    d_registered date default current_date,
    d_closed     date,
    b_active     boolean not null default true,
    id_person    integer default 0
);
create table cmn_contractor.jur_person (
    id             serial primary key,
    s_caption      varchar(254) not null default '',
    s_full_caption varchar(254) default '',
    s_ogrn         varchar(254) default '',
    s_inn          varchar(254) default ''
);
create table cmn_inventory_items.nomenclature (
    id            serial primary key,
    s_caption     varchar(254) not null default '',
    id_department integer default 0,
    nom           varchar(254) default ''
);
create table cmn_inventory_items.ii_type (
    id        numeric(15,0) primary key,
    s_caption varchar(254) not null default ''
);
create table cmn_msm.msm (
    id               serial primary key,
    s_code           varchar(254) default '',
    s_caption        varchar(254) not null default '',
    s_identification varchar(254) default '',
    n_round          integer default 0
);
create table cmn_inventory_items.inventory_items (
    id         serial primary key,
    marka      varchar(254) not null default '',
    id_nom     integer default 0,
    id_type    integer default 0,
    massa      numeric(28,6) default 0,
    massa_kg   numeric(15,4) default 0,
    width      numeric(28,6) default 0,
    thick      numeric(28,6) default 0,
    ral        boolean not null default false,
    ral_cons   numeric(28,6) default 0,
    id_msm     integer default 0,
    cost_price numeric(28,6) not null default 0
);
create table cmn_gds_and_srv.gds_attr (
    id          serial primary key,
    i_id        integer not null references cmn_inventory_items.inventory_items(id) on delete cascade,
    f_color_qty numeric(28,6) default 0
);
create table mnf_operation.operation_type (
    id            serial primary key,
    s_caption     varchar(254) not null default '',
    s_description varchar(4000) default ''
);
create table mnf_operation.operation_state (
    id        numeric(15,0) primary key,
    s_caption varchar(254) not null default ''
);
create table mnf_proc_tech.proc_tech (
    id                 serial primary key,
    s_caption          varchar(254) not null default '',
    id_inventory_items integer default 0,
    id_gds             integer default 0
);
-- Operations go with their process.
create table mnf_operation.operation (
    id                 serial primary key,
    id_proc_tech       integer not null references mnf_proc_tech.proc_tech(id) on delete cascade,
    id_type            integer default -1,
    id_state           numeric(15,0) default 0,
    id_inventory_items integer default 0,
    price              numeric(15,4) not null default 0,
    orderby            integer default 0,
    id_gds_from        integer default 0,
    id_gds_to          integer default 0,
    f_qty_from         numeric(28,6) default 0
);
create index operation_proc_tech_idx on mnf_operation.operation(id_proc_tech);
create index proc_tech_item_idx on mnf_proc_tech.proc_tech(id_inventory_items);
create index person_staffpos_idx on cmn_contractor.person(id_staffpos);
create index person_department_idx on cmn_contractor.person(id_department);
create index person_role_idx on cmn_contractor.person(id_role);
create index items_marka_idx on cmn_inventory_items.inventory_items(marka);

-- ================================================================ requests
-- Production requests: headers, lines, shipping ledger; the route of each line.

create table mnf_app.app_doc (
    id            serial primary key,
    d_date        timestamp(0) not null default now(),
    id_jur_person numeric(15,0) default 0,
    id_person     numeric(15,0) default 0,
    d_mnf         date,
    d_out         date,
    m_id          numeric(15,0),
    id_app_doc    numeric(15,0) not null default 0,
    id_app_spec   numeric(15,0),
    state         integer not null default 0
);
create index app_doc_app_spec_idx on mnf_app.app_doc(id_app_spec);
-- The lines of a request go with their header.
create table mnf_app.app_spec (
    id           serial primary key,
    id_app_doc   integer not null references mnf_app.app_doc(id) on delete cascade,
    id_ii        numeric(15,0) not null default 0,
    id_ral       numeric(15,0) not null default 0,
    id_gds       numeric(15,0) default 0,
    cnt          numeric(28,6) not null default 0,
    done         numeric(28,6) not null default 0,
    price        numeric(15,4) default 0,
    cost_price   numeric(15,4) default 0,
    job_price    numeric(15,4) default 0,
    gds_price    numeric(15,4) default 0,
    master_id    integer not null default 0,
    state        integer not null default 0,
    accept       boolean not null default false,
    accept_stock integer not null default 0,
    id_stock_in  numeric(15,0) default 0
);
create index app_spec_doc_idx on mnf_app.app_spec(id_app_doc);
create index app_spec_ii_idx on mnf_app.app_spec(id_ii);
-- One ledger row per request, product and colour; found by that triple.
create table mnf_app.app_spec_ship (
    id         serial primary key,
    id_app_doc integer not null references mnf_app.app_doc(id) on delete cascade,
    id_ii      numeric(15,0) not null,
    id_ral     numeric(15,0) not null default 0,
    cnt        numeric(28,6) not null default 0,
    shipped    numeric(28,6) not null default 0
);
-- One ledger row per request, product and colour: the shipped quantity of a
-- line is kept in one place.
create unique index app_spec_ship_key_idx on mnf_app.app_spec_ship(id_app_doc, id_ii, id_ral);
-- Route of a request line: the operations of its process, with progress.
create table mnf_proc_tech.tp_operation (
    id           serial primary key,
    app_spec_id  integer not null references mnf_app.app_spec(id) on delete cascade,
    tp_id        integer default 0,
    operation_id integer default 0,
    cnt          numeric(28,6) not null default 0,
    done         numeric(28,6) not null default 0,
    orderby      integer default 0
);
create index tp_operation_spec_idx on mnf_proc_tech.tp_operation(app_spec_id);

-- ================================================================ stocks
-- Stock balances, receipt orders, issue and shipment documents, movement log.

create table stk_stocks.stock (
    id          serial primary key,
    id_stock    numeric(15,0) not null,
    id_ii       numeric(15,0) not null,
    id_ral      numeric(15,0) not null default 0,
    count       numeric(28,6) not null default 0,
    reserve     numeric(28,6) not null default 0,
    price       numeric(28,6) not null default 0,
    gds_price   numeric(15,4) not null default 0,
    job_price   numeric(15,4) not null default 0,
    ral_price   numeric(15,4) not null default 0,
    id_app_doc  numeric(15,0) default 0,
    id_app_spec numeric(15,0) default 0
);
-- One row per warehouse, item and colour: receipts and transfers add to it.
create unique index stock_item_idx on stk_stocks.stock(id_ii, id_stock, id_ral);
create table stk_stocks.stock_in (
    id            serial primary key,
    date_in       date,
    d_datetime    timestamp(0) not null default now(),
    id_accomp_doc varchar(254) default '0',
    id_jur_pers   numeric(15,0) default 0,
    id_department numeric(15,0) default 0
);
-- The lines of a receipt order go with it.
create table stk_stocks.spec_in (
    id               serial primary key,
    id_stock_in      integer not null references stk_stocks.stock_in(id) on delete cascade,
    id_gds           numeric(15,0) not null default 0,
    id_msm           numeric(15,0) default 0,
    cnt_gds          numeric(28,6) not null default 0,
    price            numeric(15,4) not null default 0,
    nds              numeric(15,4) default 0,
    d_datetime       date default current_date,
    accept           boolean not null default false,
    id_app_spec      numeric(15,0) default 0,
    id_purchase_spec numeric(15,0) not null default 0
);
create index spec_in_order_idx on stk_stocks.spec_in(id_stock_in);
create table stk_stocks.stock_out (
    id            serial primary key,
    id_person     numeric(15,0) default 0,
    id_jur_pers   numeric(15,0) default 0,
    id_accomp_doc varchar(254) default '0',
    date_out      date,
    d_datetime    timestamp(0) not null default now(),
    id_department numeric(15,0) default 0,
    state         integer not null default 0
);
create table stk_stocks.spec_out (
    id           serial primary key,
    id_stock_out numeric(15,0) not null default 0,
    id_gds       numeric(15,0) not null default 0,
    id_stock     numeric(15,0) default 0,
    cnt_gds      numeric(28,6) not null default 0,
    price        numeric(15,4) not null default 0,
    d_datetime   timestamp(0) default now(),
    accept       boolean not null default false,
    id_app_doc   numeric(15,0) default 0,
    id_app_spec  numeric(15,0) default 0,
    id_ral       numeric(15,0) default 0,
    so_state     integer not null default 0
);
create index spec_out_app_spec_idx on stk_stocks.spec_out(id_app_spec);
create index spec_out_doc_idx on stk_stocks.spec_out(id_stock_out);
create table stk_stocks.stk_move (
    id       serial primary key,
    id_stock numeric(15,0) not null,
    id_ii    numeric(15,0) not null,
    cnt      numeric(28,6) not null,
    all_cnt  numeric(28,6) not null,
    s_user   varchar(254) not null default session_user,
    d_date   timestamp not null default clock_timestamp()
);
create index stk_move_date_idx on stk_stocks.stk_move(d_date);

-- ================================================================ shopfloor
-- Shop-floor accounting: work records, material use, brigades, timesheets,
-- time-work records and the older directories the reports still read.

create table accounts_dep.smena (
    id            serial primary key,
    data          date not null,
    smena         integer not null default 1,
    i_id          integer default 0,
    o_id          integer default 0,
    w_id          integer default 0,
    cena          numeric(15,4) not null default 0,
    kol_vo        numeric(28,6) not null default 0,
    brak          integer not null default 0,
    time          integer not null default 0,
    ok            char(2) not null default 'no',
    vvod          timestamp(0) default now(),
    prize         numeric(15,4) default 0,
    color         integer default 0,
    id_doc        numeric(15,0) default 0,
    id_doc_item   numeric(15,0) default 0,
    f_gds_qty_use numeric(28,6) default 0,
    id_gds_use    numeric(15,0) default 0,
    id_cons_use   numeric(15,0) default 0
);
create index smena_data_idx on accounts_dep.smena(data, smena);
create index smena_doc_item_idx on accounts_dep.smena(id_doc_item);
create index smena_worker_idx on accounts_dep.smena(w_id, data);
-- Material booked against a work record goes with the record (the client
-- empties the work records with a plain truncate, so no foreign key here).
create table accounts_dep.smena_gds_use (
    id          serial primary key,
    id_smena    integer not null,
    id_gds_use  numeric(15,0) default 0,
    f_qty_use   double precision default 0,
    id_cons_use numeric(15,0)
);
create index smena_gds_use_smena_idx on accounts_dep.smena_gds_use(id_smena);
create table accounts_dep.person_temp (
    id        serial primary key,
    id_smena  integer not null,
    id_person integer not null
);
create table accounts_dep.h_tabel (
    id     serial primary key,
    w_id   integer not null,
    smena  integer,
    month  integer not null,
    year   integer not null,
    d1 integer, d2 integer, d3 integer, d4 integer, d5 integer, d6 integer, d7 integer,
    d8 integer, d9 integer, d10 integer, d11 integer, d12 integer, d13 integer, d14 integer,
    d15 integer, d16 integer, d17 integer, d18 integer, d19 integer, d20 integer, d21 integer,
    d22 integer, d23 integer, d24 integer, d25 integer, d26 integer, d27 integer, d28 integer,
    d29 integer, d30 integer, d31 integer,
    i_type  integer not null default 0,
    i_night integer
);
create index h_tabel_month_idx on accounts_dep.h_tabel(year, month, w_id);
-- Older directories, read by the time-work screens and the reports.
create table cmn_classifier.item (
    id        serial primary key,
    s_caption varchar(254) not null default '',
    id_level  integer default 0
);
create table accounts_dep.vid_oper (
    id  integer primary key,
    vid char(128) not null default ''
);
create table accounts_dep.oper (
    id       serial primary key,
    vid      integer default 0,
    naimen   smallint default 0,
    i_id     integer default 0,
    cena     numeric(15,4) default 0,
    cena_new double precision default 0
);
create table accounts_dep.person (
    id  integer primary key,
    fio text not null default ''
);
create table accounts_dep.izdel (
    id            integer primary key,
    id_class_item integer default 0,
    marka         varchar(254) default '',
    nom           varchar(254) default '',
    massa         numeric(28,6) default 0
);
create table accounts_dep.inventory_items (
    id    integer primary key,
    marka varchar(254) default '',
    nom   varchar(254) default '',
    massa numeric(28,6) default 0
);
create table accounts_dep.norm (
    id     serial primary key,
    o_id   integer not null default 0,
    norma  integer default 0,
    prize  integer default 0,
    price  double precision default 0
);
create table accounts_dep.fatigue (
    id        serial primary key,
    id_nom    numeric(15,0) default 0,
    id_o      numeric(15,0) default 0,
    id_p      numeric(15,0) default 0,
    d_date    date not null,
    i_mnth    integer,
    i_year    integer,
    i_smena   integer default 1,
    cnt       integer not null default 0,
    price     numeric(15,4) default 0,
    i_holiday integer not null default 0,
    i_night   integer not null default 0
);
create index fatigue_date_idx on accounts_dep.fatigue(d_date);
-- Production documents of the older reports.
create table mnf_doc.doc (
    id       serial primary key,
    s_number varchar(254) not null default '',
    d_date   date default current_date
);

-- ================================================================ purchasing
-- Purchase requests.

create table stk_purchase.purchase_doc (
    id            serial primary key,
    d_date        timestamp(0) not null default now(),
    id_jur_person numeric(15,0) default 0,
    id_person     numeric(15,0) default 0,
    d_in          date,
    state         integer not null default 0,
    id_app_doc    numeric(15,0) default 0,
    id_app_spec   numeric(15,0) default 0,
    is_ai         integer not null default 0
);
-- The lines of a purchase request go with it.
create table stk_purchase.purchase_spec (
    id              serial primary key,
    id_purchase_doc integer not null references stk_purchase.purchase_doc(id) on delete cascade,
    id_gds          numeric(15,0) not null default 0,
    id_item         numeric(15,0) default 0,
    cnt             numeric(28,6) not null default 0,
    cnt_need        numeric(28,6) not null default 0,
    gds_price       numeric(15,4) not null default 0,
    state           integer not null default 0,
    accept          boolean not null default false,
    id_app_spec     numeric(15,0) default 0
);
create index purchase_spec_doc_idx on stk_purchase.purchase_spec(id_purchase_doc);
create index purchase_spec_app_spec_idx on stk_purchase.purchase_spec(id_app_spec);

-- ================================================================ required rows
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

-- ================================================================ shopfloor
-- Shop-floor rules: a work record's save, change, deletion, acceptance and
-- division among a brigade, the material booked against it, and the hour
-- timesheet cell that all of them keep in step.
--
-- Every rule is one function called inside the screen's action, so that a
-- save is the record, its counters, its write-offs and its timesheet cell
-- together or nothing.  Locks are taken in one order by every writer here:
-- request line, work record, route operation, stock rows by id, timesheet
-- rows by worker.

-- What a work record took off a stock row (count and reserve), so that its
-- deletion gives back exactly that to the same row.
create table accounts_dep.smena_write_off (
    id           serial primary key,
    id_smena     integer not null,
    id_stock_row integer not null,
    cnt          numeric(28,6) not null default 0,
    reserve      numeric(28,6) not null default 0
);
create index smena_write_off_smena_idx on accounts_dep.smena_write_off(id_smena);
-- One timesheet row per worker, shift (work records) or day/night (time
-- work), kind, month and year: a cell is found, never counted and inserted.
create unique index h_tabel_cell_key on accounts_dep.h_tabel(
    w_id, coalesce(smena, 0), i_type, coalesce(i_night, 0), month, year);
-- A brigade member is listed once per record.
create unique index person_temp_member_key on accounts_dep.person_temp(id_smena, id_person);

-- ================================================================ old relations
-- The older directories of the shop floor follow the reference tables: the
-- reports, the time-work screens and the average piece rate read persons,
-- items with their nomenclature and class, kinds of work, operations and
-- request documents from them, so whatever the screens enter into the newer
-- tables is copied there by the triggers below, under the same ids.
--
--   cmn_contractor.person          -> accounts_dep.person (fio)
--   cmn_inventory_items.nomenclature -> cmn_classifier.item (a class of level 2 per kind)
--   cmn_inventory_items.inventory_items -> accounts_dep.inventory_items, accounts_dep.izdel
--   mnf_operation.operation_type   -> accounts_dep.vid_oper
--   mnf_operation.operation        -> accounts_dep.oper
--   mnf_app.app_doc                -> mnf_doc.doc
--
-- The two kinds of time work keep the ids 7777 and 7778 in vid_oper and
-- oper: operation kinds and operations never get those ids.

-- The class that stands for a nomenclature kind.
alter table cmn_classifier.item add column id_nom integer;
create unique index item_nom_key on cmn_classifier.item(id_nom);
-- ---------------------------------------------------------------- what is there already

insert into accounts_dep.person(id, fio)
select id, s_caption from cmn_contractor.person order by id
on conflict (id) do update set fio = excluded.fio;
insert into cmn_classifier.item(s_caption, id_level, id_nom)
select s_caption, 2, id from cmn_inventory_items.nomenclature order by id
on conflict (id_nom) do update set s_caption = excluded.s_caption;
-- The older item directories get the rows already there (item 0).
insert into accounts_dep.inventory_items(id, marka, nom, massa)
select id, coalesce(marka, ''), '', coalesce(massa, 0) from cmn_inventory_items.inventory_items order by id;
insert into accounts_dep.izdel(id, id_class_item, marka, nom, massa)
select id, 0, coalesce(marka, ''), '', coalesce(massa, 0) from cmn_inventory_items.inventory_items order by id;
insert into accounts_dep.vid_oper(id, vid)
select id, left(s_caption, 128) from mnf_operation.operation_type where id not in (7777, 7778) order by id
on conflict (id) do update set vid = excluded.vid;
insert into accounts_dep.oper(id, vid, naimen, i_id, cena)
select id, id_type, coalesce(id_state, 0)::smallint, id_inventory_items, price
  from mnf_operation.operation where id not in (7777, 7778) order by id
on conflict (id) do update set vid = excluded.vid, naimen = excluded.naimen, i_id = excluded.i_id, cena = excluded.cena;
insert into mnf_doc.doc(id, s_number, d_date)
select a.id, a.id::text, a.d_date::date from mnf_app.app_doc a order by a.id
on conflict (id) do update set s_number = excluded.s_number, d_date = excluded.d_date;
