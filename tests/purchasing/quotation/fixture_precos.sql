-- Processes of the price entry's suite (keys 97000 and up), on top of
-- fixture_detalhe.sql, and the helpers that put them back between cases.
SET client_min_messages = warning;

CREATE SCHEMA teste_precos;

-- Three open participants, two materials.
SELECT teste_detalhe.processo(97001, 2, '{{100,200},{90,210},{120,190}}');
-- One participant only.
SELECT teste_detalhe.processo(97003, 2, '{{100,200}}');
-- Items that come from supplier contracts.
SELECT teste_detalhe.processo(97004, 2, '{{100},{90}}');
-- A winner exists while participant 2 is still open.
SELECT teste_detalhe.processo(97005, 2, '{{100,200},{90,210}}', p_encerradas => '{1,0}',
                              p_vencedores => '{{1,0},{0,1}}');
-- Changed meanwhile by another buyer or the supplier's portal.
SELECT teste_detalhe.processo(97006, 2, '{{100,200},{90,210},{120,190}}');
-- Two currencies: participant 1 quotes in dollars (5 on the opening date).
SELECT teste_detalhe.processo(97008, 2, '{{100,200},{90,210}}', p_moedas => '{96,1}');
-- Of company 1, the only one the look-only buyer may see.
SELECT teste_detalhe.processo(97007, 1, '{{100,200},{90,210}}');
-- Mixed units: the drill bit (96002, bought by the box of 12 and the pack
-- of 6) requested as 24 UN and offered in three units.
SELECT teste_detalhe.processo(97002, 2, '{{100,200},{90,210},{120,190}}');

-- The proposal item of a process's participant at a position.
CREATE FUNCTION teste_precos.item(p_numero numeric, p_ordem int, p_material numeric)
  RETURNS velta_mat.cotacao_compra_material LANGUAGE sql AS $$
  SELECT CM.*
    FROM velta_mat.cotacao_compra_material CM
    JOIN velta_mat.cotacao_compra_fornecedor CF ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor
    JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra
   WHERE C.numero_processo = p_numero AND CF.ordem = p_ordem AND CM.codigo_material = p_material;
$$;

CREATE FUNCTION teste_precos.participante(p_numero numeric, p_ordem int) RETURNS numeric LANGUAGE sql AS $$
  SELECT CF.id_cotacao_compra_fornecedor
    FROM velta_mat.cotacao_compra_fornecedor CF
    JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra
   WHERE C.numero_processo = p_numero AND CF.ordem = p_ordem;
$$;

-- 97002 as each quantity case starts: 24 UN requested of the drill bit;
-- offered as 3 CX (36 UN, justified), 24 UN and 5 PCT (30 UN, justified).
-- The washer (96001) is offered by participant 3 in boxes, a conversion
-- removed from the material since (the server takes no unit a material has
-- no conversion for).
CREATE FUNCTION teste_precos.prepara_unidades() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE velta_mat.solicitacao_compra SET quantidade = 24
   WHERE numero_processo = 97002 AND codigo_material = 96002;
  UPDATE velta_mat.cotacao_compra_material CM
     SET codigo_unidade_medida = u.unidade, quantidade_compra = u.quantidade, quantidade = u.quantidade,
         justificativa_quantidade = u.justificativa
    FROM (VALUES (1, 'CX', 3, 'TRES CAIXAS PARA O ESTOQUE'), (2, 'UN', 24, NULL),
                 (3, 'PCT', 5, 'CINCO PACOTES FECHADOS')) u(ordem, unidade, quantidade, justificativa)
   WHERE CM.id_cotacao_compra_fornecedor = teste_precos.participante(97002, u.ordem)
     AND CM.codigo_material = 96002;
  INSERT INTO velta_mat.conversao_unidade (codigo_material, codigo_unidade_medida, fator) VALUES (96001, 'CX', 10);
  UPDATE velta_mat.cotacao_compra_material SET codigo_unidade_medida = 'CX'
   WHERE id_cotacao_compra_fornecedor = teste_precos.participante(97002, 3) AND codigo_material = 96001;
  DELETE FROM velta_mat.conversao_unidade WHERE codigo_material = 96001 AND codigo_unidade_medida = 'CX';
END $$;
SELECT teste_precos.prepara_unidades();

-- 97006 as each concurrency case starts: the prices the screen reads.
CREATE FUNCTION teste_precos.prepara_concorrencia() RETURNS void LANGUAGE sql AS $$
  UPDATE velta_mat.cotacao_compra_material CM
     SET valor_unitario = 10 - CF.ordem, marca = 'MARCA F' || CF.ordem
    FROM velta_mat.cotacao_compra_fornecedor CF
   WHERE CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor
     AND CF.id_cotacao_compra_fornecedor IN (teste_precos.participante(97006, 1),
                                             teste_precos.participante(97006, 2),
                                             teste_precos.participante(97006, 3));
$$;

-- Contracts of company 2: participant 1's supplier in force, participant
-- 2's expired yesterday; both items of 97004 come from them.
INSERT INTO velta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_inicial,
                                           data_validade)
VALUES (97001, 96001, 2, current_date - 30, current_date), (97002, 96002, 2, current_date - 30, current_date - 1);
INSERT INTO velta_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, id_contrato_fornecedor, codigo_material,
                                                valor_unitario)
VALUES (97001, 97001, 96001, 10), (97002, 97002, 96001, 9);
UPDATE velta_mat.cotacao_compra_material
   SET id_contrato_fornecedor_item = 96000 + ordem + 1000
  FROM (VALUES (1), (2)) o(ordem)
 WHERE id_cotacao_compra_fornecedor = teste_precos.participante(97004, o.ordem) AND codigo_material = 96001;
