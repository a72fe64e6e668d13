-- Purchase situation of a process, derived from its orders (first rule that holds wins).
\ir fixture_compras.sql

-- An order of process p for supplier f, with one item of 10 units of which
-- "recebido" arrived, optionally delivered (a delivery row) and written off.
CREATE PROCEDURE pg_temp.oc(p numeric, f numeric, aprovado char, enviada int, previsao_dias int,
                            recebido numeric DEFAULT 0, entregue boolean DEFAULT false, baixada boolean DEFAULT false)
  LANGUAGE plpgsql AS $$
DECLARE
  v_numero numeric := nextval('velta_mat.sq_ordem_compra');
BEGIN
  INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                      codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega,
                                      tipo_frete, aprovado, enviada, previsao_entrega, data_baixa)
  VALUES (2024, v_numero, 2024, p, f, 91, 1, 91, 'C', aprovado, enviada, current_date + previsao_dias,
          CASE WHEN baixada THEN current_date END);
  INSERT INTO velta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade,
                                     quantidade_recebida, valor_unitario, valor_total)
  VALUES (2024, v_numero, 9101, 10, recebido, 1, 10);
  IF entregue THEN
    INSERT INTO velta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra) VALUES (2024, v_numero);
  END IF;
END $$;

CREATE TABLE pg_temp.caso (processo numeric, descricao text);
INSERT INTO pg_temp.caso VALUES
  (910041, 'sem ordens'),
  (910042, 'ordens ainda não liberadas'),
  (910043, 'liberadas, aguardando aprovação'),
  (910044, 'uma aprovada e não enviada'),
  (910045, 'todas reprovadas'),
  (910046, 'uma reprovada, outra enviada no prazo'),
  (910047, 'uma reprovada, outra enviada e atrasada'),
  (910048, 'recebimento parcial com entrega'),
  (910049, 'tudo recebido'),
  (910050, 'baixada sem nada recebido, outra aguardando'),
  (910051, 'baixada toda recebida e outra toda recebida'),
  (910052, 'entrega registrada sem nada recebido'),
  (910053, 'enviada sem previsão: nenhuma regra'),
  (910054, 'recebida a mais não é integral'),
  (910055, 'uma reprovada, outra aguardando aprovação');
DO $$
DECLARE p numeric;
BEGIN
  FOR p IN SELECT processo FROM pg_temp.caso LOOP
    CALL teste.processo(p);
  END LOOP;
END $$;
UPDATE velta_mat.processo_compra SET situacao = 'E' WHERE numero_processo BETWEEN 910043 AND 910055;

CALL pg_temp.oc(910042, 9101, NULL, 0, 10);
CALL pg_temp.oc(910043, 9101, NULL, 0, 10); CALL pg_temp.oc(910043, 9102, NULL, 0, 10);
CALL pg_temp.oc(910044, 9101, 'S', 0, 10); CALL pg_temp.oc(910044, 9102, NULL, 0, 10);
CALL pg_temp.oc(910045, 9101, 'N', 0, 10); CALL pg_temp.oc(910045, 9102, 'N', 0, 10);
CALL pg_temp.oc(910046, 9101, 'N', 0, 10); CALL pg_temp.oc(910046, 9102, 'S', 1, 0);
CALL pg_temp.oc(910047, 9101, 'N', 0, 10); CALL pg_temp.oc(910047, 9102, 'S', 1, -1);
CALL pg_temp.oc(910048, 9101, 'S', 1, -5, 4, true); CALL pg_temp.oc(910048, 9102, 'S', 1, 5);
CALL pg_temp.oc(910049, 9101, 'S', 1, -5, 10, true); CALL pg_temp.oc(910049, 9102, 'S', 1, -5, 10, true);
CALL pg_temp.oc(910050, 9101, 'S', 1, -5, 0, false, true); CALL pg_temp.oc(910050, 9102, 'S', 1, 5);
CALL pg_temp.oc(910051, 9101, 'S', 1, -5, 10, true, true); CALL pg_temp.oc(910051, 9102, 'S', 1, -5, 10, true);
CALL pg_temp.oc(910052, 9101, 'S', 1, -5, 0, true);
CALL pg_temp.oc(910053, 9101, 'S', 1, NULL);
CALL pg_temp.oc(910054, 9101, 'S', 1, -5, 12, true);
CALL pg_temp.oc(910055, 9101, 'N', 0, 10); CALL pg_temp.oc(910055, 9102, NULL, 0, 10);

SELECT c.descricao, pkg_cotacao_compra.situacao_compra(2024, c.processo) AS situacao
  FROM pg_temp.caso c ORDER BY c.processo;
SELECT pkg_cotacao_compra.situacao_compra(2024, 999999) AS processo_inexistente;
