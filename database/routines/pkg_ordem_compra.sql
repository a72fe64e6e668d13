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

-- Refusals of the order routines.
CREATE OR REPLACE FUNCTION pkg_ordem_compra.recusar(p_codigo varchar, VARIADIC p_args text[] DEFAULT '{}')
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_texto text;
BEGIN
  v_texto := CASE p_codigo
    WHEN 'VO001' THEN 'Ordem de Compra %s não encontrada!'
    WHEN 'VO002' THEN 'A Ordem de Compra %s não está aprovada e não pode ser enviada!'
    WHEN 'VO003' THEN 'A Ordem de Compra %s está baixada e não pode ser enviada!'
    WHEN 'VO004' THEN 'A notificação %s não é o e-mail da Ordem de Compra %s gerado nesta transação!'
  END;
  RAISE EXCEPTION USING ERRCODE = p_codigo, MESSAGE = format(v_texto, VARIADIC p_args);
END $$;

-- Marks an approved order as sent today (again, when it was sent before).
-- E-mailed: p_id_notificacao is its message, queued by this very
-- transaction for this order, so the mark and the message commit or vanish
-- together. Printed: no message. Needs the process list's update right and
-- the order's company.
CREATE OR REPLACE FUNCTION pkg_ordem_compra.marcar_enviada(p_ano_ordem_compra numeric,
                                                          p_numero_ordem_compra numeric,
                                                          p_id_notificacao numeric DEFAULT NULL) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_texto   text := coalesce(p_ano_ordem_compra::text, '') || '/' || coalesce(p_numero_ordem_compra::text, '');
  v_empresa numeric;
  r         velta_mat.ordem_compra;
BEGIN
  SELECT o.codigo_empresa INTO v_empresa FROM velta_mat.ordem_compra o
   WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra;
  IF NOT FOUND THEN
    PERFORM pkg_ordem_compra.recusar('VO001', v_texto);
  END IF;
  -- Rights first: nobody may hold another company's order.
  PERFORM pkg_cotacao_compra.exigir_acesso(v_empresa, 'F_COTACAOCOMPRA', 'U');
  SELECT * INTO r FROM velta_mat.ordem_compra o
   WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra
     FOR UPDATE;
  IF r.aprovado IS DISTINCT FROM 'S' THEN
    PERFORM pkg_ordem_compra.recusar('VO002', v_texto);
  END IF;
  IF r.data_baixa IS NOT NULL THEN
    PERFORM pkg_ordem_compra.recusar('VO003', v_texto);
  END IF;
  IF p_id_notificacao IS NOT NULL AND NOT EXISTS (
       SELECT 1 FROM velta.notificacao n
        WHERE n.id_notificacao = p_id_notificacao AND n.xid_criacao = pg_current_xact_id()
          AND n.usuario_criacao = velta.usuario() AND n.situacao_envio = 'A'
          AND upper(n.tabela) = 'VELTA_MAT.ORDEM_COMPRA'
          AND n.chave = r.ano_ordem_compra::text || r.numero_ordem_compra::text
          AND n.codigo_empresa = r.codigo_empresa) THEN
    PERFORM pkg_ordem_compra.recusar('VO004', p_id_notificacao::text, v_texto);
  END IF;
  UPDATE velta_mat.ordem_compra
     SET enviada = 1, data_envio = current_date
   WHERE ano_ordem_compra = p_ano_ordem_compra AND numero_ordem_compra = p_numero_ordem_compra;
END $$;

REVOKE EXECUTE ON FUNCTION pkg_ordem_compra.recusar(varchar, text[]) FROM PUBLIC;

---------------------------------------------------------------------------
-- The instalments of a closed purchase, as the closing dialog edits them:
-- due date within the company's tolerance, amount, and the supplier's
-- registered way of being paid. Written only through alterar_parcela.

-- A supplier's registered payment data can be used: a bank slip needs
-- nothing more; a payment account (type 3) with a PIX key type other than
-- "bank data" needs the key; anything else bank, branch, account and its
-- check digit (the branch's digit is not required).
CREATE OR REPLACE FUNCTION pkg_ordem_compra.dados_pagamento_completos(p_forma_lancamento varchar,
    p_tipo_conta numeric, p_tipo_chave varchar, p_chave_pix varchar, p_codigo_banco varchar, p_agencia varchar,
    p_conta varchar, p_digito_conta varchar) RETURNS boolean
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN btrim(coalesce(p_forma_lancamento, '')) = 'B' THEN true
           WHEN p_tipo_conta = 3 AND btrim(coalesce(p_tipo_chave, '')) <> '05' THEN btrim(coalesce(p_chave_pix, '')) <> ''
           ELSE btrim(coalesce(p_codigo_banco, '')) <> '' AND btrim(coalesce(p_agencia, '')) <> ''
                AND btrim(coalesce(p_conta, '')) <> '' AND btrim(coalesce(p_digito_conta, '')) <> ''
         END
$$;

-- The due date an instalment takes when the buyer moves it to p_data. An
-- unchanged day keeps the stored date. Otherwise the day may deviate from
-- the expected one (the order's delivery forecast plus the payment form's
-- days, moved to a valid due date) by at most the company's tolerance: in
-- days (TIPO_TOLERANCIA_PRAZO_PAGTO 'D') or as a percentage of the average
-- days of the supplier's instalments; within it, the day is moved to a
-- valid due date of the process's company.
CREATE OR REPLACE FUNCTION pkg_ordem_compra.vencimento_parcela(p_ano_processo numeric, p_numero_processo numeric,
    p_codigo_fornecedor numeric, p_codigo_forma_pagamento numeric, p_data timestamp) RETURNS timestamp(0)
  LANGUAGE plpgsql STABLE AS $$
DECLARE
  r           record;
  v_esperada  date;
  v_desvio    numeric;
  v_tolerancia numeric;
BEGIN
  SELECT pc.data_vencimento, o.codigo_empresa, o.data_emissao, coalesce(o.previsao_entrega, o.data_emissao) AS previsao,
         coalesce(f.dias, 0) AS dias, p.codigo_empresa AS empresa_processo,
         upper(coalesce(pm.tipo_tolerancia_prazo_pagto, '')) AS tipo,
         coalesce(pm.valor_tolerancia_prazo_pagto, 0) AS valor,
         (SELECT avg(coalesce(f2.dias, 0))
            FROM velta_mat.pagamento_compra p2
            LEFT JOIN velta_mat.forma_pagamento f2 ON f2.codigo_forma_pagamento = p2.codigo_forma_pagamento
           WHERE p2.ano_processo = pc.ano_processo AND p2.numero_processo = pc.numero_processo
             AND p2.codigo_fornecedor = pc.codigo_fornecedor) AS media
    INTO r
    FROM velta_mat.pagamento_compra pc
    JOIN velta_mat.processo_compra p ON p.ano_processo = pc.ano_processo AND p.numero_processo = pc.numero_processo
    JOIN velta_mat.ordem_compra o ON o.ano_processo = pc.ano_processo AND o.numero_processo = pc.numero_processo
                                 AND o.codigo_fornecedor = pc.codigo_fornecedor
    LEFT JOIN velta_mat.forma_pagamento f ON f.codigo_forma_pagamento = pc.codigo_forma_pagamento
    LEFT JOIN velta_mat.parametro_materiais pm ON pm.codigo_empresa = p.codigo_empresa
   WHERE pc.ano_processo = p_ano_processo AND pc.numero_processo = p_numero_processo
     AND pc.codigo_fornecedor = p_codigo_fornecedor AND pc.codigo_forma_pagamento = p_codigo_forma_pagamento;
  IF NOT FOUND THEN
    RAISE EXCEPTION USING ERRCODE = 'VM450', MESSAGE = 'Parcela não encontrada! '
      || 'Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ';
  END IF;
  IF p_data IS NULL THEN
    RAISE EXCEPTION USING ERRCODE = 'VM451', MESSAGE = 'Vencimento: informe uma data.';
  END IF;
  IF p_data::date = r.data_vencimento::date THEN
    RETURN r.data_vencimento;
  END IF;
  v_esperada := pkg_financeiro.vencimento_prorrogado(r.codigo_empresa,
                  r.previsao + make_interval(days => r.dias::int))::date;
  v_desvio := abs(p_data::date - v_esperada);
  IF r.tipo = 'D' THEN
    v_tolerancia := r.valor;
  ELSE
    v_tolerancia := r.valor * coalesce(r.media, 0) / 100;
  END IF;
  IF v_desvio > v_tolerancia THEN
    RAISE EXCEPTION USING ERRCODE = 'VM452', MESSAGE = 'Atenção! O prazo médio dos vencimentos ultrapassou o limite '
      || 'de dias de tolerância parametrizado (' || trim_scale(r.valor)::text
      || CASE WHEN r.tipo = 'D' THEN ' dias' ELSE ' %' END || ') nos parâmetros de Compra.';
  END IF;
  RETURN pkg_financeiro.vencimento_prorrogado(r.empresa_processo, p_data);
END $$;

-- Changes one instalment of a closed purchase not yet released: due date
-- (vencimento_parcela), amount (at least 0, in cents) and payment data:
-- p_sequencial_pagamento empty keeps them, 0 clears them, else the
-- supplier's registered payment data of that number, when complete.
-- Returns the due date stored.
CREATE OR REPLACE FUNCTION pkg_ordem_compra.alterar_parcela(p_ano_processo numeric, p_numero_processo numeric,
    p_codigo_fornecedor numeric, p_codigo_forma_pagamento numeric, p_data_vencimento timestamp,
    p_valor_parcela numeric, p_sequencial_pagamento numeric DEFAULT NULL) RETURNS timestamp(0)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc  velta_mat.processo_compra;
  v_data  timestamp(0);
  v_forma varchar;
  v_dados varchar;
  v_completos boolean;
BEGIN
  v_proc := pkg_cotacao_compra.bloquear_processo(p_ano_processo, p_numero_processo);
  IF NOT pkg_cotacao_compra.existe_ordem(p_ano_processo, p_numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM005');
  END IF;
  IF v_proc.situacao = 'E' THEN
    PERFORM pkg_cotacao_compra.recusar('VM013');
  END IF;
  IF p_valor_parcela IS NULL OR NOT (p_valor_parcela >= 0 AND p_valor_parcela < 1e15)
     OR p_valor_parcela <> round(p_valor_parcela, 2) THEN
    RAISE EXCEPTION USING ERRCODE = 'VM453',
      MESSAGE = 'Valor da parcela: informe um valor maior ou igual a zero, com no máximo duas casas decimais.';
  END IF;
  v_data := pkg_ordem_compra.vencimento_parcela(p_ano_processo, p_numero_processo, p_codigo_fornecedor,
                                                p_codigo_forma_pagamento, p_data_vencimento);
  IF p_sequencial_pagamento IS NOT NULL AND p_sequencial_pagamento <> 0 THEN
    SELECT d.forma_pagamento, d.dados_pagamentos,
           pkg_ordem_compra.dados_pagamento_completos(d.forma_lancamento, d.tipo_conta, d.tipo_chave, d.chave_pix,
                                                      d.codigo_banco, d.agencia, d.conta, d.digito_conta)
      INTO v_forma, v_dados, v_completos
      FROM velta_fin.v_dados_forma_pagamento d
     WHERE d.codigo_fornecedor = p_codigo_fornecedor AND d.sequencial = p_sequencial_pagamento;
    IF NOT FOUND OR NOT v_completos THEN
      RAISE EXCEPTION USING ERRCODE = 'VM454', MESSAGE = format(
        'Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %s está com a Preferência de '
        'Pagamento e Dados Bancários incompletos! Por favor, preencha essas informações no Cadastro da '
        'Entidade / Fornecedor para prosseguir!', trim_scale(p_codigo_fornecedor));
    END IF;
  END IF;
  UPDATE velta_mat.pagamento_compra pc
     SET data_vencimento = v_data, valor_parcela = p_valor_parcela,
         forma_pagamento = CASE WHEN p_sequencial_pagamento IS NULL THEN pc.forma_pagamento
                                WHEN p_sequencial_pagamento = 0 THEN NULL ELSE v_forma END,
         dados_pagamento = CASE WHEN p_sequencial_pagamento IS NULL THEN pc.dados_pagamento
                                WHEN p_sequencial_pagamento = 0 THEN NULL ELSE v_dados END
   WHERE pc.ano_processo = p_ano_processo AND pc.numero_processo = p_numero_processo
     AND pc.codigo_fornecedor = p_codigo_fornecedor AND pc.codigo_forma_pagamento = p_codigo_forma_pagamento;
  RETURN v_data;
END $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_ordem_compra TO velta_user;
