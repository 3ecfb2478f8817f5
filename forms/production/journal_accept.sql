-- smena_accept_row
select accounts_dep.smena__accept_row_hwo(:id) as r
