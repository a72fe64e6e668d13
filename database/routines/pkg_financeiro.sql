-- Next valid due date on or after the date: weekends and the company's
-- holidays (or holidays of every company) move it forward.
CREATE OR REPLACE FUNCTION pkg_financeiro.vencimento_prorrogado(p_codigo_empresa numeric, p_data timestamp)
  RETURNS timestamp(0)
  LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_data date := p_data::date;
BEGIN
  IF v_data IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE extract(isodow FROM v_data) IN (6, 7)
        OR EXISTS (SELECT 1 FROM velta_fin.feriado f
                    WHERE f.data = v_data
                      AND (f.codigo_empresa IS NULL OR f.codigo_empresa = p_codigo_empresa)) LOOP
    v_data := v_data + 1;
  END LOOP;
  RETURN v_data::timestamp(0);
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_financeiro TO velta_user;
