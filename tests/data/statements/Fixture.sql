-- plain
select 1

-- indented
-- A comment line is not part of the text.
select a, b  	
    from t
	where a = :a and b = 'x  y'


    order by a
-- crlf
select 2
    from t
