-- Purchase orders: generation, instalments, changed terms, release and undoing the closing.
\ir fixture_compras.sql

-- Order numbers depend on the sequence: show them as AAAA/N.
CREATE FUNCTION pg_temp.sem_numero(p text) RETURNS text LANGUAGE sql AS $$
  SELECT regexp_replace(p, '\d{4}/\d+', 'AAAA/N', 'g')
$$;

CALL teste.processo(910021);
CALL teste.solicitacao(910021, 9101, 10); CALL teste.solicitacao(910021, 9102, 7); CALL teste.solicitacao(910021, 9104, 3);
CALL teste.participante(910021, 9101, 1, 1, 91);
CALL teste.participante(910021, 9102, 2, 1, 92);
CALL teste.participante(910021, 9103, 3, 1, 93);
CALL teste.itens(910021);
-- 1 pays freight 25.50 ("Destinatário"), 5 % discount and a surcharge of 10.00 on its whole offer.
UPDATE velta_mat.cotacao_compra_fornecedor
   SET tipo_frete = 'F', valor_frete = 25.50, desconto = 5, tipo_desconto = 'P', acrescimo = 10, tipo_acrescimo = 'V'
 WHERE id_cotacao_compra_fornecedor = 9100211;
-- 2's freight is the supplier's ("Emitente"): its freight value does not count.
UPDATE velta_mat.cotacao_compra_fornecedor SET tipo_frete = 'C', valor_frete = 99 WHERE id_cotacao_compra_fornecedor = 9100212;
-- 1: 10 x 3.3333 with IPI 10 %, ICMS 18 %, ST 1.25, surcharge 0.50, discount 0.30 -> 44.12; wins 9101.
UPDATE velta_mat.cotacao_compra_material
   SET valor_unitario = 3.3333, tipo_imposto = 'P', valor_imposto = 10, percentual_icms = 18, valor_icms_st = 1.25,
       valor_acrescimo = 0.5, valor_desconto = 0.3, valor_total = 44.12, marca = 'MARCA A'
 WHERE id_cotacao_compra_fornecedor = 9100211 AND codigo_material = 9101;
CALL teste.preco(910021, 1, 9102, 2.00); CALL teste.preco(910021, 1, 9104, 7.77);
-- 2: 7 x 1.10 with IPI 0.77 and ICMS 1.39 as amounts -> 9.86; wins 9102.
UPDATE velta_mat.cotacao_compra_material
   SET valor_unitario = 1.1, tipo_imposto = 'V', valor_imposto = 0.77, percentual_icms = 1.39, valor_total = 9.86
 WHERE id_cotacao_compra_fornecedor = 9100212 AND codigo_material = 9102;
CALL teste.preco(910021, 2, 9101, 5); CALL teste.preco(910021, 2, 9104, 8);
-- 3 wins 9104 (3 x 7.00); its payment condition has no instalments.
CALL teste.preco(910021, 3, 9101, 6); CALL teste.preco(910021, 3, 9102, 3); CALL teste.preco(910021, 3, 9104, 7);

SELECT teste.tentar($$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910021)$$) AS gerar_sem_vencedor;
CALL teste.encerrar(910021);
SELECT teste.tentar($$SELECT pkg_cotacao_compra.apurar_vencedor(910021, '2024-01-15', 'N')$$) AS apurar;
SELECT material, posicoes FROM teste.vencedores WHERE processo = 910021 ORDER BY material;

SET SESSION AUTHORIZATION msilva;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910021)$$) AS gerar;
RESET SESSION AUTHORIZATION;
SELECT pg_temp.sem_numero(teste.tentar($$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910021)$$))
       AS gerar_de_novo;

-- One order per winner, in position order, with the participant's terms.
SELECT row_number() OVER (ORDER BY numero_ordem_compra) AS oc, codigo_fornecedor, codigo_empresa, codigo_indice,
       sequencial_local_entrega AS local, id_condicao_pagamento_compra AS condicao, tipo_frete, frete,
       desconto, tipo_desconto, valor_descontos, acrescimos, tipo_acrescimo, valor_acrescimos, ipi, valor_total,
       valor_total = pkg_cotacao_compra.total_ordem(ano_ordem_compra, numero_ordem_compra) AS total_confere,
       prazo_entrega, data_emissao = current_date AS emitida_hoje,
       previsao_entrega::date - data_emissao::date AS dias_previsao, aprovado, enviada, liberada, usuario_criacao
  FROM velta_mat.ordem_compra WHERE ano_processo = 2024 AND numero_processo = 910021
 ORDER BY numero_ordem_compra;
SELECT o.codigo_fornecedor, i.codigo_material, i.codigo_unidade_medida, i.quantidade, i.valor_unitario, i.valor_total,
       i.percentual_ipi, i.percentual_icms, i.valor_icms_st, i.marca, i.aprovado,
       i.id_cotacao_compra_material = cm.id_cotacao_compra_material AS item_da_proposta
  FROM velta_mat.item_compra i
  JOIN velta_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra)
  JOIN velta_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_material = i.id_cotacao_compra_material
 WHERE o.ano_processo = 2024 AND o.numero_processo = 910021
 ORDER BY o.codigo_fornecedor, i.codigo_material;
-- Instalments: one per payment form, adding up to the order total, due on a working day.
SELECT p.codigo_fornecedor, p.codigo_forma_pagamento AS forma, p.valor_parcela,
       extract(isodow FROM p.data_vencimento) < 6 AS dia_util,
       p.data_vencimento::date - (o.previsao_entrega::date + f.dias::int) BETWEEN 0 AND 3 AS vence_apos_entrega
  FROM velta_mat.pagamento_compra p
  JOIN velta_mat.forma_pagamento f USING (codigo_forma_pagamento)
  JOIN velta_mat.ordem_compra o USING (ano_processo, numero_processo, codigo_fornecedor)
 WHERE p.ano_processo = 2024 AND p.numero_processo = 910021
 ORDER BY p.codigo_fornecedor, f.dias;
SELECT o.codigo_fornecedor, o.valor_total, coalesce(sum(p.valor_parcela), 0) AS parcelas
  FROM velta_mat.ordem_compra o
  LEFT JOIN velta_mat.pagamento_compra p USING (ano_processo, numero_processo, codigo_fornecedor)
 WHERE o.ano_processo = 2024 AND o.numero_processo = 910021
 GROUP BY o.codigo_fornecedor, o.valor_total ORDER BY 1;
SELECT codigo_material, id_item_compra IS NOT NULL AS ligada_ao_item
  FROM velta_mat.solicitacao_compra WHERE ano_processo = 2024 AND numero_processo = 910021 ORDER BY 1;
SELECT pg_temp.sem_numero(pkg_cotacao_compra.concatena_ordem_compra(2024, 910021)) AS ordens,
       pg_temp.sem_numero(pkg_cotacao_compra.concatena_pendencias_oc(2024, 910021)) AS pendentes,
       pkg_cotacao_compra.situacao_compra(2024, 910021) AS situacao,
       (SELECT data_encerramento IS NOT NULL FROM velta_mat.processo_compra WHERE numero_processo = 910021) AS fechada;

-- Winners cannot change, nor items be generated, once the purchase is closed.
SELECT pg_temp.sem_numero(teste.tentar($$SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(910021)$$)) AS cancelar,
       pg_temp.sem_numero(teste.tentar($$SELECT pkg_cotacao_compra_material.gera_cotacao_material(910021, 'M', 9101)$$))
         AS gerar_itens;

-- Release: refused while an order's instalments do not match its total.
SELECT pg_temp.sem_numero(teste.tentar($$SELECT pkg_cotacao_compra.liberar_ordem_compra(2024, 910021)$$))
       AS liberar_sem_parcelas;

-- The buyer extends delivery and changes the payment condition of the closed proposal of 3.
UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = 20, id_condicao_pagamento_compra = 94
 WHERE id_cotacao_compra_fornecedor = 9100213;
SELECT nome_campo, valor_anterior, valor_atual, usuario
  FROM velta_mat.hist_alt_cotacao_compra WHERE id_cotacao_compra = 910021 ORDER BY nome_campo;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.alterar_ordem_compra(2024, 910021)$$) AS alterar;
SELECT o.codigo_fornecedor, o.prazo_entrega, o.previsao_entrega::date - o.data_emissao::date AS dias_previsao,
       p.codigo_forma_pagamento AS forma, p.valor_parcela
  FROM velta_mat.ordem_compra o
  JOIN velta_mat.pagamento_compra p USING (ano_processo, numero_processo, codigo_fornecedor)
 WHERE o.ano_processo = 2024 AND o.numero_processo = 910021 AND o.codigo_fornecedor = 9103
 ORDER BY p.codigo_forma_pagamento;

SELECT teste.tentar($$SELECT pkg_cotacao_compra.liberar_ordem_compra(2024, 910021)$$) AS liberar;
SELECT p.situacao, pkg_cotacao_compra.situacao_compra(2024, 910021) AS situacao_compra,
       (SELECT bool_and(liberada = 1 AND usuario_liberacao = 'POSTGRES') FROM velta_mat.ordem_compra
         WHERE numero_processo = 910021) AS liberadas
  FROM velta_mat.processo_compra p WHERE p.numero_processo = 910021;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.liberar_ordem_compra(2024, 910021)$$) AS liberar_de_novo;

-- Undoing the closing: refused once an order is approved or sent.
UPDATE velta_mat.ordem_compra SET aprovado = 'S' WHERE numero_processo = 910021 AND codigo_fornecedor = 9102;
SELECT pg_temp.sem_numero(teste.tentar($$SELECT pkg_cotacao_compra.excluir_ordem_compra(2024, 910021)$$))
       AS excluir_aprovada;
UPDATE velta_mat.ordem_compra SET aprovado = NULL, enviada = 1 WHERE numero_processo = 910021 AND codigo_fornecedor = 9102;
SELECT pg_temp.sem_numero(teste.tentar($$SELECT pkg_cotacao_compra.excluir_ordem_compra(2024, 910021)$$))
       AS excluir_enviada;
UPDATE velta_mat.ordem_compra SET enviada = 0, aprovado = 'N' WHERE numero_processo = 910021;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.excluir_ordem_compra(2024, 910021)$$) AS excluir_reprovadas;
SELECT (SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = 910021) AS ordens,
       (SELECT count(*) FROM velta_mat.pagamento_compra WHERE numero_processo = 910021) AS parcelas,
       (SELECT count(id_item_compra) FROM velta_mat.solicitacao_compra WHERE numero_processo = 910021) AS ligadas,
       p.situacao, p.data_encerramento, pkg_cotacao_compra.situacao_compra(2024, 910021) AS situacao_compra,
       (SELECT count(*) FROM teste.vencedores WHERE processo = 910021) AS vencedores_mantidos
  FROM velta_mat.processo_compra p WHERE p.numero_processo = 910021;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.excluir_ordem_compra(2024, 910021)$$) AS excluir_de_novo,
       teste.tentar($$SELECT pkg_cotacao_compra.liberar_ordem_compra(2024, 910021)$$) AS liberar_sem_ordens;

-- Without any delivery place the orders cannot be generated.
UPDATE velta_mat.local_entrega SET local_default = 0;
UPDATE velta_mat.processo_compra SET sequencial_local_entrega = 0 WHERE numero_processo = 910021;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910021)$$) AS gerar_sem_local;
-- The participant's own place wins over the process's.
UPDATE velta_mat.cotacao_compra_fornecedor SET sequencial_local_entrega = 91 WHERE id_cotacao_compra = 910021;
SELECT teste.tentar($$SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, 910021)$$) AS gerar_com_local;
SELECT string_agg(DISTINCT sequencial_local_entrega::text, ',') AS locais
  FROM velta_mat.ordem_compra WHERE numero_processo = 910021;

-- Company 92 counts delivery days from the approval.
CALL teste.processo(910022, 92);
CALL teste.solicitacao(910022, 9102, 10);
CALL teste.participante(910022, 9101, 1);
CALL teste.itens(910022);
CALL teste.preco(910022, 1, 9102, 1.5);
CALL teste.encerrar(910022);
SELECT pkg_cotacao_compra.apurar_vencedor(910022, '2024-01-15', 'N'),
       pkg_cotacao_compra.gerar_ordem_compra(2024, 910022);
-- Issued a month ago, approved today: ten days from today.
UPDATE velta_mat.ordem_compra
   SET data_emissao = data_emissao - interval '30 days', previsao_entrega = previsao_entrega - interval '30 days'
 WHERE numero_processo = 910022;
UPDATE velta_mat.ordem_compra SET aprovado = 'S' WHERE numero_processo = 910022;
SELECT prazo_entrega, data_aprovado::date = current_date AS aprovada_hoje,
       previsao_entrega::date - current_date AS dias_da_aprovacao
  FROM velta_mat.ordem_compra WHERE numero_processo = 910022;
