-- Small purchasing world of its own for the SQL tests (keys 9100 and up, so
-- nothing depends on the demo data), and helpers that build processes.
SET client_min_messages = warning;
\pset null '(null)'

CREATE SCHEMA teste;
GRANT USAGE ON SCHEMA teste TO PUBLIC;

-- Runs a statement and tells how it ended: "ok" or "SQLSTATE: message".
CREATE FUNCTION teste.tentar(p_sql text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE p_sql;
  RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
  RETURN SQLSTATE || ': ' || SQLERRM;
END $$;

-- The same, "ok" with the number of rows the statement wrote: a write
-- that finds nothing (a row the writer may not read) changes nothing.
CREATE FUNCTION teste.tentar_linhas(p_sql text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  n bigint;
BEGIN
  EXECUTE p_sql;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN 'ok (' || n || ')';
EXCEPTION WHEN OTHERS THEN
  RETURN SQLSTATE || ': ' || SQLERRM;
END $$;

INSERT INTO velta_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES
  (91, 'EMPRESA TESTE VARIOS VENCEDORES', '91000000000191'),
  (92, 'EMPRESA TESTE BRC', '92000000000192');
INSERT INTO velta_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, permite_varios_vencedores,
                                          utiliza_normativa_brc, metodo_calc_prazo_entrega_oc)
VALUES (91, 91, 1, 0, 'E'), (92, 92, 0, 1, 'A');
-- The buyers the scripts act as work with both.
INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES
  ('MSILVA', 91), ('MSILVA', 92), ('ACOSTA', 91), ('ACOSTA', 92);

INSERT INTO velta_fin.indice (codigo_indice, descricao, cifra, nacional) VALUES
  (1, 'REAL', 'R$', 1) ON CONFLICT DO NOTHING;
INSERT INTO velta_fin.indice (codigo_indice, descricao, cifra, nacional) VALUES (91, 'MOEDA TESTE', 'T$', 0);
INSERT INTO velta_fin.cotacao_indice (codigo_indice, data, valor) VALUES (91, '2024-01-10', 2), (91, '2024-01-20', 3);

INSERT INTO velta_mat.unidade_medida VALUES ('UN', 'UNIDADE'), ('CX', 'CAIXA'), ('KG', 'QUILOGRAMA')
  ON CONFLICT DO NOTHING;
INSERT INTO velta_mat.familia VALUES (91, 'FAMÍLIA TESTE');
INSERT INTO velta_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (91, 1, 'GRUPO TESTE');
INSERT INTO velta_mat.brc_tipo_material VALUES (91, 'INGREDIENTE TESTE');
INSERT INTO velta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                id_tipo_material_brc) VALUES
  (9101, 'PARAFUSO TESTE', 'UN', 91, 1, NULL),
  (9102, 'PORCA TESTE', 'UN', 91, 1, NULL),
  (9103, 'FARINHA TESTE', 'KG', 91, 1, 91),
  (9104, 'ARRUELA TESTE', 'UN', 91, 1, NULL);
-- A box holds 12 screws.
INSERT INTO velta_mat.conversao_unidade VALUES (9101, 'CX', 12);

INSERT INTO velta_ven.entidade (id_entidade, razao_social, tipo_pessoa) VALUES
  (9101, 'ALFA LTDA', 'J'), (9102, 'BETA LTDA', 'J'), (9103, 'GAMA LTDA', 'J'), (9104, 'DELTA LTDA', 'J');
INSERT INTO velta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia) VALUES
  (9101, 9101, 'ALFA COMERCIAL LTDA', 'Alfa'), (9102, 9102, 'BETA COMERCIAL LTDA', NULL),
  (9103, 9103, 'GAMA COMERCIAL LTDA', 'Gama'), (9104, 9104, 'DELTA COMERCIAL LTDA', 'Delta');

INSERT INTO velta_mat.local_entrega (sequencial_local_entrega, descricao_local) VALUES (91, 'DOCA TESTE');

INSERT INTO velta_mat.forma_pagamento VALUES
  (91, '30 DIAS TESTE', 30, 0, 'PR'), (92, '60 DIAS TESTE', 60, 0, 'PR'), (93, '90 DIAS TESTE', 90, 0, 'PR'),
  (94, 'A VISTA TESTE', 0, 0, 'VI');
INSERT INTO velta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao) VALUES
  (91, '30/60/90 TESTE'), (92, 'A VISTA TESTE'), (93, 'SEM PARCELAS TESTE'), (94, '30/60 TESTE');
INSERT INTO velta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra, codigo_forma_pagamento,
                                                     percentual_pagamento)
VALUES (91, 91, 33.33), (91, 92, 33.33), (91, 93, 33.34), (92, 94, 100), (94, 91, 50), (94, 92, 50);

-- A process of 2024 with number p_numero; its quotation has the same ID.
CREATE PROCEDURE teste.processo(p_numero numeric, p_empresa numeric DEFAULT 91)
  LANGUAGE sql AS $$
  INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, codigo_usuario,
                                         codigo_empresa, sequencial_local_entrega)
  VALUES (2024, p_numero, '2024-01-15', 'PROCESSO TESTE', 'MSILVA', p_empresa, 91);
  INSERT INTO velta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo) VALUES (p_numero, 2024, p_numero);
$$;

-- An approved request line of the process.
CREATE PROCEDURE teste.solicitacao(p_numero numeric, p_material numeric, p_quantidade numeric,
                                  p_unidade varchar DEFAULT NULL)
  LANGUAGE sql AS $$
  INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, codigo_empresa, codigo_material, quantidade,
                                            codigo_unidade_medida, aprovado, ano_processo, numero_processo)
  SELECT 2024, p.codigo_empresa, p_material, p_quantidade,
         coalesce(p_unidade, (SELECT codigo_unidade_medida FROM velta_mat.material WHERE codigo_material = p_material)),
         'S', 2024, p_numero
    FROM velta_mat.processo_compra p WHERE p.ano_processo = 2024 AND p.numero_processo = p_numero;
$$;

-- Supplier as participant at a position; its ID is process number * 10 + position.
CREATE PROCEDURE teste.participante(p_numero numeric, p_fornecedor numeric, p_ordem numeric,
                                   p_moeda numeric DEFAULT 1, p_condicao numeric DEFAULT 91)
  LANGUAGE sql AS $$
  INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor,
                                                   ordem, codigo_moeda, prazo_entrega, id_condicao_pagamento_compra)
  VALUES (p_numero * 10 + p_ordem, p_numero, p_fornecedor, p_ordem, p_moeda, 10, p_condicao);
$$;

-- Creates the proposal items of every participant.
CREATE PROCEDURE teste.itens(p_numero numeric)
  LANGUAGE sql AS $$
  SELECT count(pkg_cotacao_compra_material.gera_cotacao_material(p_numero, 'F', id_cotacao_compra_fornecedor))
    FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = p_numero;
$$;

-- Prices a participant's item: unit price, and total = quantity x price.
CREATE PROCEDURE teste.preco(p_numero numeric, p_ordem numeric, p_material numeric, p_preco numeric,
                            p_prazo numeric DEFAULT 10)
  LANGUAGE sql AS $$
  UPDATE velta_mat.cotacao_compra_material
     SET valor_unitario = p_preco, valor_total = round(quantidade_compra * p_preco, 2), prazo_entrega = p_prazo
   WHERE id_cotacao_compra_fornecedor = p_numero * 10 + p_ordem AND codigo_material = p_material;
$$;

CREATE PROCEDURE teste.encerrar(p_numero numeric)
  LANGUAGE sql AS $$
  UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = p_numero;
$$;

-- Winners of the process: material and winning position(s).
CREATE VIEW teste.vencedores AS
  SELECT cf.id_cotacao_compra AS processo, cm.codigo_material AS material,
         string_agg(cf.ordem::text, ',' ORDER BY cf.ordem) AS posicoes
    FROM velta_mat.cotacao_compra_material cm
    JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
   WHERE cm.vencedor = 1
   GROUP BY cf.id_cotacao_compra, cm.codigo_material;
GRANT SELECT ON teste.vencedores TO PUBLIC;
