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

-- Creates a request line (status 0) and returns its id.
create function mnf_app.ins_app_spec(p_id_ii numeric, p_cnt numeric, p_id_app_doc numeric,
                                     p_id_ral numeric, p_id_gds numeric, p_price numeric,
                                     p_cost_price numeric)
returns integer language sql as $$
    insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price)
    values (p_id_ii, p_cnt, p_id_app_doc, p_id_ral, p_id_gds, p_price, p_cost_price)
    returning id;
$$;
