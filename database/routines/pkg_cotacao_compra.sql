-- Server routines of the quotation: proposal items, participants, winners
-- and purchase orders.
--
-- Every routine that takes or undoes a step of a process locks the process
-- row first and checks its own precondition under that lock, so two buyers
-- (or a buyer and the portal) can never take the same step twice.

---------------------------------------------------------------------------
-- Refusals, with the texts the buyers know. Arguments fill the %s marks.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.recusar(p_codigo varchar, VARIADIC p_args text[] DEFAULT '{}')
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  c_saia CONSTANT text := 'Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ';
  v_texto text;
BEGIN
  v_texto := CASE p_codigo
    WHEN 'VM001' THEN 'Os participantes (%s) ainda não encerraram a cotação !'
    WHEN 'VM002' THEN 'O Vencedor já foi apurado por outro usuário! ' || c_saia
    WHEN 'VM003' THEN 'O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! ' || c_saia
    WHEN 'VM004' THEN 'Esta Compra já foi fechada por outro usuário! ' || c_saia
    WHEN 'VM005' THEN 'Esta Compra já foi reaberta por outro usuário! ' || c_saia
    WHEN 'VM006' THEN 'Não é possível Fechar a Compra sem antes Apurar o Vencedor! ' || c_saia
    WHEN 'VM007' THEN 'ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material %s.'
    WHEN 'VM008' THEN 'Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !'
    WHEN 'VM009' THEN 'É necessário informar a justificativa!'
    WHEN 'VM010' THEN 'ATENÇÃO! O Tipo de Material %s - %s não está homologado para o fornecedor %s - %s. Por favor verifique.'
    WHEN 'VM011' THEN 'Não é possível reabrir a compra: a Ordem de Compra %s já foi aprovada, enviada ou recebida!'
    WHEN 'VM012' THEN 'Atenção! Ordem de Compra (%s), não confere os valores das parcelas com os valores da compra, '
                      || 'total das parcelas (%s), total da compra (%s).'
    WHEN 'VM013' THEN 'As Ordens de Compra deste processo já foram liberadas para aprovação por outro usuário! ' || c_saia
    WHEN 'VM014' THEN 'Processo de Compra não encontrado!'
    WHEN 'VM015' THEN 'Não foi informado o Local de Entrega do Processo de Compra %s!'
    WHEN 'VM016' THEN 'Não existe valor cadastrado para a moeda %s na data %s!'
    WHEN 'VM017' THEN 'Esta empresa não permite mais de um vencedor por material!'
    WHEN 'VM018' THEN 'Tipo inválido: %s. Os valores permitidos são F (fornecedor) e M (material)!'
    WHEN 'VM019' THEN 'O usuário %s não tem permissão para %s registros na tela %s!'
    WHEN 'VM020' THEN 'O usuário %s não tem permissão para a empresa %s!'
    WHEN 'VM021' THEN 'Não é possível alterar os dados, a cotação está encerrada!'
    WHEN 'VM022' THEN 'As posições dos participantes foram alteradas por outro usuário! ' || c_saia
    WHEN 'VM023' THEN 'Token do Processo WEB inválido para este participante!'
    WHEN 'VM430' THEN 'ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver %s '
                      || 'fornecedores participantes. Por favor, adicione mais participantes ao processo para prosseguir'
    WHEN 'VM431' THEN 'É necessário informar a justificativa por informar quantidade maior que a solicitada!'
    WHEN 'VM432' THEN 'O usuário %s não tem permissão para prorrogar o prazo de entrega e a condição de pagamento '
                      || 'de uma cotação encerrada!'
    WHEN 'VM433' THEN 'Somente o prazo de entrega e a condição de pagamento de uma cotação encerrada podem ser '
                      || 'prorrogados!'
    WHEN 'VM434' THEN 'Prazo Pagamento não localizado para o Fornecedor!'
    WHEN 'VM435' THEN 'A proposta deste participante foi alterada por outro usuário! ' || c_saia
    WHEN 'VM436' THEN 'Os participantes e as quantidades informados não conferem com a cotação!'
    WHEN 'VM040' THEN 'O valor cadastrado para a moeda %s na data %s não é válido! Corrija o valor da moeda.'
    WHEN 'VM041' THEN 'A empresa de um Processo de Compra e dos seus registros não pode ser alterada!'
    WHEN 'VM030' THEN 'O vencedor e a sua justificativa só podem ser alterados pela Apuração do Vencedor!'
    WHEN 'VM031' THEN 'A unidade de medida %s não está cadastrada para o material %s!'
    WHEN 'VM032' THEN 'O fornecedor %s - %s está bloqueado e não pode participar da cotação!'
    WHEN 'VM033' THEN 'O fornecedor %s - %s está inativo e não pode participar da cotação!'
  END;
  RAISE EXCEPTION USING ERRCODE = p_codigo, MESSAGE = format(v_texto, VARIADIC p_args);
END $$;

-- A buyer holding one of the rights (I insert, U update, D delete) of the
-- screen; superuser sessions (the demo generator, administrators) are
-- trusted, anyone else is refused.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.exigir_direito(p_tela varchar, p_acoes varchar) RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_papel char := velta.papel_sessao();
BEGIN
  IF v_papel = 'S' THEN
    RETURN;
  END IF;
  IF v_papel IS DISTINCT FROM 'C' OR NOT pkg_velta.tem_direito(p_tela, p_acoes) THEN
    PERFORM pkg_cotacao_compra.recusar('VM019', velta.usuario(),
                                       CASE upper(left(p_acoes, 1)) WHEN 'I' THEN 'incluir'
                                                                    WHEN 'D' THEN 'excluir' ELSE 'alterar' END,
                                       upper(p_tela));
  END IF;
END $$;

-- The company is one the session user may work with.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.exigir_empresa(p_codigo_empresa numeric) RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  IF velta.papel_sessao() IS DISTINCT FROM 'S'
     AND (p_codigo_empresa IS NULL OR NOT velta.empresa_permitida(p_codigo_empresa)) THEN
    PERFORM pkg_cotacao_compra.recusar('VM020', velta.usuario(), coalesce(p_codigo_empresa::text, ''));
  END IF;
END $$;

-- Both, for a step of a process of that company.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.exigir_acesso(p_codigo_empresa numeric, p_tela varchar,
                                                          p_acoes varchar) RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_cotacao_compra.exigir_direito(p_tela, p_acoes);
  PERFORM pkg_cotacao_compra.exigir_empresa(p_codigo_empresa);
END $$;

-- The process row, locked, once the session may act on it (the detail
-- screen's right p_acoes). Rights are checked before the lock is taken, so
-- that nobody can hold another company's process.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.bloquear_processo(p_ano_processo numeric, p_numero_processo numeric,
                                                              p_acoes varchar DEFAULT 'U')
  RETURNS velta_mat.processo_compra
  LANGUAGE plpgsql AS $$
DECLARE
  r velta_mat.processo_compra;
BEGIN
  SELECT * INTO r FROM velta_mat.processo_compra
   WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo;
  IF NOT FOUND THEN
    PERFORM pkg_cotacao_compra.recusar('VM014');
  END IF;
  PERFORM pkg_cotacao_compra.exigir_acesso(r.codigo_empresa, 'F_COTACAOCOMPRADETALHE', p_acoes);
  SELECT * INTO r FROM velta_mat.processo_compra
   WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo
     FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM pkg_cotacao_compra.recusar('VM014');
  END IF;
  RETURN r;
END $$;

-- The quotation's process row, locked, as above.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra numeric,
                                                             p_acoes varchar DEFAULT 'U')
  RETURNS velta_mat.processo_compra
  LANGUAGE plpgsql AS $$
DECLARE
  v_ano    numeric;
  v_numero numeric;
BEGIN
  SELECT c.ano_processo, c.numero_processo INTO v_ano, v_numero
    FROM velta_mat.cotacao_compra c WHERE c.id_cotacao_compra = p_id_cotacao_compra;
  IF NOT FOUND THEN
    PERFORM pkg_cotacao_compra.recusar('VM014');
  END IF;
  RETURN pkg_cotacao_compra.bloquear_processo(v_ano, v_numero, p_acoes);
END $$;

CREATE OR REPLACE FUNCTION pkg_cotacao_compra.id_cotacao(p_ano_processo numeric, p_numero_processo numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT id_cotacao_compra FROM velta_mat.cotacao_compra
     WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo
  );
END $$;

CREATE OR REPLACE FUNCTION pkg_cotacao_compra.existe_ordem(p_ano_processo numeric, p_numero_processo numeric) RETURNS boolean
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT EXISTS (SELECT 1 FROM velta_mat.ordem_compra
                    WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo)
  );
END $$;

CREATE OR REPLACE FUNCTION pkg_cotacao_compra.existe_vencedor(p_id_cotacao_compra numeric) RETURNS boolean
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT EXISTS (SELECT 1
                     FROM velta_mat.cotacao_compra_material cm
                     JOIN velta_mat.cotacao_compra_fornecedor cf
                       ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
                    WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cm.vencedor = 1)
  );
END $$;

-- Refuses while some participant has not closed its proposal. The
-- participants are locked first: a change of an offer still being written
-- (by a buyer or the portal, whose guards lock their participant) is
-- waited for and counted, and none can start until the step is done.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.exigir_participantes_encerrados(p_id_cotacao_compra numeric) RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_nomes text;
BEGIN
  PERFORM 1 FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = p_id_cotacao_compra FOR SHARE;
  SELECT string_agg(upper(coalesce(nullif(f.nome_fantasia, ''), f.razao_social)), '; ' ORDER BY cf.ordem)
    INTO v_nomes
    FROM velta_mat.cotacao_compra_fornecedor cf
    JOIN velta_mat.fornecedor f ON f.codigo_fornecedor = cf.codigo_fornecedor
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cf.encerrada = 0;
  IF v_nomes IS NOT NULL THEN
    PERFORM pkg_cotacao_compra.recusar('VM001', v_nomes);
  END IF;
END $$;

-- Refuses giving a traced material to a supplier whose BRC homologation in
-- force does not cover the material's type (only when the company follows BRC).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.exigir_homologacao_brc(p_codigo_empresa numeric,
                                                          p_id_cotacao_compra_fornecedor numeric,
                                                          p_codigo_material numeric) RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  SELECT m.id_tipo_material_brc, t.descricao AS desc_tipo, f.codigo_fornecedor, f.razao_social,
         velta_mat.homologacao_brc_vigente(f.codigo_fornecedor) AS homologacao
    INTO r
    FROM velta_mat.material m
    JOIN velta_mat.brc_tipo_material t ON t.id_tipo_material_brc = m.id_tipo_material_brc
    JOIN velta_mat.parametro_materiais pm ON pm.codigo_empresa = p_codigo_empresa
    JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
    JOIN velta_mat.fornecedor f ON f.codigo_fornecedor = cf.codigo_fornecedor
   WHERE m.codigo_material = p_codigo_material
     AND m.id_tipo_material_brc > 0
     AND coalesce(pm.utiliza_normativa_brc, 0) = 1;
  IF FOUND AND NOT EXISTS (SELECT 1 FROM velta_mat.brc_homolog_fornec_material hm
                            WHERE hm.id_homolog_fornecedor = r.homologacao
                              AND hm.id_tipo_material_brc = r.id_tipo_material_brc) THEN
    PERFORM pkg_cotacao_compra.recusar('VM010', r.id_tipo_material_brc::text, r.desc_tipo,
                                       r.codigo_fornecedor::text, r.razao_social);
  END IF;
END $$;

-- Every order of the process, "year/number" joined by "; ".
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.concatena_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT string_agg(ano_ordem_compra || '/' || numero_ordem_compra, '; '
                      ORDER BY ano_ordem_compra, numero_ordem_compra)::varchar
      FROM velta_mat.ordem_compra
     WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo
  );
END $$;

-- The orders still pending: not written off and with something left to receive.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.concatena_pendencias_oc(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT string_agg(o.ano_ordem_compra || '/' || o.numero_ordem_compra, '; '
                      ORDER BY o.ano_ordem_compra, o.numero_ordem_compra)::varchar
      FROM velta_mat.ordem_compra o
     WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
       AND o.data_baixa IS NULL
       AND EXISTS (SELECT 1 FROM velta_mat.item_compra i
                    WHERE i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
                      AND i.quantidade_recebida < i.quantidade)
  );
END $$;

-- Purchase situation of a process, from its orders; the first rule that
-- holds wins: 9 written off with nothing received, 8 fully received, 7
-- partly received, 6 late, 5 awaiting delivery, 4 every order rejected (an
-- order still awaiting approval counts against it), 3 approved, 2 released
-- for approval, 1 pending. Empty when no rule holds. Also the order numbers
-- of the process and those still to be received ("; " between them).
--
-- The one place of the rule: the process list joins it laterally per
-- process, situacao_compra asks it for one. A plain SQL function returning a
-- set, so the planner inlines it into the caller's statement.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.situacao_processo(p_ano_processo numeric,
    p_numero_processo numeric, p_situacao varchar)
  RETURNS TABLE (codigo_situacao_compra numeric, ordens text, pendencias_oc text)
  LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN bool_or(o.data_baixa IS NOT NULL AND f.sem_recebimento) THEN 9
           WHEN count(*) > 0 AND bool_and(o.data_baixa IS NOT NULL OR NOT f.diferente) THEN 8
           WHEN bool_or(o.data_baixa IS NULL AND f.a_receber AND f.entregue) THEN 7
           WHEN bool_or(o.enviada = 1 AND o.previsao_entrega < current_date AND NOT f.entregue) THEN 6
           WHEN bool_or(o.enviada = 1 AND o.previsao_entrega >= current_date AND NOT f.entregue) THEN 5
           WHEN count(*) > 0 AND bool_and(coalesce(o.aprovado = 'N', false)) THEN 4
           WHEN bool_or(o.aprovado = 'S' AND o.enviada = 0) THEN 3
           WHEN bool_or(o.aprovado IS NULL) AND p_situacao = 'E' THEN 2
           WHEN count(*) = 0 OR p_situacao <> 'E' THEN 1
         END::numeric,
         string_agg(o.ano_ordem_compra || '/' || o.numero_ordem_compra, '; '
                    ORDER BY o.ano_ordem_compra, o.numero_ordem_compra),
         string_agg(CASE WHEN o.data_baixa IS NULL AND f.a_receber
                         THEN o.ano_ordem_compra || '/' || o.numero_ordem_compra END, '; '
                    ORDER BY o.ano_ordem_compra, o.numero_ordem_compra)
    FROM velta_mat.ordem_compra o
   -- The facts of each order, read once per order.
   CROSS JOIN LATERAL (
     SELECT coalesce(bool_or(i.quantidade_recebida = 0), false) AS sem_recebimento,
            coalesce(bool_or(i.quantidade_recebida < i.quantidade), false) AS a_receber,
            coalesce(bool_or(i.quantidade_recebida <> i.quantidade), false) AS diferente,
            EXISTS (SELECT 1 FROM velta_mat.ordem_compra_entregue e
                     WHERE e.ano_ordem_compra = o.ano_ordem_compra
                       AND e.numero_ordem_compra = o.numero_ordem_compra) AS entregue
       FROM velta_mat.item_compra i
      WHERE i.ano_ordem_compra = o.ano_ordem_compra
        AND i.numero_ordem_compra = o.numero_ordem_compra) f
   WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
$$;

CREATE OR REPLACE FUNCTION pkg_cotacao_compra.situacao_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT s.codigo_situacao_compra
    FROM velta_mat.processo_compra p
   CROSS JOIN LATERAL pkg_cotacao_compra.situacao_processo(p.ano_processo, p.numero_processo, p.situacao) s
   WHERE p.ano_processo = p_ano_processo AND p.numero_processo = p_numero_processo
$$;

-- Total of an order as the closing dialog shows it: items (each rounded)
-- + IPI + ICMS (rounded per item) + ST + freight - discounts + surcharges.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.total_ordem(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT round(coalesce(i.subtotal, 0) + o.ipi + coalesce(i.icms, 0) + coalesce(i.st, 0)
                 + o.frete - o.valor_descontos + o.valor_acrescimos, 2)
      FROM velta_mat.ordem_compra o
      LEFT JOIN LATERAL (
        SELECT sum(round(it.valor_total, 2)) AS subtotal,
               sum(round(it.quantidade * it.valor_unitario * it.percentual_icms / 100, 2)) AS icms,
               round(sum(it.valor_icms_st), 2) AS st
          FROM velta_mat.item_compra it
         WHERE it.ano_ordem_compra = o.ano_ordem_compra AND it.numero_ordem_compra = o.numero_ordem_compra
           AND it.aprovado = 1) i ON true
     WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra
  );
END $$;

-- Delivery forecast by the company's counting method: days from the issue
-- date (E or empty), from the approval date (A) or from the sending date (V);
-- until that date exists the issue date stands in for it.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.previsao_entrega(p_ordem velta_mat.ordem_compra) RETURNS timestamp(0)
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT (CASE coalesce(pm.metodo_calc_prazo_entrega_oc, 'E')
              WHEN 'A' THEN coalesce(p_ordem.data_aprovado, p_ordem.data_emissao)
              WHEN 'V' THEN coalesce(p_ordem.data_envio, p_ordem.data_emissao)
              ELSE p_ordem.data_emissao
            END::date + p_ordem.prazo_entrega::int)::timestamp(0)
      FROM (SELECT 1) x
      LEFT JOIN velta_mat.parametro_materiais pm ON pm.codigo_empresa = p_ordem.codigo_empresa
  );
END $$;

-- (Re)writes the instalments of the process's orders that are not written
-- off, from each order's payment condition: one per payment form, due the
-- form's days after the delivery forecast (or on the condition's fixed
-- date) moved to a valid due date, shares in proportion to the percentages,
-- the last one taking the rounding so that they add up to the order total to
-- the cent. Payment data already chosen for a form stay.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.gerar_parcelas(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
    WITH o AS (
      SELECT * FROM velta_mat.ordem_compra
       WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo AND data_baixa IS NULL
    ), itens AS (
      SELECT o.codigo_fornecedor, ci.codigo_forma_pagamento, fp.dias, min(ci.data) AS data,
             sum(ci.percentual_pagamento) AS pct
        FROM o
        JOIN velta_mat.condicao_pagamento_compra_item ci ON ci.id_condicao_pagamento_compra = o.id_condicao_pagamento_compra
        JOIN velta_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = ci.codigo_forma_pagamento
       GROUP BY o.codigo_fornecedor, ci.codigo_forma_pagamento, fp.dias
      HAVING sum(ci.percentual_pagamento) > 0
    ), partes AS (
      SELECT i.*, o.valor_total, o.codigo_empresa, o.previsao_entrega,
             round(o.valor_total * i.pct / sum(i.pct) OVER fornecedor, 2) AS valor,
             row_number() OVER (PARTITION BY i.codigo_fornecedor ORDER BY i.dias DESC, i.codigo_forma_pagamento DESC)
               AS ordem_inversa
        FROM itens i JOIN o ON o.codigo_fornecedor = i.codigo_fornecedor
      WINDOW fornecedor AS (PARTITION BY i.codigo_fornecedor)
    ), nova AS (
      SELECT p_ano_processo AS ano_processo, p_numero_processo AS numero_processo, p.codigo_fornecedor,
             p.codigo_forma_pagamento,
             coalesce(p.data, pkg_financeiro.vencimento_prorrogado(
                                p.codigo_empresa, p.previsao_entrega + make_interval(days => p.dias::int)))
               AS data_vencimento,
             CASE WHEN p.ordem_inversa = 1
                  THEN p.valor_total - (sum(p.valor) OVER (PARTITION BY p.codigo_fornecedor) - p.valor)
                  ELSE p.valor END AS valor_parcela
        FROM partes p
    ), sobra AS (
      DELETE FROM velta_mat.pagamento_compra pc
       USING o
       WHERE pc.ano_processo = o.ano_processo AND pc.numero_processo = o.numero_processo
         AND pc.codigo_fornecedor = o.codigo_fornecedor
         AND NOT EXISTS (SELECT 1 FROM nova n
                          WHERE n.codigo_fornecedor = pc.codigo_fornecedor
                            AND n.codigo_forma_pagamento = pc.codigo_forma_pagamento)
    )
    INSERT INTO velta_mat.pagamento_compra (ano_processo, numero_processo, codigo_fornecedor,
                                            codigo_forma_pagamento, data_vencimento, valor_parcela)
    SELECT * FROM nova
    ON CONFLICT (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento)
    DO UPDATE SET data_vencimento = excluded.data_vencimento, valor_parcela = excluded.valor_parcela;
END $$;

-- Every proposal item of the quotation as the winner determination ranks
-- it: total, currency and the rate used (converter S: the currency's value
-- on data_base), converted total, distance to the material's ideal value
-- (lowest non-zero converted total), delivery time, whether it may win
-- (a total above 0; with the company's BRC rules on, a traced material only
-- for a homologation in force covering its type), its place among those
-- that may, and the rule that placed it:
--   winner: UNICO (nobody else may win), MENOR_TOTAL, MENOR_PRAZO (same
--           total, shorter delivery), MENOR_POSICAO (same total and delivery);
--   others: TOTAL_MAIOR, PRAZO_MAIOR, POSICAO_MAIOR against the winner,
--           SEM_VALOR, SEM_HOMOLOGACAO_BRC.
-- apurar_vencedor gives each material to its place 1, and the explanation
-- of a winner reads the same rows: the two cannot disagree.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.comparacao_vencedor(p_id_cotacao_compra numeric,
                                                                 p_data_base timestamp, p_converter varchar)
  RETURNS TABLE (codigo_material numeric, id_cotacao_compra_material numeric, id_cotacao_compra_fornecedor numeric,
                 ordem numeric, codigo_fornecedor numeric, valor_total numeric, codigo_moeda numeric,
                 descricao_moeda varchar, cifra_moeda varchar, indice numeric, total_convertido numeric,
                 menor_valor numeric, percentual_menor_valor numeric, prazo_entrega numeric, elegivel boolean,
                 classificacao integer, regra varchar)
  LANGUAGE sql STABLE AS $$
  WITH parametro AS (
    SELECT upper(coalesce(p_converter, 'N')) = 'S' AS converte,
           coalesce((SELECT pm.utiliza_normativa_brc = 1
                       FROM velta_mat.parametro_materiais pm
                       JOIN velta_mat.cotacao_compra c ON c.codigo_empresa = pm.codigo_empresa
                      WHERE c.id_cotacao_compra = p_id_cotacao_compra), false) AS brc
  ), participante AS (
    SELECT cf.id_cotacao_compra_fornecedor, cf.ordem, cf.codigo_fornecedor, cf.codigo_moeda,
           i.descricao AS descricao_moeda, i.cifra AS cifra_moeda,
           CASE WHEN pr.converte THEN velta_fin.valor_indice(cf.codigo_moeda, p_data_base) END AS indice,
           CASE WHEN pr.brc THEN velta_mat.homologacao_brc_vigente(cf.codigo_fornecedor) END AS homologacao
      FROM velta_mat.cotacao_compra_fornecedor cf
     CROSS JOIN parametro pr
      LEFT JOIN velta_fin.indice i ON i.codigo_indice = cf.codigo_moeda
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
  ), item AS (
    SELECT cm.codigo_material, cm.id_cotacao_compra_material, p.id_cotacao_compra_fornecedor, p.ordem,
           p.codigo_fornecedor, cm.valor_total, p.codigo_moeda, p.descricao_moeda, p.cifra_moeda, p.indice,
           CASE WHEN pr.converte THEN round(cm.valor_total * p.indice, 2) ELSE cm.valor_total END AS convertido,
           cm.prazo_entrega,
           coalesce(cm.valor_total > 0, false) AS com_valor,
           (NOT pr.brc OR coalesce(m.id_tipo_material_brc, 0) <= 0
            OR EXISTS (SELECT 1 FROM velta_mat.brc_homolog_fornec_material hm
                        WHERE hm.id_homolog_fornecedor = p.homologacao
                          AND hm.id_tipo_material_brc = m.id_tipo_material_brc)) AS homologado
      FROM velta_mat.cotacao_compra_material cm
      JOIN participante p ON p.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
      JOIN velta_mat.material m ON m.codigo_material = cm.codigo_material
     CROSS JOIN parametro pr
  ), elegivel AS (
    SELECT it.*, it.com_valor AND it.homologado AND coalesce(it.convertido > 0, false) AS pode,
           min(it.convertido) FILTER (WHERE it.convertido > 0) OVER (PARTITION BY it.codigo_material) AS ideal
      FROM item it
  ), ordenado AS (
    SELECT e.*,
           CASE WHEN e.pode THEN row_number() OVER (PARTITION BY e.codigo_material, e.pode
                                                     ORDER BY e.convertido, e.prazo_entrega, e.ordem) END AS lugar
      FROM elegivel e
  ), comparado AS (
    SELECT o.*,
           -- the winner against the one after it; everyone else against the winner
           first_value(o.convertido) OVER w AS t1, first_value(o.prazo_entrega) OVER w AS p1,
           nth_value(o.convertido, 2) OVER w AS t2, nth_value(o.prazo_entrega, 2) OVER w AS p2,
           count(*) OVER (PARTITION BY o.codigo_material, o.pode) AS candidatos
      FROM ordenado o
    WINDOW w AS (PARTITION BY o.codigo_material, o.pode ORDER BY o.lugar
                 ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)
  )
  SELECT c.codigo_material, c.id_cotacao_compra_material, c.id_cotacao_compra_fornecedor, c.ordem,
         c.codigo_fornecedor, c.valor_total, c.codigo_moeda, c.descricao_moeda, c.cifra_moeda, c.indice,
         c.convertido, coalesce(c.ideal, 0),
         CASE WHEN coalesce(c.convertido, 0) = 0 OR c.ideal IS NULL THEN NULL
              ELSE round((c.convertido - c.ideal) * 100 / c.ideal, 2) END,
         c.prazo_entrega, c.pode, c.lugar::integer,
         (CASE
            WHEN NOT c.com_valor OR NOT coalesce(c.convertido > 0, false) THEN 'SEM_VALOR'
            WHEN NOT c.homologado THEN 'SEM_HOMOLOGACAO_BRC'
            WHEN c.lugar = 1 AND c.candidatos = 1 THEN 'UNICO'
            WHEN c.lugar = 1 AND c.t2 > c.convertido THEN 'MENOR_TOTAL'
            WHEN c.lugar = 1 AND c.p2 IS DISTINCT FROM c.prazo_entrega THEN 'MENOR_PRAZO'
            WHEN c.lugar = 1 THEN 'MENOR_POSICAO'
            WHEN c.convertido > c.t1 THEN 'TOTAL_MAIOR'
            WHEN c.prazo_entrega IS DISTINCT FROM c.p1 THEN 'PRAZO_MAIOR'
            ELSE 'POSICAO_MAIOR'
          END)::varchar
    FROM comparado c
$$;

-- The number of participants a quotation must have before its winner is
-- determined, when it has fewer: the band of the company's minimums that
-- holds the highest offer total (0 when none is filled), compared with the
-- participants whose total is filled. Empty when no band asks for more.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.minimo_participantes(p_id_cotacao_compra numeric) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT b.quantidade_participante
    FROM (SELECT coalesce(max(cf.valor_total), 0) AS maior, count(cf.valor_total) AS com_total
            FROM velta_mat.cotacao_compra_fornecedor cf
           WHERE cf.id_cotacao_compra = p_id_cotacao_compra) t
    JOIN velta_mat.cotacao_compra c ON c.id_cotacao_compra = p_id_cotacao_compra
    JOIN velta_mat.parametro_materiais pm ON pm.codigo_empresa = c.codigo_empresa
    JOIN velta_mat.parametro_cotacao_participante b ON b.id_parametro_materiais = pm.id_parametro_materiais
   WHERE t.maior BETWEEN b.valor_inicial AND b.valor_final
     AND t.com_total < b.quantidade_participante
   ORDER BY b.valor_inicial, b.id_param_cotacao_participante
   LIMIT 1
$$;

-- Per material, the proposal item with the lowest non-zero total wins
-- (converted to the company currency at data_base when converter is S).
-- Ties go to the shorter item delivery time, then to the lower position.
-- With the company's BRC rules on, a traced material only goes to a
-- participant whose homologation in force covers its type; a material no
-- participant may win stays without winner. The ranking is
-- comparacao_vencedor's.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.apurar_vencedor(p_id_cotacao_compra numeric, p_data_base timestamp,
                                                   p_converter varchar) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc     velta_mat.processo_compra;
  v_converte boolean := upper(coalesce(p_converter, 'N')) = 'S';
  v_nome     text;
  v_moeda    text;
  v_valor    numeric;
BEGIN
  v_proc := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  IF pkg_cotacao_compra.existe_ordem(v_proc.ano_processo, v_proc.numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM004');
  END IF;
  IF pkg_cotacao_compra.existe_vencedor(p_id_cotacao_compra) THEN
    PERFORM pkg_cotacao_compra.recusar('VM002');
  END IF;
  PERFORM pkg_cotacao_compra.exigir_participantes_encerrados(p_id_cotacao_compra);

  SELECT m.nome INTO v_nome
    FROM (SELECT cm.codigo_material
            FROM velta_mat.cotacao_compra_material cm
            JOIN velta_mat.cotacao_compra_fornecedor cf
              ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
           WHERE cf.id_cotacao_compra = p_id_cotacao_compra
           GROUP BY cm.codigo_material
          HAVING coalesce(sum(cm.valor_total), 0) = 0) z
    JOIN velta_mat.material m ON m.codigo_material = z.codigo_material
   ORDER BY m.nome
   LIMIT 1;
  IF FOUND THEN
    PERFORM pkg_cotacao_compra.recusar('VM007', v_nome);
  END IF;

  IF v_converte THEN
    -- A missing rate first; then one that is no finite positive number
    -- (stored before the table checked it): it would decide every winner.
    SELECT x.descricao, x.valor INTO v_moeda, v_valor
      FROM (SELECT i.descricao, velta_fin.valor_indice(cf.codigo_moeda, p_data_base) AS valor
              FROM velta_mat.cotacao_compra_fornecedor cf
              JOIN velta_fin.indice i ON i.codigo_indice = cf.codigo_moeda
             WHERE cf.id_cotacao_compra = p_id_cotacao_compra) x
     WHERE NOT coalesce(x.valor > 0 AND x.valor < 'Infinity', false)
     ORDER BY x.valor IS NULL DESC
     LIMIT 1;
    IF FOUND THEN
      PERFORM pkg_cotacao_compra.recusar(CASE WHEN v_valor IS NULL THEN 'VM016' ELSE 'VM040' END,
                                         v_moeda, to_char(p_data_base, 'DD/MM/YYYY'));
    END IF;
  END IF;

  UPDATE velta_mat.cotacao_compra_material cm
     SET vencedor = 1
    FROM pkg_cotacao_compra.comparacao_vencedor(p_id_cotacao_compra, p_data_base, p_converter) v
   WHERE v.classificacao = 1 AND cm.id_cotacao_compra_material = v.id_cotacao_compra_material;
END $$;

-- Clears every winner of the quotation.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.cancelar_apuracao_vencedor(p_id_cotacao_compra numeric) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc velta_mat.processo_compra;
BEGIN
  v_proc := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  IF pkg_cotacao_compra.existe_ordem(v_proc.ano_processo, v_proc.numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM004');
  END IF;
  IF NOT pkg_cotacao_compra.existe_vencedor(p_id_cotacao_compra) THEN
    PERFORM pkg_cotacao_compra.recusar('VM003');
  END IF;
  UPDATE velta_mat.cotacao_compra_material cm
     SET vencedor = 0, justificativa_vencedor = NULL, data_justificativa_vencedor = NULL,
         usuario_justificativa_vencedor = NULL
    FROM velta_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     AND cf.id_cotacao_compra = p_id_cotacao_compra
     AND (cm.vencedor = 1 OR cm.justificativa_vencedor IS NOT NULL);
END $$;

-- The quotation's participants that win something to buy, with the value of
-- what they win and of their whole offer.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.vencedores(p_id_cotacao_compra numeric)
  RETURNS TABLE (id_cotacao_compra_fornecedor numeric, codigo_fornecedor numeric, itens numeric, oferta numeric)
  LANGUAGE plpgsql STABLE ROWS 10 AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT cf.id_cotacao_compra_fornecedor, cf.codigo_fornecedor, t.itens, t.oferta
      FROM velta_mat.cotacao_compra_fornecedor cf
     CROSS JOIN LATERAL (
       SELECT sum(cm.valor_total) FILTER (WHERE cm.vencedor = 1) AS itens, sum(cm.valor_total) AS oferta,
              bool_or(cm.vencedor = 1 AND greatest(cm.quantidade, cm.quantidade_compra) > 0) AS vence
         FROM velta_mat.cotacao_compra_material cm
        WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor) t
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND t.vence;
END $$;

-- One order per winning supplier (numbered in position order) with its
-- winning items, the header terms of its participant and its instalments.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.gerar_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc    velta_mat.processo_compra;
  v_cotacao numeric;
  v_padrao  numeric;
  v_ano     numeric := extract(year FROM current_date);
BEGIN
  v_proc := pkg_cotacao_compra.bloquear_processo(p_ano_processo, p_numero_processo);
  IF pkg_cotacao_compra.existe_ordem(p_ano_processo, p_numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM004');
  END IF;
  v_cotacao := pkg_cotacao_compra.id_cotacao(p_ano_processo, p_numero_processo);
  IF v_cotacao IS NULL OR NOT pkg_cotacao_compra.existe_vencedor(v_cotacao) THEN
    PERFORM pkg_cotacao_compra.recusar('VM006');
  END IF;
  PERFORM pkg_cotacao_compra.exigir_participantes_encerrados(v_cotacao);

  SELECT l.sequencial_local_entrega INTO v_padrao FROM velta_mat.local_entrega l WHERE l.local_default = 1;

  -- Each winner's delivery place: its own, else the process's, else the default one.
  IF EXISTS (SELECT 1 FROM pkg_cotacao_compra.vencedores(v_cotacao) v
               JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = v.id_cotacao_compra_fornecedor
              WHERE NOT EXISTS (SELECT 1 FROM velta_mat.local_entrega l
                                 WHERE l.sequencial_local_entrega = coalesce(nullif(cf.sequencial_local_entrega, 0),
                                                                             nullif(v_proc.sequencial_local_entrega, 0),
                                                                             v_padrao))) THEN
    PERFORM pkg_cotacao_compra.recusar('VM015', p_ano_processo || '/' || p_numero_processo);
  END IF;

  INSERT INTO velta_mat.ordem_compra
    (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo, codigo_fornecedor, codigo_empresa,
     codigo_indice, sequencial_local_entrega, id_condicao_pagamento_compra, tipo_frete, data_emissao,
     prazo_entrega, observacao, frete, desconto, tipo_desconto, acrescimos, tipo_acrescimo)
  SELECT v_ano, nextval('velta_mat.sq_ordem_compra'), p_ano_processo, p_numero_processo, x.codigo_fornecedor,
         v_proc.codigo_empresa, x.codigo_moeda, x.local, x.id_condicao_pagamento_compra, x.tipo_frete, current_date,
         x.prazo, x.observacao, CASE WHEN x.tipo_frete = 'F' THEN x.valor_frete ELSE 0 END,
         x.desconto, x.tipo_desconto, x.acrescimo, x.tipo_acrescimo
    FROM (SELECT cf.*, coalesce(nullif(cf.sequencial_local_entrega, 0), nullif(v_proc.sequencial_local_entrega, 0),
                                v_padrao) AS local,
                 coalesce(cf.prazo_entrega,
                          (SELECT max(cm.prazo_entrega) FROM velta_mat.cotacao_compra_material cm
                            WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                              AND cm.vencedor = 1), 0) AS prazo
            FROM pkg_cotacao_compra.vencedores(v_cotacao) v
            JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = v.id_cotacao_compra_fornecedor
           ORDER BY cf.ordem) x;

  -- Order quantity: the quantity to buy, else the one offered. Taxes typed
  -- as amounts become percentages of the offered value so that the order
  -- reproduces them.
  INSERT INTO velta_mat.item_compra
    (ano_ordem_compra, numero_ordem_compra, codigo_material, codigo_unidade_medida, quantidade, valor_unitario,
     valor_total, percentual_icms, percentual_ipi, valor_icms_st, marca, prazo_entrega, id_cotacao_compra_material)
  SELECT o.ano_ordem_compra, o.numero_ordem_compra, x.codigo_material, x.codigo_unidade_medida, x.qtd,
         x.valor_unitario, round(x.qtd * x.valor_unitario + x.valor_acrescimo - x.valor_desconto, 2),
         CASE WHEN x.tipo_imposto = 'P' THEN x.percentual_icms
              WHEN x.base > 0 THEN trim_scale(round(x.percentual_icms * 100 / x.base, 10)) ELSE 0 END,
         CASE WHEN x.tipo_imposto = 'P' THEN x.valor_imposto
              WHEN x.base > 0 THEN trim_scale(round(x.valor_imposto * 100 / x.base, 10)) ELSE 0 END,
         x.valor_icms_st, x.marca, x.prazo_entrega, x.id_cotacao_compra_material
    FROM velta_mat.ordem_compra o
    JOIN pkg_cotacao_compra.vencedores(v_cotacao) v ON v.codigo_fornecedor = o.codigo_fornecedor
   CROSS JOIN LATERAL (
     SELECT cm.*, CASE WHEN cm.quantidade > 0 THEN cm.quantidade ELSE cm.quantidade_compra END AS qtd,
            cm.quantidade_compra * cm.valor_unitario AS base
       FROM velta_mat.cotacao_compra_material cm
      WHERE cm.id_cotacao_compra_fornecedor = v.id_cotacao_compra_fornecedor AND cm.vencedor = 1) x
   WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo AND x.qtd > 0
   ORDER BY o.numero_ordem_compra, x.codigo_material;

  -- Header discount and surcharge: a percentage applies to the order's
  -- value; an amount applies in the share of the offer the order takes.
  UPDATE velta_mat.ordem_compra o
     SET ipi = a.ipi,
         valor_descontos = CASE WHEN o.desconto = 0 THEN 0
                                WHEN o.tipo_desconto = 'P' THEN round(a.base * o.desconto / 100, 2)
                                ELSE round(o.desconto * a.razao, 2) END,
         valor_acrescimos = CASE WHEN o.acrescimos = 0 THEN 0
                                 WHEN o.tipo_acrescimo = 'P' THEN round(a.base * o.acrescimos / 100, 2)
                                 ELSE round(o.acrescimos * a.razao, 2) END
    FROM (SELECT it.ano_ordem_compra, it.numero_ordem_compra,
                 sum(round(it.quantidade * it.valor_unitario * it.percentual_ipi / 100, 2)) AS ipi,
                 sum(round(it.valor_total, 2))
                   + sum(round(it.quantidade * it.valor_unitario * it.percentual_ipi / 100, 2))
                   + sum(round(it.quantidade * it.valor_unitario * it.percentual_icms / 100, 2))
                   + round(sum(it.valor_icms_st), 2) AS base,
                 min(CASE WHEN coalesce(v.oferta, 0) > 0 THEN coalesce(v.itens, 0) / v.oferta ELSE 1 END) AS razao
            FROM velta_mat.ordem_compra oc
            JOIN velta_mat.item_compra it ON it.ano_ordem_compra = oc.ano_ordem_compra
                                         AND it.numero_ordem_compra = oc.numero_ordem_compra
            JOIN pkg_cotacao_compra.vencedores(v_cotacao) v ON v.codigo_fornecedor = oc.codigo_fornecedor
           WHERE oc.ano_processo = p_ano_processo AND oc.numero_processo = p_numero_processo
           GROUP BY it.ano_ordem_compra, it.numero_ordem_compra) a
   WHERE o.ano_ordem_compra = a.ano_ordem_compra AND o.numero_ordem_compra = a.numero_ordem_compra;

  UPDATE velta_mat.ordem_compra o
     SET valor_total = pkg_cotacao_compra.total_ordem(o.ano_ordem_compra, o.numero_ordem_compra),
         previsao_entrega = pkg_cotacao_compra.previsao_entrega(o)
   WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo;

  PERFORM pkg_cotacao_compra.gerar_parcelas(p_ano_processo, p_numero_processo);

  -- The process's requests point at the order item of their material (the
  -- largest one when several suppliers share the material).
  UPDATE velta_mat.solicitacao_compra s
     SET id_item_compra = i.id_item_compra
    FROM (SELECT DISTINCT ON (it.codigo_material) it.codigo_material, it.id_item_compra
            FROM velta_mat.item_compra it
            JOIN velta_mat.ordem_compra oc ON oc.ano_ordem_compra = it.ano_ordem_compra
                                          AND oc.numero_ordem_compra = it.numero_ordem_compra
           WHERE oc.ano_processo = p_ano_processo AND oc.numero_processo = p_numero_processo
           ORDER BY it.codigo_material, it.quantidade DESC, it.id_item_compra) i
   WHERE s.ano_processo = p_ano_processo AND s.numero_processo = p_numero_processo
     AND s.codigo_material = i.codigo_material;

  UPDATE velta_mat.processo_compra
     SET data_encerramento = localtimestamp(0)
   WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo;
END $$;

-- Carries the participants' current delivery time and payment condition
-- into the process's orders that are not written off: new forecast and
-- instalments.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.alterar_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_processo(p_ano_processo, p_numero_processo);
  -- The forecast follows the delivery time (trigger on ordem_compra).
  UPDATE velta_mat.ordem_compra oc
     SET prazo_entrega = coalesce(cf.prazo_entrega, oc.prazo_entrega),
         id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra
    FROM velta_mat.cotacao_compra c
    JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra
   WHERE c.ano_processo = oc.ano_processo AND c.numero_processo = oc.numero_processo
     AND cf.codigo_fornecedor = oc.codigo_fornecedor
     AND oc.ano_processo = p_ano_processo AND oc.numero_processo = p_numero_processo
     AND oc.data_baixa IS NULL;
  PERFORM pkg_cotacao_compra.gerar_parcelas(p_ano_processo, p_numero_processo);
END $$;

-- Releases the process's orders for approval, once, and only when every
-- order's instalments add up to its total.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.liberar_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc velta_mat.processo_compra;
  r      record;
BEGIN
  v_proc := pkg_cotacao_compra.bloquear_processo(p_ano_processo, p_numero_processo);
  IF NOT pkg_cotacao_compra.existe_ordem(p_ano_processo, p_numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM005');
  END IF;
  IF v_proc.situacao = 'E' THEN
    PERFORM pkg_cotacao_compra.recusar('VM013');
  END IF;
  FOR r IN
    SELECT o.ano_ordem_compra || '/' || o.numero_ordem_compra AS oc,
           pkg_cotacao_compra.total_ordem(o.ano_ordem_compra, o.numero_ordem_compra) AS total,
           coalesce((SELECT round(sum(pc.valor_parcela), 2) FROM velta_mat.pagamento_compra pc
                      WHERE pc.ano_processo = o.ano_processo AND pc.numero_processo = o.numero_processo
                        AND pc.codigo_fornecedor = o.codigo_fornecedor), 0) AS parcelas
      FROM velta_mat.ordem_compra o
     WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
     ORDER BY o.numero_ordem_compra
  LOOP
    IF r.total <> r.parcelas THEN
      PERFORM pkg_cotacao_compra.recusar('VM012', r.oc, r.parcelas::text, r.total::text);
    END IF;
  END LOOP;
  UPDATE velta_mat.ordem_compra
     SET liberada = 1, data_liberacao = localtimestamp(0), usuario_liberacao = velta.usuario()
   WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo;
  UPDATE velta_mat.processo_compra
     SET situacao = 'E'
   WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo;
END $$;

-- Undoes the closing: deletes the process's orders with their items and
-- instalments. Refused once an order was approved, sent, received or written off.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.excluir_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_oc text;
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_processo(p_ano_processo, p_numero_processo);
  IF NOT pkg_cotacao_compra.existe_ordem(p_ano_processo, p_numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('VM005');
  END IF;
  SELECT o.ano_ordem_compra || '/' || o.numero_ordem_compra INTO v_oc
    FROM velta_mat.ordem_compra o
   WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
     AND (o.aprovado = 'S' OR o.enviada = 1 OR o.data_baixa IS NOT NULL
          OR EXISTS (SELECT 1 FROM velta_mat.ordem_compra_entregue e
                      WHERE e.ano_ordem_compra = o.ano_ordem_compra AND e.numero_ordem_compra = o.numero_ordem_compra)
          OR EXISTS (SELECT 1 FROM velta_mat.item_compra i
                      WHERE i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
                        AND i.quantidade_recebida > 0))
   ORDER BY o.numero_ordem_compra
   LIMIT 1;
  IF FOUND THEN
    PERFORM pkg_cotacao_compra.recusar('VM011', v_oc);
  END IF;

  DELETE FROM velta_mat.pagamento_compra
   WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo;
  -- Items go with their orders; requests lose their item link by the foreign key.
  DELETE FROM velta_mat.ordem_compra
   WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo;
  UPDATE velta_mat.processo_compra
     SET situacao = 'D', data_encerramento = NULL
   WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo;
END $$;

-- The screens call the steps above and the read-only functions; the
-- helpers are the steps' own (gerar_parcelas writes, the bloquear_* lock).
-- recusar stays callable: the table triggers raise their refusals with it.
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_cotacao_compra TO velta_user;
REVOKE EXECUTE ON FUNCTION pkg_cotacao_compra.exigir_acesso(numeric, varchar, varchar),
                           pkg_cotacao_compra.bloquear_processo(numeric, numeric, varchar),
                           pkg_cotacao_compra.bloquear_cotacao(numeric, varchar),
                           pkg_cotacao_compra.exigir_participantes_encerrados(numeric),
                           pkg_cotacao_compra.exigir_homologacao_brc(numeric, numeric, numeric),
                           pkg_cotacao_compra.vencedores(numeric),
                           pkg_cotacao_compra.gerar_parcelas(numeric, numeric)
  FROM velta_user;
GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.recusar(varchar, text[]) TO velta_web;
