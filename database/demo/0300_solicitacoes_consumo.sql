-- Requests, stock and consumption of the demo companies, beyond what the
-- generator builds: direct-application authority rules of company 2 (one
-- cost object without a rule, one with other levels), free requests of
-- materials under contract, a year of stock movements for the consumption
-- chart, and attachments of several types.

-- Company 2: a rule per cost object of its own; the shared administrative
-- one has none, so its direct-application requests are refused.
INSERT INTO velta_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, codigo_objeto_custo, alcada_valor,
                                       nivel_1, nivel_2)
VALUES (1, 1, 210, 0, 101, NULL), (2, 1, 220, 0, 101, 102)
ON CONFLICT DO NOTHING;

-- Approved free requests of materials a valid contract of the company covers.
INSERT INTO velta_mat.solicitacao_compra
  (ano_solicitacao, codigo_empresa, data, tipo, origem, codigo_material, quantidade, codigo_unidade_medida,
   codigo_funcionario, codigo_almoxarifado, codigo_objeto_custo_orcamento, aprovado, autorizante, data_aprovacao,
   observacao)
SELECT extract(year FROM current_date), c.codigo_empresa, current_date - c.n, CASE WHEN c.n % 2 = 0 THEN 2 ELSE 1 END,
       'P', c.codigo_material, 10 * c.n, m.codigo_unidade_medida, 101 + c.n,
       (SELECT min(a.codigo_almoxarifado) FROM velta_mat.almoxarifado a WHERE a.codigo_empresa = c.codigo_empresa),
       CASE WHEN c.n % 2 = 0 THEN (SELECT min(o.codigo_objeto_custo) FROM velta_ger.objeto_custo o
                                    WHERE o.codigo_empresa = c.codigo_empresa) END,
       'S', 'MSILVA', current_date - c.n + 1, 'MATERIAL COM CONTRATO VIGENTE'
  FROM (SELECT DISTINCT ON (ct.codigo_empresa, ci.codigo_material) ct.codigo_empresa, ci.codigo_material,
               (dense_rank() OVER (PARTITION BY ct.codigo_empresa ORDER BY ci.codigo_material))::int AS n
          FROM velta_mat.contrato_fornecedor ct
          JOIN velta_mat.contrato_fornecedor_item ci ON ci.id_contrato_fornecedor = ct.id_contrato_fornecedor
         WHERE ct.data_validade >= current_date AND ct.situacao = 'A' AND ct.data_baixa IS NULL) c
  JOIN velta_mat.material m ON m.codigo_material = c.codigo_material
 WHERE c.n <= 4;

-- Stock movements of the half year before the generator's, so that the
-- consumption chart has twelve months.
INSERT INTO velta_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, quantidade_entrada,
                                     quantidade_saida)
SELECT s.codigo_material, s.codigo_almoxarifado, current_date - (d * 9 + s.codigo_material::int % 7),
       CASE WHEN d % 3 = 0 THEN round((m.estoque_maximo * (0.5 + velta_demo.r('e', s.id_estoque::text, d::text)))::numeric, 0)
            ELSE 0 END,
       -- winter months consume more
       round((m.estoque_minimo * (0.1 + 0.3 * (d % 6) / 5.0 + velta_demo.r('s', s.id_estoque::text, d::text)))::numeric, 0)
  FROM velta_mat.estoque s
  JOIN velta_mat.material m ON m.codigo_material = s.codigo_material
 CROSS JOIN generate_series(21, 41) d
ON CONFLICT DO NOTHING;

-- Attachments of several types on the free requests: a PDF, a picture, a
-- spreadsheet, two files of one name, and a script that must never be run.
INSERT INTO velta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao,
                                                 anexo, enviar_fornecedor, usuario, data)
SELECT s.ano_solicitacao, s.numero_solicitacao, a.nome, a.descricao, a.conteudo, a.enviar, 'MSILVA', s.data
  FROM (SELECT sc.*, row_number() OVER (ORDER BY sc.codigo_empresa, sc.ano_solicitacao, sc.numero_solicitacao) AS k
          FROM velta_mat.solicitacao_compra sc
         WHERE sc.numero_processo IS NULL AND sc.aprovado = 'S' AND sc.data_baixa IS NULL) s
 CROSS JOIN LATERAL (VALUES
   ('desenho_tecnico.pdf', 'DESENHO TÉCNICO', 1,
    convert_to(E'%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n'
               || E'2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n'
               || E'3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n'
               || E'trailer<</Root 1 0 R>>\n%%EOF\n', 'UTF8')),
   ('foto_peca.png', 'FOTO DA PEÇA', 0,
    (SELECT e.logotipo FROM velta_fis.empresa e WHERE e.codigo_empresa = s.codigo_empresa)),
   ('cotacoes_anteriores.csv', 'PREÇOS DE REFERÊNCIA', 0,
    convert_to(E'fornecedor;preco\nALFA;10,50\nBETA;11,20\n', 'UTF8')),
   ('especificacao.txt', 'ESPECIFICAÇÃO - REVISÃO 1', 1, convert_to(E'Revisão 1 da especificação.\n', 'UTF8')),
   ('especificacao.txt', 'ESPECIFICAÇÃO - REVISÃO 2', 1, convert_to(E'Revisão 2 da especificação.\n', 'UTF8')),
   ('atualiza_cadastro.bat', 'ARQUIVO RECEBIDO POR E-MAIL', 0, convert_to(E'@echo off\r\necho nao execute\r\n', 'UTF8'))
 ) AS a(nome, descricao, enviar, conteudo)
 WHERE (s.k % 5 = 1 AND a.nome IN ('desenho_tecnico.pdf', 'foto_peca.png'))
    OR (s.k % 5 = 2 AND a.nome IN ('cotacoes_anteriores.csv', 'especificacao.txt'))
    OR (s.k % 11 = 3 AND a.nome = 'atualiza_cadastro.bat');
