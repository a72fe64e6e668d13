-- Request lines keep their quantity in the material's own unit; their unit
-- is the one the material is to be bought in. A contract prices the
-- material's own unit.
\ir fixture_compras.sql

-- 24 screws to be bought in boxes of 12: one item of 2 boxes.
CALL teste.processo(910071);
CALL teste.solicitacao(910071, 9101, 24, 'CX');
-- 12 screws plus 24 screws in boxes: 36 screws, quoted in the material's unit.
CALL teste.processo(910072);
CALL teste.solicitacao(910072, 9101, 12, 'UN'); CALL teste.solicitacao(910072, 9101, 24, 'CX');
-- 9101 has a contract of 1.50 per screw (5 % IPI, 7 days); 9102 types its price per box.
INSERT INTO velta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade,
                                           situacao, prazo_entrega) VALUES (91, 9101, 91, current_date + 10, 'A', 7);
INSERT INTO velta_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, id_contrato_fornecedor, codigo_material,
                                                valor_unitario, valor_imposto) VALUES (91, 91, 9101, 1.5, 5);
CALL teste.participante(910071, 9101, 1); CALL teste.participante(910071, 9102, 2);
CALL teste.participante(910072, 9101, 1); CALL teste.participante(910072, 9102, 2);
CALL teste.itens(910071); CALL teste.itens(910072);
SELECT cf.id_cotacao_compra AS processo, cf.ordem, cm.codigo_unidade_medida AS unidade, cm.quantidade_compra,
       cm.quantidade, cm.valor_unitario, cm.valor_imposto, cm.valor_total, cm.prazo_entrega,
       cm.id_contrato_fornecedor_item AS contrato
  FROM velta_mat.cotacao_compra_material cm
  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
 WHERE cf.id_cotacao_compra IN (910071, 910072) ORDER BY 1, 2;

-- 17.00 a box beats the contract's 18.00 a box (1.50 a screw).
CALL teste.preco(910071, 2, 9101, 17);
CALL teste.encerrar(910071);
SELECT pkg_cotacao_compra.apurar_vencedor(910071, '2024-01-15', 'N');
SELECT * FROM teste.vencedores WHERE processo = 910071;

-- Still to be bought, in screws, whatever unit each line is to be bought in.
CALL teste.processo(910073, 92);
CALL teste.solicitacao(910073, 9101, 12, 'UN'); CALL teste.solicitacao(910073, 9101, 24, 'CX');
SELECT pkg_solicitacao_compra.quantidade_solicitacao(9101, 0, 92, localtimestamp, 0, 0) AS parafusos_pendentes;
