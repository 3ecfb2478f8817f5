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

-- Every change of a stock count leaves a row in the movement log.
create function stk_stocks.log_stock_move() returns trigger
language plpgsql as $$
declare
    moved numeric;
begin
    if tg_op = 'INSERT' then
        moved := new.count;
    else
        moved := new.count - old.count;
    end if;
    if moved is distinct from 0 and moved is not null then
        insert into stk_stocks.stk_move(id_stock, id_ii, cnt, all_cnt, s_user, d_date)
        values (new.id_stock, new.id_ii, moved, new.count, session_user, clock_timestamp());
    end if;
    return new;
end $$;

create trigger stock_move_log
    after insert or update of count on stk_stocks.stock
    for each row execute function stk_stocks.log_stock_move();
