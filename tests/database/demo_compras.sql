-- The demo company: every situation present and the data consistent, as the screens expect it.
\pset null '(null)'

-- Check digits recomputed here, independently of the generator.
CREATE FUNCTION pg_temp.dv_valido(p_doc text) RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE
  d text := regexp_replace(p_doc, '[^0-9]', '', 'g');
  n int := length(d);
  s int;
  k int;
  i int;
  pesos int[];
BEGIN
  IF n NOT IN (11, 14) OR d = repeat(substr(d, 1, 1), n) THEN
    RETURN false;
  END IF;
  FOR k IN 0..1 LOOP
    s := 0;
    FOR i IN 1..n - 2 + k LOOP
      IF n = 11 THEN
        s := s + substr(d, i, 1)::int * (n - 1 + k - i + 1);
      ELSE
        s := s + substr(d, i, 1)::int * (CASE WHEN i <= 4 + k THEN 6 + k - i ELSE 14 + k - i END);
      END IF;
    END LOOP;
    IF substr(d, n - 1 + k, 1)::int <> (CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END) THEN
      RETURN false;
    END IF;
  END LOOP;
  RETURN true;
END $$;
SELECT d AS documento, pg_temp.dv_valido(d) AS valido
  FROM (VALUES ('11.222.333/0001-81'), ('11.222.333/0001-82'), ('529.982.247-25'), ('111.111.111-11')) AS v(d);

SELECT s AS situacao, count(p.numero_processo) > 0 AS presente
  FROM generate_series(1, 9) s
  LEFT JOIN velta_mat.processo_compra p ON pkg_cotacao_compra.situacao_compra(p.ano_processo, p.numero_processo) = s
 GROUP BY s ORDER BY s;

SELECT 'fornecedores com CNPJ/CPF válido' AS verificacao,
       bool_and(pg_temp.dv_valido(cgc)) AND count(*) >= 80 AS ok FROM velta_mat.fornecedor
UNION ALL
SELECT 'entidades com e-mail de compras',
       bool_and(EXISTS (SELECT 1 FROM velta_ven.entidade_email e WHERE e.id_entidade = f.id_entidade
                           AND e.tipo_mail = 'CP' AND e.email LIKE '%@%.com.br'))
  FROM velta_mat.fornecedor f
UNION ALL
SELECT 'uma cotação por processo',
       bool_and((SELECT count(*) FROM velta_mat.cotacao_compra c
                  WHERE c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo) = 1)
  FROM velta_mat.processo_compra p
UNION ALL
SELECT 'vencedores só com todos os participantes encerrados',
       bool_and(NOT pkg_cotacao_compra.existe_vencedor(c.id_cotacao_compra)
                OR NOT EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_fornecedor cf
                                WHERE cf.id_cotacao_compra = c.id_cotacao_compra AND cf.encerrada = 0))
  FROM velta_mat.cotacao_compra c
UNION ALL
SELECT 'total das ordens confere',
       bool_and(o.valor_total = pkg_cotacao_compra.total_ordem(o.ano_ordem_compra, o.numero_ordem_compra))
  FROM velta_mat.ordem_compra o
UNION ALL
SELECT 'parcelas somam o total da ordem',
       bool_and(o.valor_total = (SELECT sum(pc.valor_parcela) FROM velta_mat.pagamento_compra pc
                                  WHERE pc.ano_processo = o.ano_processo AND pc.numero_processo = o.numero_processo
                                    AND pc.codigo_fornecedor = o.codigo_fornecedor))
  FROM velta_mat.ordem_compra o
UNION ALL
SELECT 'solicitações das ordens ligadas aos itens',
       bool_and(s.id_item_compra IS NOT NULL)
  FROM velta_mat.solicitacao_compra s
 WHERE EXISTS (SELECT 1 FROM velta_mat.ordem_compra o
                WHERE o.ano_processo = s.ano_processo AND o.numero_processo = s.numero_processo)
UNION ALL
SELECT 'processo com moedas misturadas',
       bool_or(n > 1) FROM (SELECT count(DISTINCT codigo_moeda) AS n FROM velta_mat.cotacao_compra_fornecedor
                             GROUP BY id_cotacao_compra) x
UNION ALL
SELECT 'processo com vários vencedores num material',
       bool_or(n > 1) FROM (SELECT count(*) AS n FROM velta_mat.cotacao_compra_material cm
                              JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
                             WHERE cm.vencedor = 1 GROUP BY cf.id_cotacao_compra, cm.codigo_material) x
UNION ALL
SELECT 'contratos válidos e vencidos',
       bool_or(data_validade >= current_date) AND bool_or(data_validade < current_date)
  FROM velta_mat.contrato_fornecedor
UNION ALL
SELECT 'homologações BRC vigentes e não vigentes',
       bool_or(descricao_situacao = 'VIGENTE') AND bool_or(descricao_situacao <> 'VIGENTE')
  FROM velta_mat.v_brc_homolog_forncedor
UNION ALL
SELECT 'moedas com valor nos últimos dias',
       count(DISTINCT codigo_indice) = 3 FROM velta_fin.cotacao_indice WHERE data BETWEEN current_date - 7 AND current_date
UNION ALL
SELECT 'solicitações aprovadas livres em todas as empresas',
       count(DISTINCT codigo_empresa) = 3
  FROM velta_mat.solicitacao_compra
 WHERE ano_processo IS NULL AND aprovado = 'S' AND data_baixa IS NULL AND id_solicitacao_lote IS NULL
UNION ALL
SELECT 'lotes fechados com solicitações livres e um aberto',
       bool_or(l.data_fechamento IS NOT NULL) AND bool_or(l.data_fechamento IS NULL)
  FROM velta_mat.solicitacao_lote l
 WHERE EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra s
                WHERE s.id_solicitacao_lote = l.id_solicitacao_lote AND s.ano_processo IS NULL)
UNION ALL
SELECT 'condições de pagamento somam 100%',
       bool_and(t = 100) FROM (SELECT sum(percentual_pagamento) AS t FROM velta_mat.condicao_pagamento_compra_item
                                GROUP BY id_condicao_pagamento_compra) x
UNION ALL
SELECT 'materiais com estoque, consumo e última compra',
       count(*) > 100
  FROM velta_mat.material m
 WHERE velta_mat.estoque_atual(m.codigo_material, localtimestamp, 1) > 0
   AND velta_mat.saidas(m.codigo_material, current_date - 180, localtimestamp, 1) > 0
UNION ALL
SELECT 'histórico de alterações pelo portal e por compradores',
       bool_or(usuario = 'VELTA_WEB') AND bool_or(usuario = 'MSILVA') FROM velta_mat.cotacao_compra_material_log
UNION ALL
SELECT 'modelos de mensagem da empresa 1',
       count(*) = 3 FROM velta_mat.parametro_materiais pm
  JOIN velta.auto_texto a ON a.id_auto_texto IN (pm.id_auto_texto_cotacao, pm.id_auto_texto_processo_web,
                                                 pm.id_auto_texto_ordem_compra)
 WHERE pm.codigo_empresa = 1
UNION ALL
SELECT 'solicitações livres com e sem contrato, de estoque e de aplicação direta',
       count(DISTINCT c.tem) = 2 AND count(DISTINCT s.tipo) = 2
  FROM velta_mat.solicitacao_compra s
 CROSS JOIN LATERAL (SELECT EXISTS (SELECT 1 FROM velta_mat.contrato_fornecedor ct
                                      JOIN velta_mat.contrato_fornecedor_item ci USING (id_contrato_fornecedor)
                                     WHERE ct.codigo_empresa = s.codigo_empresa AND ci.codigo_material = s.codigo_material
                                       AND ct.data_validade >= current_date AND ct.situacao = 'A'
                                       AND ct.data_baixa IS NULL) AS tem) c
 WHERE s.ano_processo IS NULL AND s.aprovado = 'S' AND s.data_baixa IS NULL
UNION ALL
SELECT 'regras de alçada por objeto de custo que recusam',
       (SELECT count(*) FROM velta_ger.alcada_wf_custo c JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
         WHERE w.codigo_empresa = 2) >= 2
       AND EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra p
                    WHERE p.codigo_empresa = 2 AND p.tipo = 2 AND p.ano_processo IS NULL AND p.aprovado = 'S'
                      AND NOT EXISTS (SELECT 1 FROM velta_ger.alcada_wf_custo c
                                       WHERE c.codigo_objeto_custo = p.codigo_objeto_custo_orcamento))
UNION ALL
SELECT 'anexos de vários tipos, dois de mesmo nome numa solicitação',
       count(DISTINCT lower(substring(nome_arquivo FROM '\.([^.]+)$'))) >= 5
       AND EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra_anexos a GROUP BY ano_solicitacao, numero_solicitacao,
                   nome_arquivo HAVING count(*) > 1)
  FROM velta_mat.solicitacao_compra_anexos
UNION ALL
SELECT 'doze meses de consumo',
       count(DISTINCT date_trunc('month', data_saldo)) >= 12 FROM velta_mat.saldo_estoque WHERE quantidade_saida > 0;
