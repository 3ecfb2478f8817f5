-- app_spec
select * from mnf_app.v_app_spec55
