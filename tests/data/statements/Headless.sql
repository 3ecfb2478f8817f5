select 1
-- late
select 2
