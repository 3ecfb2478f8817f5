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

create function accounts_dep.smena_drop_gds_use() returns trigger
language plpgsql as $$
begin
    if tg_op = 'TRUNCATE' then
        truncate table accounts_dep.smena_gds_use;
        return null;
    end if;
    delete from accounts_dep.smena_gds_use where id_smena = old.id;
    return old;
end $$;

create trigger smena_gds_use_follow after delete on accounts_dep.smena
    for each row execute function accounts_dep.smena_drop_gds_use();
create trigger smena_gds_use_follow_truncate after truncate on accounts_dep.smena
    for each statement execute function accounts_dep.smena_drop_gds_use();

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
