-- Small server functions the purchasing screens call inside their SQL:
-- formatting, currency values, unit conversion, supplier names, stock,
-- consumption, pending quantities, last purchases and due dates.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra;
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_material;
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_fornecedor;
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
CREATE SCHEMA IF NOT EXISTS pkg_ordem_compra;
CREATE SCHEMA IF NOT EXISTS pkg_financeiro;

---------------------------------------------------------------------------
-- Text helpers.

CREATE OR REPLACE FUNCTION velta.so_numero(p_texto text) RETURNS varchar
  LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g')::varchar
$$;

-- 14 digits as 99.999.999/9999-99; anything else comes back unchanged.
CREATE OR REPLACE FUNCTION velta.formata_cnpj(p_cnpj text) RETURNS varchar
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 14
              THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/'
                   || substr(d, 9, 4) || '-' || substr(d, 13, 2)
              ELSE p_cnpj END::varchar
    FROM (SELECT velta.so_numero(p_cnpj) AS d) x
$$;

-- 11 digits as 999.999.999-99; anything else comes back unchanged.
CREATE OR REPLACE FUNCTION velta.formata_cpf(p_cpf text) RETURNS varchar
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 11
              THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
              ELSE p_cpf END::varchar
    FROM (SELECT velta.so_numero(p_cpf) AS d) x
$$;

-- 1 when the connected user may work with the company, else 0.
CREATE OR REPLACE FUNCTION velta.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT CASE WHEN EXISTS (SELECT 1 FROM velta.empresas_permitidas WHERE codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END::numeric
  );
END $$;

---------------------------------------------------------------------------
-- Currencies.

-- Value of one unit of the currency on the date, in the company currency:
-- 1 for the national currency, else the latest value on or before the date;
-- empty when the currency has no value yet.
CREATE OR REPLACE FUNCTION velta_fin.valor_indice(p_codigo_indice numeric, p_data timestamp) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT CASE WHEN i.nacional = 1 THEN 1::numeric
                ELSE (SELECT c.valor FROM velta_fin.cotacao_indice c
                       WHERE c.codigo_indice = i.codigo_indice AND c.data <= p_data::date
                       ORDER BY c.data DESC LIMIT 1) END
      FROM velta_fin.indice i
     WHERE i.codigo_indice = p_codigo_indice
  );
END $$;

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

---------------------------------------------------------------------------
-- Materials and suppliers.

-- Factor of the unit relative to the material's own unit (one unit = factor
-- material units); 1 for the material's unit, an empty unit or an unknown one.
CREATE OR REPLACE FUNCTION velta_mat.f_fator_conversao_compra(p_codigo_material numeric, p_unidade varchar)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce((SELECT c.fator
                       FROM velta_mat.conversao_unidade c
                       JOIN velta_mat.material m ON m.codigo_material = c.codigo_material
                      WHERE c.codigo_material = p_codigo_material
                        AND c.codigo_unidade_medida = p_unidade
                        AND m.codigo_unidade_medida <> p_unidade), 1::numeric)
  );
END $$;

-- The material's name as the supplier knows it, else its own name.
CREATE OR REPLACE FUNCTION velta_mat.nome_material(p_codigo_material numeric, p_codigo_fornecedor numeric)
  RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce((SELECT nullif(btrim(mf.nome_material_fornecedor), '')
                       FROM velta_mat.material_fornecedor mf
                      WHERE mf.codigo_material = p_codigo_material
                        AND mf.codigo_fornecedor = p_codigo_fornecedor),
                    (SELECT m.nome FROM velta_mat.material m WHERE m.codigo_material = p_codigo_material))::varchar
  );
END $$;

-- A active, I inactive, B blocked.
CREATE OR REPLACE FUNCTION velta_mat.situacao_fornecedor(p_codigo_fornecedor numeric) RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT situacao::varchar FROM velta_mat.fornecedor WHERE codigo_fornecedor = p_codigo_fornecedor
  );
END $$;

-- The supplier's current BRC homologation: its most recent one (latest
-- end date) when that one is in force, else empty.
CREATE OR REPLACE FUNCTION velta_mat.homologacao_brc_vigente(p_codigo_fornecedor numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT CASE WHEN upper(h.descricao_situacao) = 'VIGENTE' THEN h.id_homolog_fornecedor END
      FROM velta_mat.v_brc_homolog_forncedor h
     WHERE h.codigo_fornecedor = p_codigo_fornecedor
     ORDER BY h.data_final DESC, h.id_homolog_fornecedor DESC
     LIMIT 1
  );
END $$;

---------------------------------------------------------------------------
-- Stock and consumption, in the material's unit.

CREATE OR REPLACE FUNCTION velta_mat.estoque_atual_almoxarifado(p_codigo_material numeric,
                                                                p_codigo_almoxarifado numeric,
                                                                p_data timestamp) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(sum(s.quantidade_entrada - s.quantidade_saida), 0)
      FROM velta_mat.saldo_estoque s
     WHERE s.codigo_material = p_codigo_material
       AND s.codigo_almoxarifado = p_codigo_almoxarifado
       AND s.data_saldo <= p_data
  );
END $$;

CREATE OR REPLACE FUNCTION velta_mat.estoque_atual(p_codigo_material numeric, p_data timestamp,
                                                   p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(sum(s.quantidade_entrada - s.quantidade_saida), 0)
      FROM velta_mat.saldo_estoque s
      JOIN velta_mat.almoxarifado a ON a.codigo_almoxarifado = s.codigo_almoxarifado
     WHERE s.codigo_material = p_codigo_material
       AND a.codigo_empresa = p_codigo_empresa
       AND s.data_saldo <= p_data
  );
END $$;

-- Quantity that left the company's warehouses between the two moments (days inclusive).
CREATE OR REPLACE FUNCTION velta_mat.saidas(p_codigo_material numeric, p_data_inicial timestamp,
                                            p_data_final timestamp, p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(sum(s.quantidade_saida), 0)
      FROM velta_mat.saldo_estoque s
      JOIN velta_mat.almoxarifado a ON a.codigo_almoxarifado = s.codigo_almoxarifado
     WHERE s.codigo_material = p_codigo_material
       AND a.codigo_empresa = p_codigo_empresa
       AND s.data_saldo BETWEEN p_data_inicial::date AND p_data_final
  );
END $$;

-- Average monthly consumption over the three whole months before the date's month.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(p_codigo_material numeric,
                                                                         p_data timestamp,
                                                                         p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT round(velta_mat.saidas(p_codigo_material,
                                  date_trunc('month', p_data) - interval '3 months',
                                  date_trunc('month', p_data) - interval '1 second',
                                  p_codigo_empresa) / 3, 4)
  );
END $$;

-- Quantity of the material still requested and not yet ordered: requests
-- awaiting approval or approved, not written off, without an order item, of
-- the company (and of the warehouse when one is given), dated up to the
-- date, leaving out the request being viewed.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(p_codigo_material numeric,
                                                                        p_codigo_almoxarifado numeric,
                                                                        p_codigo_empresa numeric,
                                                                        p_data timestamp,
                                                                        p_ano_solicitacao numeric,
                                                                        p_numero_solicitacao numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(sum(s.quantidade * velta_mat.f_fator_conversao_compra(s.codigo_material,
                                                                          s.codigo_unidade_medida)), 0)
      FROM velta_mat.solicitacao_compra s
     WHERE s.codigo_material = p_codigo_material
       AND s.codigo_empresa = p_codigo_empresa
       AND (coalesce(p_codigo_almoxarifado, 0) = 0 OR s.codigo_almoxarifado = p_codigo_almoxarifado)
       AND s.aprovado IN ('P', 'S')
       AND s.data_baixa IS NULL
       AND s.id_item_compra IS NULL
       AND s.data < p_data::date + 1
       AND NOT (s.ano_solicitacao = p_ano_solicitacao AND s.numero_solicitacao = p_numero_solicitacao)
  );
END $$;

-- Unit price of the latest receipt of the material by the company on or before the date.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(p_codigo_material numeric,
                                                                     p_data timestamp,
                                                                     p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT round(i.valor_total / CASE WHEN i.quantidade_conversao = 0 THEN 1 ELSE i.quantidade_conversao END, 5)
      FROM velta_mat.item_entrada i
      JOIN velta_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
     WHERE i.codigo_material = p_codigo_material
       AND n.codigo_empresa = p_codigo_empresa
       AND n.data_entrada < p_data::date + 1
     ORDER BY n.data_entrada DESC, n.sequencial_nota_entrada DESC, i.sequencial_item_entrada DESC
     LIMIT 1
  );
END $$;

-- Remarks of the process's requests for the material, distinct, joined by " / ".
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.observacao(p_ano_processo numeric, p_numero_processo numeric,
                                                            p_codigo_material numeric) RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT string_agg(o, ' / ' ORDER BY o)::varchar
      FROM (SELECT DISTINCT btrim(s.observacao) AS o
              FROM velta_mat.solicitacao_compra s
             WHERE s.ano_processo = p_ano_processo
               AND s.numero_processo = p_numero_processo
               AND s.codigo_material = p_codigo_material
               AND btrim(s.observacao) <> '') x
  );
END $$;

-- Quantity of the material ordered by the company and not yet received
-- (orders not rejected and not written off), in the material's unit.
CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(p_codigo_material numeric,
                                                               p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)
                        * velta_mat.f_fator_conversao_compra(i.codigo_material, i.codigo_unidade_medida)), 0)
      FROM velta_mat.item_compra i
      JOIN velta_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                   AND o.numero_ordem_compra = i.numero_ordem_compra
     WHERE i.codigo_material = p_codigo_material
       AND o.codigo_empresa = p_codigo_empresa
       AND o.aprovado IS DISTINCT FROM 'N'
       AND o.data_baixa IS NULL
       AND i.aprovado = 1
  );
END $$;

-- The order's instalments as text: "form - due date - amount" joined by "; ".
CREATE OR REPLACE FUNCTION velta_mat.f_condicao_pagamento(p_ano_ordem_compra numeric,
                                                          p_numero_ordem_compra numeric) RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT string_agg(f.descricao || ' - ' || to_char(p.data_vencimento, 'DD/MM/YYYY') || ' - '
                      || to_char(p.valor_parcela, 'FM999G999G999G990D00'),
                      '; ' ORDER BY p.data_vencimento, f.dias)::varchar
      FROM velta_mat.ordem_compra o
      JOIN velta_mat.pagamento_compra p ON p.ano_processo = o.ano_processo
                                       AND p.numero_processo = o.numero_processo
                                       AND p.codigo_fornecedor = o.codigo_fornecedor
      JOIN velta_mat.forma_pagamento f ON f.codigo_forma_pagamento = p.codigo_forma_pagamento
     WHERE o.ano_ordem_compra = p_ano_ordem_compra
       AND o.numero_ordem_compra = p_numero_ordem_compra
  );
END $$;
