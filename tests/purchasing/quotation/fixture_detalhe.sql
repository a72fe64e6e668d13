-- Purchase processes of known content for the detail screen's tests (keys
-- 96000 and up, beside the demo data), and the helper that builds them.
SET client_min_messages = warning;

CREATE SCHEMA teste_detalhe;

INSERT INTO velta_mat.familia (codigo_familia, nome) VALUES (96, 'FERRAGENS TESTE');
INSERT INTO velta_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (96, 1, 'FIXADORES TESTE');
INSERT INTO velta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)
SELECT 96000 + n, nome, 'UN', 96, 1
  FROM unnest(ARRAY['ARRUELA LISA ZINCADA 1/4', 'BROCA AÇO RÁPIDO 8MM', 'CHAVE ALLEN 5MM', 'DISCO DE CORTE 7POL',
                    'ELETRODO 2,5MM', 'FITA ISOLANTE 19MM', 'GRAXA LÍTIO 500G', 'LIXA FERRO GR 80',
                    'LUVA VAQUETA', 'MANGUEIRA 1/2POL', 'OLEO DESENGRIPANTE', 'PARAFUSO SEXTAVADO M8',
                    'PORCA SEXTAVADA M8', 'REBITE POP 4MM', 'SERRA COPO 40MM', 'TRENA 5M',
                    'VEDA ROSCA 18MM', 'ABRAÇADEIRA NYLON', 'BUCHA 8MM', 'CANTONEIRA 1POL'])
       WITH ORDINALITY AS m(nome, n);
-- The last two are traced under the BRC rules.
UPDATE velta_mat.material SET id_tipo_material_brc = 1 WHERE codigo_material IN (96019, 96020);
-- A drill bit is also bought by the box of 12 and the pack of 6.
INSERT INTO velta_mat.conversao_unidade (codigo_material, codigo_unidade_medida, fator)
VALUES (96002, 'CX', 12), (96002, 'PCT', 6);

INSERT INTO velta_ven.entidade (id_entidade, razao_social, tipo_pessoa)
SELECT 96000 + n, nome, 'J'
  FROM unnest(ARRAY['ALFA FERRAGENS LTDA', 'BETA FERRAMENTAS LTDA', 'GAMA INDUSTRIAL LTDA', 'DELTA PARAFUSOS LTDA',
                    'EPSILON COMERCIAL LTDA', 'ZETA DISTRIBUIDORA LTDA', 'ETA SUPRIMENTOS LTDA',
                    'TETA FIXADORES LTDA', 'IOTA ABRASIVOS LTDA', 'KAPA EPI LTDA', 'LAMBDA TOOLS LTDA',
                    'MI METAIS LTDA'])
       WITH ORDINALITY AS e(nome, n);
INSERT INTO velta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, nome_vendedor, fone)
SELECT id_entidade, id_entidade, razao_social, CASE WHEN id_entidade % 2 = 0 THEN initcap(split_part(razao_social, ' ', 1)) END,
       CASE WHEN id_entidade % 3 <> 0 THEN 'VENDEDOR ' || (id_entidade - 96000) END, '(41) 3000-' || (id_entidade - 95000)
  FROM velta_ven.entidade WHERE id_entidade BETWEEN 96001 AND 96012;

INSERT INTO velta_fin.indice (codigo_indice, descricao, cifra, nacional) VALUES (96, 'DOLAR TESTE', 'US$', 0);
INSERT INTO velta_fin.cotacao_indice (codigo_indice, data, valor) VALUES (96, '2024-01-01', 5);
INSERT INTO velta_mat.local_entrega (sequencial_local_entrega, descricao_local) VALUES (96, 'ALMOXARIFADO TESTE');

-- One process of company p_empresa opened on p_data. p_totais holds one row
-- per participant (position 1, 2, ...) and one column per material (96001,
-- 96002, ...): the item's total for 10 units, or NULL for no item. Each
-- material is requested once, 10 UN. p_encerradas, p_moedas: per position;
-- p_vencedores: winner flags shaped like p_totais. Returns the quotation.
CREATE FUNCTION teste_detalhe.processo(p_numero numeric, p_empresa numeric, p_totais numeric[],
                                       p_encerradas int[] DEFAULT NULL, p_vencedores int[] DEFAULT NULL,
                                       p_moedas numeric[] DEFAULT NULL, p_data date DEFAULT '2024-03-01',
                                       p_materiais int DEFAULT NULL)
  RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  v_ano       numeric := extract(year FROM p_data);
  v_cotacao   numeric;
  v_materiais int := coalesce(p_materiais, array_length(p_totais, 2), 0);
  v_forn      numeric;
BEGIN
  INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, codigo_usuario,
                                         codigo_empresa, sequencial_local_entrega)
  VALUES (v_ano, p_numero, p_data, 'PROCESSO TESTE ' || p_numero, 'MSILVA', p_empresa, 96);
  INSERT INTO velta_mat.cotacao_compra (ano_processo, numero_processo) VALUES (v_ano, p_numero)
  RETURNING id_cotacao_compra INTO v_cotacao;
  INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, codigo_empresa, data, codigo_material, quantidade,
                                            codigo_unidade_medida, marca, codigo_funcionario, aprovado,
                                            ano_processo, numero_processo)
  SELECT v_ano, p_empresa, p_data - 3, 96000 + j, 10, 'UN', 'MARCA ' || j, 1, 'S', v_ano, p_numero
    FROM generate_series(1, v_materiais) j;
  FOR i IN 1 .. coalesce(array_length(p_totais, 1), 0) LOOP
    INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,
                                                     encerrada, prazo_entrega, enviou_proposta, formato_envio)
    VALUES (v_cotacao, 96000 + i, i, coalesce(p_moedas[i], 1), coalesce(p_encerradas[i], 0), 10, 1,
            (ARRAY['I', 'E', 'W'])[1 + i % 3])
    RETURNING id_cotacao_compra_fornecedor INTO v_forn;
    INSERT INTO velta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material,
                                                   codigo_unidade_medida, quantidade_compra, quantidade,
                                                   valor_unitario, valor_total, vencedor, marca, prazo_entrega)
    SELECT v_forn, 96000 + j, 'UN', 10, 10, p_totais[i][j] / 10, p_totais[i][j],
           coalesce(p_vencedores[i][j], 0), 'MARCA F' || i, 10
      FROM generate_series(1, v_materiais) j
     WHERE p_totais[i][j] IS NOT NULL;
    UPDATE velta_mat.cotacao_compra_fornecedor
       SET valor_total = (SELECT sum(valor_total) FROM velta_mat.cotacao_compra_material
                           WHERE id_cotacao_compra_fornecedor = v_forn)
     WHERE id_cotacao_compra_fornecedor = v_forn;
  END LOOP;
  RETURN v_cotacao;
END $$;

-- A purchase order of the process for its first participant, with one item
-- still to receive: the purchase is closed.
CREATE FUNCTION teste_detalhe.ordem(p_numero numeric) RETURNS void LANGUAGE sql AS $$
  WITH o AS (
    INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, ano_processo, numero_processo, codigo_fornecedor,
                                        codigo_empresa, codigo_indice, sequencial_local_entrega, tipo_frete)
    SELECT p.ano_processo, p.ano_processo, p.numero_processo, 96001, p.codigo_empresa, 1, 96, 'C'
      FROM velta_mat.processo_compra p WHERE p.numero_processo = p_numero
    RETURNING ano_ordem_compra, numero_ordem_compra)
  INSERT INTO velta_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade,
                                     valor_unitario, valor_total)
  SELECT o.ano_ordem_compra, o.numero_ordem_compra, 96001, 10, 10, 100 FROM o;
$$;
