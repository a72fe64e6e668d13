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

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_ordem_compra TO velta_user;
