-- Reference data: organisation, counterparties, items, units, operations and processes.

create table cmn_department.department (
    id            serial primary key,
    s_caption     varchar(254) not null default '',
    s_description varchar(4000) default '',
    id_parent     integer not null default 0,
    type          numeric(15,0) not null default -1,
    s_type        varchar(254) default ''
);

-- Possible parents of a department: every department, plus the row 0 that
-- stands for "no parent" so top-level departments are listed too.
create view cmn_department.v_department as
    select 0 as id, ''::varchar(254) as s_caption
    union all
    select id, s_caption from cmn_department.department;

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
