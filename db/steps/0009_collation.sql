-- Schema version 9: the order a Russian reader expects, on the server.
--
-- The program sorts text by Russian rules with the numbers in it read as
-- numbers ("Лист 2 мм" before "Лист 10 мм"), letters of either case
-- together.  A statement that orders its rows by this collation hands the
-- list its rows already in that order, and the program does not sort them
-- again.
create collation if not exists public.ru_numeric (provider = icu, locale = 'ru-RU-u-kn-true');
