-- once
select 1
-- once
select 2
