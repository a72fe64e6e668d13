-- Requests into and out of a process through the server: the approval-
-- authority and BRC rules, batches, contract suppliers joining, detaching;
-- refused to those who may not.
\ir fixture_compras.sql

-- Company 91 checks authority rules; 92 follows the BRC rules.
UPDATE velta_mat.parametro_materiais SET ativar_alcadas_compras = 1 WHERE codigo_empresa = 91;
INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES ('RLIMA', 91);
INSERT INTO velta_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
  (91, 2, 'GRUPO MESMOS NIVEIS'), (91, 3, 'GRUPO OUTROS NIVEIS'), (91, 4, 'GRUPO POR VALOR'),
  (91, 5, 'GRUPO SEM REGRA'), (91, 6, 'GRUPO OUTRAS FAIXAS');
INSERT INTO velta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo) VALUES
  (9112, 'MATERIAL G2', 'UN', 91, 2), (9113, 'MATERIAL G3', 'UN', 91, 3), (9114, 'MATERIAL G4', 'UN', 91, 4),
  (9115, 'MATERIAL G5', 'UN', 91, 5), (9116, 'MATERIAL G6', 'UN', 91, 6);
INSERT INTO velta_ger.objeto_custo VALUES (9110, 'OBJETO BASE', 91), (9111, 'OBJETO MESMOS NIVEIS', 91),
  (9112, 'OBJETO OUTROS NIVEIS', 91), (9113, 'OBJETO POR VALOR', 91), (9114, 'OBJETO OUTRAS FAIXAS', 91),
  (9115, 'OBJETO SEM REGRA', 91);
-- Company 92's rule for group 5 must not count for company 91.
INSERT INTO velta_ger.alcada_wf VALUES (91, 91, 'ALCADAS TESTE'), (92, 92, 'ALCADAS OUTRA EMPRESA');
INSERT INTO velta_ger.alcada_wf_grupo VALUES
  (911, 91, 91, 1, 0, 101, 102, NULL, NULL), (912, 91, 91, 2, 0, 101, 102, NULL, NULL),
  (913, 91, 91, 3, 0, 101, 103, NULL, NULL), (914, 91, 91, 4, 1, NULL, NULL, NULL, NULL),
  (916, 91, 91, 6, 1, NULL, NULL, NULL, NULL), (925, 92, 91, 5, 0, 101, NULL, NULL, NULL);
INSERT INTO velta_ger.alcada_wf_grupo_valor VALUES
  (9141, 914, 5000, 101, NULL, NULL, NULL), (9142, 914, 50000, 101, 102, NULL, NULL),
  (9161, 916, 5000, 101, NULL, NULL, NULL), (9162, 916, 90000, 101, 102, NULL, NULL);
INSERT INTO velta_ger.alcada_wf_custo VALUES
  (9110, 91, 9110, 0, 201, NULL, NULL, NULL), (9111, 91, 9111, 0, 201, NULL, NULL, NULL),
  (9112, 91, 9112, 0, 201, 202, NULL, NULL), (9113, 91, 9113, 1, NULL, NULL, NULL, NULL),
  (9114, 91, 9114, 1, NULL, NULL, NULL, NULL);
INSERT INTO velta_ger.alcada_wf_custo_valor VALUES
  (91131, 9113, 5000, 201, NULL, NULL, NULL), (91132, 9113, 50000, 201, 202, NULL, NULL),
  (91141, 9114, 5000, 201, NULL, NULL, NULL), (91142, 9114, 50000, 201, NULL, NULL, NULL);

-- A pending approved request of 2024 with the given number.
CREATE PROCEDURE teste.pendente(p_numero numeric, p_material numeric, p_empresa numeric DEFAULT 91,
                                p_tipo numeric DEFAULT 1, p_objeto numeric DEFAULT NULL, p_lote numeric DEFAULT NULL,
                                p_quantidade numeric DEFAULT 10)
  LANGUAGE sql AS $$
  INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, codigo_material,
                                            quantidade, codigo_unidade_medida, codigo_objeto_custo_orcamento,
                                            id_solicitacao_lote, aprovado, data_aprovacao)
  SELECT 2024, p_numero, p_empresa, p_tipo, p_material, p_quantidade, m.codigo_unidade_medida, p_objeto, p_lote,
         'S', '2024-01-10'
    FROM velta_mat.material m WHERE m.codigo_material = p_material;
$$;
CREATE FUNCTION teste.incluir(p_processo numeric, VARIADIC p_numeros numeric[])
  RETURNS TABLE (numero numeric, codigo varchar, mensagem text, contrato numeric[], limite boolean)
  LANGUAGE sql AS $$
  SELECT numero_solicitacao, codigo, mensagem, fornecedores_contrato, limite_contrato
    FROM pkg_solicitacao_compra.inclui_solicitacoes(2024, p_processo, array_fill(2024::numeric, ARRAY[cardinality(p_numeros)]),
                                                    p_numeros)
$$;
GRANT EXECUTE ON FUNCTION teste.incluir(numeric, numeric[]) TO PUBLIC;

---------------------------------------------------------------------------
-- Approval-authority rules: each case a process holding the reference
-- request (or none) and one request to add.
-- Models of the requests (copied for each case, so that none is shared).
CREATE TABLE teste.caso_alcada (caso text, processo numeric, referencia numeric, candidata numeric);
GRANT SELECT ON teste.caso_alcada TO PUBLIC;
CALL teste.pendente(931001, 9101);                 -- stock, group 1 (levels 101, 102)
CALL teste.pendente(931002, 9112);                 -- stock, group 2 (the same levels)
CALL teste.pendente(931003, 9113);                 -- stock, group 3 (levels 101, 103)
CALL teste.pendente(931004, 9114);                 -- stock, group 4 (value bands)
CALL teste.pendente(931005, 9115);                 -- stock, group 5 (no rule in company 91)
CALL teste.pendente(931006, 9116);                 -- stock, group 6 (other value bands)
CALL teste.pendente(931008, 9104, 91, 2, 9110);    -- direct, base cost object
CALL teste.pendente(931009, 9104, 91, 2, 9111);    -- direct, the same levels
CALL teste.pendente(931010, 9104, 91, 2, 9112);    -- direct, other levels
CALL teste.pendente(931011, 9104, 91, 2, 9113);    -- direct, value bands
CALL teste.pendente(931012, 9104, 91, 2, 9114);    -- direct, other value bands
CALL teste.pendente(931013, 9104, 91, 2, 9115);    -- direct, no rule
CALL teste.pendente(931014, 9102, 91, 2, 9110);    -- direct, to mix with stock
INSERT INTO teste.caso_alcada VALUES
  ('estoque, mesmos níveis', 931101, 931001, 931002),
  ('estoque, níveis diferentes', 931102, 931001, 931003),
  ('estoque, faixas onde a referência tem níveis', 931103, 931001, 931004),
  ('estoque, faixas de valor diferentes', 931104, 931004, 931006),
  ('estoque, mesmas faixas de valor', 931105, 931004, 931004),
  ('estoque, sem regra', 931106, 931001, 931005),
  ('estoque, primeira do processo: só a regra', 931107, NULL, 931003),
  ('estoque, primeira do processo sem regra', 931108, NULL, 931005),
  ('aplicação direta, mesmos níveis', 931109, 931008, 931009),
  ('aplicação direta, níveis diferentes', 931110, 931008, 931010),
  ('aplicação direta, mesmas faixas', 931111, 931011, 931011),
  ('aplicação direta, faixas diferentes', 931112, 931011, 931012),
  ('aplicação direta, sem regra', 931113, 931008, 931013),
  ('aplicação direta, primeira do processo sem regra', 931114, NULL, 931013),
  ('aplicação direta num processo de estoque', 931115, 931001, 931014),
  ('estoque num processo de aplicação direta', 931116, 931008, 931001);
-- Case process P holds the copy P*10+1 of the reference; P*10+2 is the copy to add.
DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT * FROM teste.caso_alcada LOOP
    CALL teste.processo(r.processo);
    INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, codigo_material,
                                              quantidade, codigo_unidade_medida, codigo_objeto_custo_orcamento,
                                              aprovado, data_aprovacao, ano_processo, numero_processo)
    SELECT 2024, r.processo * 10 + x.n, s.codigo_empresa, s.tipo, s.codigo_material, s.quantidade,
           s.codigo_unidade_medida, s.codigo_objeto_custo_orcamento, 'S', s.data_aprovacao,
           CASE WHEN x.n = 1 THEN 2024 END, CASE WHEN x.n = 1 THEN r.processo END
      FROM (VALUES (1, r.referencia), (2, r.candidata)) AS x(n, modelo)
      JOIN velta_mat.solicitacao_compra s ON s.ano_solicitacao = 2024 AND s.numero_solicitacao = x.modelo;
  END LOOP;
END $$;

SET SESSION AUTHORIZATION msilva;
SELECT c.caso, coalesce(i.codigo, 'incluída') AS resultado, i.mensagem
  FROM teste.caso_alcada c CROSS JOIN LATERAL teste.incluir(c.processo, c.processo * 10 + 2) i
 ORDER BY c.processo;
RESET SESSION AUTHORIZATION;

-- Without the company's switch nothing is checked: stock and direct mix.
UPDATE velta_mat.parametro_materiais SET ativar_alcadas_compras = 0 WHERE codigo_empresa = 91;
SET SESSION AUTHORIZATION msilva;
SELECT numero, coalesce(codigo, 'incluída') AS sem_alcadas FROM teste.incluir(931115, 9311152);
RESET SESSION AUTHORIZATION;
UPDATE velta_mat.parametro_materiais SET ativar_alcadas_compras = 1 WHERE codigo_empresa = 91;

---------------------------------------------------------------------------
-- The walk stops at the first refusal: what came before stays added, what
-- comes after is not looked at; each added material got its items.
CALL teste.processo(931201);
CALL teste.participante(931201, 9102, 1);
CALL teste.pendente(931201, 9101); CALL teste.pendente(931202, 9112); CALL teste.pendente(931203, 9113);
CALL teste.pendente(931204, 9101);
SET SESSION AUTHORIZATION msilva;
SELECT * FROM teste.incluir(931201, 931201, 931202, 931203, 931204);
RESET SESSION AUTHORIZATION;
SELECT numero_solicitacao, numero_processo FROM velta_mat.solicitacao_compra
 WHERE numero_solicitacao BETWEEN 931201 AND 931204 ORDER BY 1;
SELECT cm.codigo_material, cm.quantidade_compra FROM velta_mat.cotacao_compra_material cm
 WHERE cm.id_cotacao_compra_fornecedor = 9312011 ORDER BY 1;
-- A request no longer pending (taken meanwhile, written off) is refused.
UPDATE velta_mat.solicitacao_compra SET data_baixa = '2024-02-01', usuario_baixa = 'ACOSTA'
 WHERE numero_solicitacao = 931204;
SET SESSION AUTHORIZATION msilva;
SELECT * FROM teste.incluir(931201, 931204);
RESET SESSION AUTHORIZATION;

---------------------------------------------------------------------------
-- BRC (company 92): traced and untraced never mix, also within one call;
-- a traced material needs every participant homologated for its type.
INSERT INTO velta_mat.brc_tipo_material VALUES (92, 'EMBALAGEM TESTE');
INSERT INTO velta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                id_tipo_material_brc) VALUES (9117, 'FILME TESTE', 'KG', 91, 1, 92);
-- 9101 homologated for both types, 9102 for flour only; 9103's newest is
-- suspended while an older one is still in force.
INSERT INTO velta_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, data_inicial, data_final) VALUES
  (9201, 9101, current_date - 30, current_date + 300), (9202, 9102, current_date - 30, current_date + 300),
  (9203, 9103, current_date - 400, current_date + 200), (9204, 9103, current_date - 10, current_date + 400);
UPDATE velta_mat.brc_homolog_fornecedor SET situacao = 'S' WHERE id_homolog_fornecedor = 9204;
INSERT INTO velta_mat.brc_homolog_fornec_material (id_homolog_fornecedor, id_tipo_material_brc) VALUES
  (9201, 91), (9201, 92), (9202, 91), (9203, 91);
CALL teste.pendente(932001, 9103, 92); CALL teste.pendente(932002, 9101, 92);   -- traced, untraced
CALL teste.pendente(932003, 9103, 92); CALL teste.pendente(932004, 9117, 92);   -- traced flour, traced film
CALL teste.pendente(932005, 9103, 92); CALL teste.pendente(932006, 9103, 92);
CALL teste.processo(932101, 92);
CALL teste.processo(932102, 92); CALL teste.participante(932102, 9101, 1); CALL teste.participante(932102, 9102, 2);
CALL teste.processo(932103, 92); CALL teste.participante(932103, 9101, 1); CALL teste.participante(932103, 9103, 2);
SELECT pkg_solicitacao_compra.itens_rastreados(2024, 932101) AS rastreados_vazio;
SET SESSION AUTHORIZATION msilva;
SELECT 'mistura na mesma chamada' AS caso, * FROM teste.incluir(932101, 932001, 932002);
SELECT 'tipo coberto por todos' AS caso, * FROM teste.incluir(932102, 932003);
SELECT 'tipo sem homologação de um participante' AS caso, * FROM teste.incluir(932102, 932004);
SELECT 'participante com homologação suspensa' AS caso, * FROM teste.incluir(932103, 932005);
RESET SESSION AUTHORIZATION;
SELECT pkg_solicitacao_compra.itens_rastreados(2024, 932101) AS rastreados_um,
       pkg_solicitacao_compra.itens_rastreados(2024, 931201) AS rastreados_sem_brc,
       pkg_solicitacao_compra.verifica_holog_brc_fornecedor(0) AS holog_sem_fornecedor,
       pkg_solicitacao_compra.verifica_holog_brc_fornecedor(9101) AS holog_vigente,
       pkg_solicitacao_compra.verifica_holog_brc_fornecedor(9103) AS holog_suspensa,
       pkg_solicitacao_compra.verifica_holog_brc_fornecedor(9104) AS holog_nenhuma,
       teste.tentar($$SELECT pkg_solicitacao_compra.valida_material_brc(2024, 932101, 9101)$$) AS salvar_nao_rastreado;

---------------------------------------------------------------------------
-- Batches: choosing two lines of a batch adds the batch once, only its
-- lines still pending; contract suppliers of its materials join.
INSERT INTO velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao,
                                        data_fechamento, usuario_fechamento)
VALUES (9301, 91, '2024-01-05', 'LOTE TESTE', '2024-01-06', 'MSILVA');
CALL teste.pendente(933001, 9101, 91, 1, NULL, 9301, 24); CALL teste.pendente(933002, 9102, 91, 1, NULL, 9301, 5);
CALL teste.pendente(933003, 9102, 91, 1, NULL, 9301, 7);  CALL teste.pendente(933004, 9102, 91, 1, NULL, 9301, 9);
CALL teste.pendente(933005, 9101, 91, 1, NULL, NULL, 6); CALL teste.pendente(933006, 9101, 91, 1, NULL, NULL, 6);
CALL teste.pendente(933007, 9104, 91, 1, NULL, NULL, 3);
CALL teste.processo(933101); CALL teste.processo(933102);
UPDATE velta_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = 933102 WHERE numero_solicitacao = 933003;
UPDATE velta_mat.solicitacao_compra SET data_baixa = '2024-01-20', usuario_baixa = 'MSILVA'
 WHERE numero_solicitacao = 933004;
-- Contracts for screws: 9101 and 9104 valid, 9103's expired, 9102's cancelled.
INSERT INTO velta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade,
                                           situacao, data_baixa, tipo_frete, prazo_entrega)
VALUES (931, 9101, 91, current_date + 10, 'A', NULL, 'R', 7), (932, 9104, 91, current_date, 'A', NULL, 'C', 3),
       (933, 9103, 91, current_date - 1, 'A', NULL, 'C', 1), (934, 9102, 91, current_date + 10, 'I', NULL, 'C', 1);
INSERT INTO velta_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, id_contrato_fornecedor, codigo_material,
                                                valor_unitario, valor_imposto)
VALUES (931, 931, 9101, 1.5, 5), (932, 932, 9101, 1.4, 0), (933, 933, 9101, 1, 0), (934, 934, 9101, 1, 0);
-- What the selection lists: the lines still pending, with their origin and
-- the valid contracts of their material (the expired and the cancelled left out).
SET SESSION AUTHORIZATION msilva;
SELECT numero_solicitacao, solicitacao, origem, chave, aplicao_direta, tem_contrato, contrato
  FROM velta_mat.v_solicitacao_pendente WHERE numero_solicitacao BETWEEN 933001 AND 933007 ORDER BY 1;
SELECT * FROM teste.incluir(933101, 933002, 933001);
RESET SESSION AUTHORIZATION;
SELECT numero_solicitacao, numero_processo, data_baixa IS NOT NULL AS baixada FROM velta_mat.solicitacao_compra
 WHERE id_solicitacao_lote = 9301 ORDER BY 1;
SELECT cf.ordem, cf.codigo_fornecedor, cf.tipo_frete, cf.prazo_entrega, cm.codigo_material, cm.quantidade_compra,
       cm.valor_unitario, cm.id_contrato_fornecedor_item AS contrato
  FROM velta_mat.cotacao_compra_fornecedor cf
  JOIN velta_mat.cotacao_compra_material cm USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra = 933101 ORDER BY cf.ordem, cm.codigo_material;
-- Four positions taken and two contract suppliers: the limit of 5 keeps both out.
CALL teste.processo(933103);
CALL teste.participante(933103, 9102, 1); CALL teste.participante(933103, 9103, 2);
INSERT INTO velta.usuario_empresa VALUES ('MSILVA', 3) ON CONFLICT DO NOTHING;
UPDATE velta_mat.cotacao_compra_fornecedor SET ordem = 4 WHERE id_cotacao_compra_fornecedor = 9331032;
SET SESSION AUTHORIZATION msilva;
SELECT * FROM teste.incluir(933103, 933006);
RESET SESSION AUTHORIZATION;
SELECT count(*) AS participantes_933103 FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 933103;

---------------------------------------------------------------------------
-- Detaching from 933101 (screws: 933001 of the batch and 933005 alone;
-- nuts: 933002 of the batch; washers: 933007 alone). Priced items give
-- offer totals.
SET SESSION AUTHORIZATION msilva;
SELECT * FROM teste.incluir(933101, 933005, 933007);
RESET SESSION AUTHORIZATION;
UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 2
 WHERE id_cotacao_compra_fornecedor IN (SELECT id_cotacao_compra_fornecedor FROM velta_mat.cotacao_compra_fornecedor
                                         WHERE id_cotacao_compra = 933101);
CREATE VIEW teste.situacao_933101 AS
  SELECT (SELECT string_agg(numero_solicitacao::text, ',' ORDER BY numero_solicitacao)
            FROM velta_mat.solicitacao_compra WHERE numero_processo = 933101) AS solicitacoes,
         (SELECT string_agg(DISTINCT cm.codigo_material::text, ',')
            FROM velta_mat.cotacao_compra_material cm
            JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
           WHERE cf.id_cotacao_compra = 933101) AS materiais_com_itens,
         (SELECT string_agg(cf.valor_total::text, ',' ORDER BY cf.ordem)
            FROM velta_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra = 933101) AS totais;
GRANT SELECT ON teste.situacao_933101 TO PUBLIC;
SELECT 'antes' AS passo, * FROM teste.situacao_933101;
SET SESSION AUTHORIZATION msilva;
-- One of several: the lone request of the screws goes, the screws stay.
SELECT pkg_solicitacao_compra.exclui_solicitacao(2024, 933101, 9101, 2024, 933005) AS linhas;
SELECT 'uma de várias' AS passo, * FROM teste.situacao_933101;
-- The only request of the washers: they leave with their items.
SELECT pkg_solicitacao_compra.exclui_solicitacao(2024, 933101, 9104) AS linhas;
SELECT 'a última das arruelas' AS passo, * FROM teste.situacao_933101;
-- A request of another process or material is refused.
SELECT teste.tentar($$SELECT pkg_solicitacao_compra.exclui_solicitacao(2024, 933101, 9101, 2024, 933003)$$) AS outra;
-- The only request group of the screws is the batch: the batch goes with
-- the nuts, and both materials lose their items; the totals follow.
SELECT pkg_solicitacao_compra.exclui_solicitacao(2024, 933101, 9101) AS linhas;
SELECT 'o lote' AS passo, * FROM teste.situacao_933101;
RESET SESSION AUTHORIZATION;
SELECT numero_processo AS processo_da_933003 FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 933003;

---------------------------------------------------------------------------
-- A direct write meets the same rules: a request not approved, one already
-- in another process, one without an authority rule, a traced material in
-- an untraced process; a pending one with a rule passes.
CALL teste.processo(933201); CALL teste.processo(932201, 92);
CALL teste.pendente(933201, 9101); CALL teste.pendente(933202, 9115); CALL teste.pendente(933203, 9112);
UPDATE velta_mat.solicitacao_compra SET aprovado = 'P' WHERE numero_solicitacao = 933201;
CALL teste.pendente(932201, 9101, 92); CALL teste.pendente(932202, 9103, 92);
UPDATE velta_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = 932201 WHERE numero_solicitacao = 932201;
SET SESSION AUTHORIZATION msilva;
SELECT x.caso, teste.tentar(format('UPDATE velta_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = %s '
                                   'WHERE ano_solicitacao = 2024 AND numero_solicitacao = %s', x.processo, x.numero))
       AS resultado
  FROM (VALUES (1, 'aguardando aprovação', 933201, 933201), (2, 'de outro processo', 933201, 933003),
               (3, 'sem regra de alçada', 933201, 933202), (4, 'rastreado em processo não rastreado', 932201, 932202),
               (5, 'pendente com regra', 933201, 933203)) AS x(n, caso, processo, numero)
 ORDER BY x.n;
-- Inserting a line already in a process without a rule for its group is refused too.
SELECT teste.tentar($$INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
                        codigo_material, quantidade, aprovado, ano_processo, numero_processo)
                      VALUES (2024, 933204, 91, 9115, 1, 'S', 2024, 933201)$$) <> 'ok' AS incluir_ja_no_processo_recusado;
RESET SESSION AUTHORIZATION;

---------------------------------------------------------------------------
-- Who may: the look-only buyer, another company's process, the portal.
CALL teste.pendente(934001, 9101); CALL teste.pendente(934002, 9101, 3);
CALL teste.processo(934101); CALL teste.processo(934102, 3);
\c - rlima
SELECT teste.tentar($$SELECT * FROM teste.incluir(934101, 934001)$$) AS rlima_inclui,
       teste.tentar($$SELECT pkg_solicitacao_compra.exclui_solicitacao(2024, 931201, 9101)$$) AS rlima_exclui;
\c - acosta
SELECT count(*) AS acosta_ve_pendente_empresa_3 FROM velta_mat.v_solicitacao_pendente WHERE numero_solicitacao = 934002;
SELECT teste.tentar($$SELECT * FROM teste.incluir(934102, 934002)$$) AS acosta_processo_empresa_3,
       teste.tentar($$SELECT * FROM teste.incluir(934101, 934002)$$) AS acosta_solicitacao_empresa_3;
\c - velta_web
SELECT teste.tentar($$SELECT * FROM teste.incluir(934101, 934001)$$) AS portal_inclui;
\c - postgres
SELECT count(*) AS incluidas_sem_direito FROM velta_mat.solicitacao_compra
 WHERE numero_solicitacao IN (934001, 934002) AND numero_processo IS NOT NULL;

---------------------------------------------------------------------------
-- A process with winners or with orders takes no request in and lets none out.
CREATE PROCEDURE pg_temp.com_resultado(p_numero numeric, p_ordens boolean)
  LANGUAGE plpgsql AS $$
BEGIN
  CALL teste.processo(p_numero);
  CALL teste.solicitacao(p_numero, 9101, 10);
  CALL teste.participante(p_numero, 9101, 1); CALL teste.participante(p_numero, 9102, 2);
  CALL teste.itens(p_numero);
  CALL teste.preco(p_numero, 1, 9101, 2); CALL teste.preco(p_numero, 2, 9101, 3);
  CALL teste.encerrar(p_numero);
  PERFORM pkg_cotacao_compra.apurar_vencedor(p_numero, '2024-01-15', 'N');
  IF p_ordens THEN
    PERFORM pkg_cotacao_compra.gerar_ordem_compra(2024, p_numero);
  END IF;
END $$;
CALL pg_temp.com_resultado(934201, false); CALL pg_temp.com_resultado(934202, true);
CALL teste.pendente(934003, 9101);
\c - msilva
SELECT x.caso, teste.tentar(format('SELECT * FROM teste.incluir(%s, 934003)', x.processo)) AS inclui,
       teste.tentar(format('SELECT pkg_solicitacao_compra.exclui_solicitacao(2024, %s, 9101)', x.processo)) AS exclui
  FROM (VALUES ('com vencedor', 934201), ('com ordens', 934202)) AS x(caso, processo);
