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

-- Opens an automatic purchase request (state 0, is_ai 1) for an employee and a
-- delivery date given as day.month.year; returns its id.
create function stk_purchase.ins_purch_doc(p_id_person numeric, p_d_in text)
returns integer language sql as $$
    insert into stk_purchase.purchase_doc(id_person, d_in, state, is_ai)
    values (p_id_person, to_date(p_d_in, 'DD.MM.YYYY'), 0, 1)
    returning id;
$$;
