-- Average monthly consumption over the three whole months before the date's month.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(p_codigo_material numeric,
                                                                         p_data timestamp,
                                                                         p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT round(velta_mat.saidas(p_codigo_material,
                                  date_trunc('month', p_data) - interval '3 months',
                                  date_trunc('month', p_data) - interval '1 second',
                                  p_codigo_empresa) / 3, 4)
  );
END $$;

-- Quantity of the material still requested and not yet ordered: requests
-- awaiting approval or approved, not written off, without an order item, of
-- the company (and of the warehouse when one is given), dated up to the
-- date, leaving out the request being viewed.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(p_codigo_material numeric,
                                                                        p_codigo_almoxarifado numeric,
                                                                        p_codigo_empresa numeric,
                                                                        p_data timestamp,
                                                                        p_ano_solicitacao numeric,
                                                                        p_numero_solicitacao numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    -- QUANTIDADE is in the material's unit already, whatever unit the line is to be bought in
    SELECT coalesce(sum(s.quantidade), 0)
      FROM velta_mat.solicitacao_compra s
     WHERE s.codigo_material = p_codigo_material
       AND s.codigo_empresa = p_codigo_empresa
       AND (coalesce(p_codigo_almoxarifado, 0) = 0 OR s.codigo_almoxarifado = p_codigo_almoxarifado)
       AND s.aprovado IN ('P', 'S')
       AND s.data_baixa IS NULL
       AND s.id_item_compra IS NULL
       AND s.data < p_data::date + 1
       AND NOT (s.ano_solicitacao = p_ano_solicitacao AND s.numero_solicitacao = p_numero_solicitacao)
  );
END $$;

-- Unit price of the latest receipt of the material by the company on or before the date.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(p_codigo_material numeric,
                                                                     p_data timestamp,
                                                                     p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT round(i.valor_total / CASE WHEN i.quantidade_conversao = 0 THEN 1 ELSE i.quantidade_conversao END, 5)
      FROM velta_mat.item_entrada i
      JOIN velta_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
     WHERE i.codigo_material = p_codigo_material
       AND n.codigo_empresa = p_codigo_empresa
       AND n.data_entrada < p_data::date + 1
     ORDER BY n.data_entrada DESC, n.sequencial_nota_entrada DESC, i.sequencial_item_entrada DESC
     LIMIT 1
  );
END $$;

-- Remarks of the process's requests for the material, distinct, joined by " / ".
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.observacao(p_ano_processo numeric, p_numero_processo numeric,
                                                            p_codigo_material numeric) RETURNS varchar
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT string_agg(o, ' / ' ORDER BY o)::varchar
      FROM (SELECT DISTINCT btrim(s.observacao) AS o
              FROM velta_mat.solicitacao_compra s
             WHERE s.ano_processo = p_ano_processo
               AND s.numero_processo = p_numero_processo
               AND s.codigo_material = p_codigo_material
               AND btrim(s.observacao) <> '') x
  );
END $$;

---------------------------------------------------------------------------
-- Requests in and out of a process, with the approval-authority and BRC
-- rules; the request view's figures; the consumption history's lists.

-- Refusals of this package, with the texts the buyers know.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.recusar(p_codigo varchar, VARIADIC p_args text[] DEFAULT '{}')
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  c_regra  CONSTANT text := 'Essa solicitação não pode ser incluída no processo de compras porque ';
  c_diverg CONSTANT text := ' diverge da regra dos ítens já incluídos!';
  v_texto text;
BEGIN
  v_texto := CASE p_codigo
    WHEN 'VM301' THEN 'A Solicitação de Compra %s não está mais pendente: foi incluída em outro processo, baixada '
                      || 'ou não está aprovada. Por favor, atualize a lista!'
    WHEN 'VM302' THEN 'ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. '
                      || 'Por favor verifique.'
    WHEN 'VM303' THEN 'ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. '
                      || 'Por favor verifique.'
    WHEN 'VM304' THEN 'ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) fornecedor(es) com '
                      || 'homologação BRC não vigente . Por favor verifique.'
    WHEN 'VM305' THEN 'Não é permitido misturar solicitações de compras de "Aplicação Direta" e "Estoque"  no memso '
                      || 'processo de compras'
    WHEN 'VM306' THEN c_regra || 'não possui Regras de Alçada de compras tipo "Estoque" para a Família: %s - %s e o '
                      || 'Grupo: %s - %s'
    WHEN 'VM307' THEN c_regra || 'a Regra de Alçada para a Família %s - %s e Grupo %s - %s' || c_diverg
    WHEN 'VM308' THEN c_regra || 'a Regra de Alçada (POR VALOR) para a Família %s - %s e Grupo %s - %s' || c_diverg
    WHEN 'VM309' THEN c_regra || 'não possui Regras de Alçada de compras tipo "Aplicação Direta" para o ' || E'\n'
                      || 'Objeto de Custo: %s - %s'
    WHEN 'VM310' THEN c_regra || 'a Regra de Alçada para o Objeto de Custo %s - %s' || c_diverg
    WHEN 'VM311' THEN c_regra || 'a Regra de Alçada (POR VALOR) para o Objeto de Custo %s - %s' || c_diverg
    WHEN 'VM312' THEN 'A Solicitação de Compra %s não pertence a este Processo de Compra!'
  END;
  RAISE EXCEPTION USING ERRCODE = p_codigo, MESSAGE = format(v_texto, VARIADIC p_args);
END $$;

-- Number of BRC-traced materials among the process's requests; -1 when the
-- company does not follow the BRC rules or the process has no material.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.itens_rastreados(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS integer
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (
    SELECT CASE WHEN coalesce(max(pm.utiliza_normativa_brc), 0) <> 1 OR count(DISTINCT s.codigo_material) = 0 THEN -1
                ELSE count(DISTINCT s.codigo_material) FILTER (WHERE m.id_tipo_material_brc > 0) END
      FROM velta_mat.processo_compra p
      LEFT JOIN velta_mat.parametro_materiais pm ON pm.codigo_empresa = p.codigo_empresa
      LEFT JOIN velta_mat.solicitacao_compra s ON s.ano_processo = p.ano_processo
                                             AND s.numero_processo = p.numero_processo
      LEFT JOIN velta_mat.material m ON m.codigo_material = s.codigo_material
     WHERE p.ano_processo = p_ano_processo AND p.numero_processo = p_numero_processo
  );
END $$;

-- A supplier's current BRC homologation: -1 for no supplier (code 0 or
-- less), 0 when its newest homologation is not in force or it has none.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.verifica_holog_brc_fornecedor(p_codigo_fornecedor numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF coalesce(p_codigo_fornecedor, 0) <= 0 THEN
    RETURN -1;
  END IF;
  RETURN coalesce(velta_mat.homologacao_brc_vigente(p_codigo_fornecedor), 0);
END $$;

-- Traced and untraced materials never share a process of a company that
-- follows the BRC rules: refuses the material when it would mix them.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.valida_material_brc(p_ano_processo numeric, p_numero_processo numeric,
                                                                     p_codigo_material numeric) RETURNS void
  LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_rastreados integer := pkg_solicitacao_compra.itens_rastreados(p_ano_processo, p_numero_processo);
  v_tipo       numeric;
BEGIN
  SELECT coalesce(id_tipo_material_brc, 0) INTO v_tipo FROM velta_mat.material WHERE codigo_material = p_codigo_material;
  v_tipo := coalesce(v_tipo, 0);
  IF v_rastreados > 0 AND v_tipo <= 0 THEN
    PERFORM pkg_solicitacao_compra.recusar('VM302');
  ELSIF v_rastreados = 0 AND v_tipo > 0 THEN
    PERFORM pkg_solicitacao_compra.recusar('VM303');
  END IF;
END $$;

-- The BRC rules for adding a request of the material: no mixing, and a
-- traced material only while every participant's homologation is in force
-- and covers the material's type.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.exigir_brc_inclusao(p_ano_processo numeric, p_numero_processo numeric,
                                                                     p_codigo_material numeric) RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_tipo  numeric;
  v_desc  varchar;
  r       record;
BEGIN
  PERFORM pkg_solicitacao_compra.valida_material_brc(p_ano_processo, p_numero_processo, p_codigo_material);
  SELECT m.id_tipo_material_brc, t.descricao INTO v_tipo, v_desc
    FROM velta_mat.material m
    LEFT JOIN velta_mat.brc_tipo_material t ON t.id_tipo_material_brc = m.id_tipo_material_brc
   WHERE m.codigo_material = p_codigo_material;
  IF coalesce(v_tipo, 0) <= 0 THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_fornecedor cf
               JOIN velta_mat.cotacao_compra c ON c.id_cotacao_compra = cf.id_cotacao_compra
              WHERE c.ano_processo = p_ano_processo AND c.numero_processo = p_numero_processo
                AND pkg_solicitacao_compra.verifica_holog_brc_fornecedor(cf.codigo_fornecedor) = 0) THEN
    PERFORM pkg_solicitacao_compra.recusar('VM304');
  END IF;
  FOR r IN SELECT cf.codigo_fornecedor, f.razao_social,
                  pkg_solicitacao_compra.verifica_holog_brc_fornecedor(cf.codigo_fornecedor) AS homolog
             FROM velta_mat.cotacao_compra_fornecedor cf
             JOIN velta_mat.cotacao_compra c ON c.id_cotacao_compra = cf.id_cotacao_compra
             JOIN velta_mat.fornecedor f ON f.codigo_fornecedor = cf.codigo_fornecedor
            WHERE c.ano_processo = p_ano_processo AND c.numero_processo = p_numero_processo
            ORDER BY cf.ordem LOOP
    IF r.homolog >= 1 AND NOT EXISTS (SELECT 1 FROM velta_mat.brc_homolog_fornec_material hm
                                        WHERE hm.id_homolog_fornecedor = r.homolog
                                          AND hm.id_tipo_material_brc = v_tipo) THEN
      PERFORM pkg_cotacao_compra.recusar('VM010', v_tipo::text, coalesce(v_desc, ''), r.codigo_fornecedor::text,
                                         r.razao_social);
    END IF;
  END LOOP;
END $$;

-- The reference of the approval-authority rules: the process's earliest
-- attached request (year, number); empty when it holds none.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.referencia_alcada(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS velta_mat.solicitacao_compra
  LANGUAGE sql STABLE AS $$
  SELECT sc FROM velta_mat.solicitacao_compra sc
   WHERE sc.ano_processo = p_ano_processo AND sc.numero_processo = p_numero_processo
   ORDER BY sc.ano_solicitacao, sc.numero_solicitacao
   LIMIT 1
$$;

-- Approval-authority rules of the company for a request (type, cost object,
-- material) against the reference: stock and direct application never mix;
-- a stock request needs a rule for its material's family and group, a
-- direct-application request one for its cost object; with a reference, the
-- request's approval levels and value bands must be the reference's.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.exigir_alcada(p_codigo_empresa numeric, p_tipo numeric,
                                                               p_codigo_objeto_custo numeric, p_codigo_material numeric,
                                                               p_referencia velta_mat.solicitacao_compra)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_empresa numeric := p_codigo_empresa;
  s   record;
  ref record;
BEGIN
  SELECT p_tipo AS tipo, coalesce(p_codigo_objeto_custo, 0) AS objeto, coalesce(m.codigo_familia, 0) AS familia,
         coalesce(m.codigo_grupo, 0) AS grupo, f.nome AS nome_familia, g.nome AS nome_grupo, o.descricao AS nome_objeto
    INTO s
    FROM (SELECT 1) um
    LEFT JOIN velta_mat.material m ON m.codigo_material = p_codigo_material
    LEFT JOIN velta_mat.familia f ON f.codigo_familia = m.codigo_familia
    LEFT JOIN velta_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
    LEFT JOIN velta_ger.objeto_custo o ON o.codigo_objeto_custo = p_codigo_objeto_custo;

  SELECT (p_referencia).tipo, coalesce((p_referencia).codigo_objeto_custo_orcamento, 0) AS objeto,
         coalesce(m.codigo_familia, 0) AS familia, coalesce(m.codigo_grupo, 0) AS grupo
    INTO ref
    FROM (SELECT 1) um
    LEFT JOIN velta_mat.material m ON m.codigo_material = (p_referencia).codigo_material;

  IF ref.tipo IS NOT NULL AND ref.tipo <> s.tipo THEN
    PERFORM pkg_solicitacao_compra.recusar('VM305');
  END IF;

  IF s.tipo = 1 THEN
    IF NOT EXISTS (SELECT 1 FROM velta_ger.alcada_wf_grupo g JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                    WHERE w.codigo_empresa = v_empresa AND g.codigo_familia = s.familia AND g.codigo_grupo = s.grupo) THEN
      PERFORM pkg_solicitacao_compra.recusar('VM306', s.familia::text, coalesce(s.nome_familia, ''),
                                             s.grupo::text, coalesce(s.nome_grupo, ''));
    END IF;
    IF ref.tipo IS NULL THEN
      RETURN;
    END IF;
    IF EXISTS (SELECT g.nivel_1, g.nivel_2, g.nivel_3, g.nivel_4
                 FROM velta_ger.alcada_wf_grupo g JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                WHERE w.codigo_empresa = v_empresa AND g.alcada_valor = 0
                  AND g.codigo_familia = s.familia AND g.codigo_grupo = s.grupo
               EXCEPT
               SELECT g.nivel_1, g.nivel_2, g.nivel_3, g.nivel_4
                 FROM velta_ger.alcada_wf_grupo g JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                WHERE w.codigo_empresa = v_empresa AND g.alcada_valor = 0
                  AND g.codigo_familia = ref.familia AND g.codigo_grupo = ref.grupo) THEN
      PERFORM pkg_solicitacao_compra.recusar('VM307', s.familia::text, coalesce(s.nome_familia, ''),
                                             s.grupo::text, coalesce(s.nome_grupo, ''));
    END IF;
    IF EXISTS (SELECT v.alcada_valor, v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4
                 FROM velta_ger.alcada_wf_grupo_valor v
                 JOIN velta_ger.alcada_wf_grupo g USING (id_alcada_wf_grupo)
                 JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                WHERE w.codigo_empresa = v_empresa AND g.alcada_valor = 1
                  AND g.codigo_familia = s.familia AND g.codigo_grupo = s.grupo
               EXCEPT
               SELECT v.alcada_valor, v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4
                 FROM velta_ger.alcada_wf_grupo_valor v
                 JOIN velta_ger.alcada_wf_grupo g USING (id_alcada_wf_grupo)
                 JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                WHERE w.codigo_empresa = v_empresa AND g.alcada_valor = 1
                  AND g.codigo_familia = ref.familia AND g.codigo_grupo = ref.grupo) THEN
      PERFORM pkg_solicitacao_compra.recusar('VM308', s.familia::text, coalesce(s.nome_familia, ''),
                                             s.grupo::text, coalesce(s.nome_grupo, ''));
    END IF;
  ELSE
    IF NOT EXISTS (SELECT 1 FROM velta_ger.alcada_wf_custo c JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                    WHERE w.codigo_empresa = v_empresa AND c.codigo_objeto_custo = s.objeto) THEN
      PERFORM pkg_solicitacao_compra.recusar('VM309', s.objeto::text, coalesce(s.nome_objeto, ''));
    END IF;
    IF ref.tipo IS NULL THEN
      RETURN;
    END IF;
    IF EXISTS (SELECT c.nivel_1, c.nivel_2, c.nivel_3, c.nivel_4
                 FROM velta_ger.alcada_wf_custo c JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                WHERE w.codigo_empresa = v_empresa AND c.alcada_valor = 0 AND c.codigo_objeto_custo = s.objeto
               EXCEPT
               SELECT c.nivel_1, c.nivel_2, c.nivel_3, c.nivel_4
                 FROM velta_ger.alcada_wf_custo c JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                WHERE w.codigo_empresa = v_empresa AND c.alcada_valor = 0 AND c.codigo_objeto_custo = ref.objeto) THEN
      PERFORM pkg_solicitacao_compra.recusar('VM310', s.objeto::text, coalesce(s.nome_objeto, ''));
    END IF;
    IF EXISTS (SELECT v.alcada_valor, v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4
                 FROM velta_ger.alcada_wf_custo_valor v
                 JOIN velta_ger.alcada_wf_custo c USING (id_alcada_wf_custo)
                 JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                WHERE w.codigo_empresa = v_empresa AND c.alcada_valor = 1 AND c.codigo_objeto_custo = s.objeto
               EXCEPT
               SELECT v.alcada_valor, v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4
                 FROM velta_ger.alcada_wf_custo_valor v
                 JOIN velta_ger.alcada_wf_custo c USING (id_alcada_wf_custo)
                 JOIN velta_ger.alcada_wf w USING (id_alcada_wf)
                WHERE w.codigo_empresa = v_empresa AND c.alcada_valor = 1 AND c.codigo_objeto_custo = ref.objeto) THEN
      PERFORM pkg_solicitacao_compra.recusar('VM311', s.objeto::text, coalesce(s.nome_objeto, ''));
    END IF;
  END IF;
END $$;

-- Suppliers with a valid contract of the process's company for the material
-- join as participants, unless that would take the process past its 5
-- positions (then none joins). Returns the suppliers that joined, or null
-- when the limit kept them out.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.inclui_fornecedores_contrato(p_id_cotacao_compra numeric,
                                                                              p_codigo_empresa numeric,
                                                                              p_codigo_material numeric)
  RETURNS numeric[]
  LANGUAGE plpgsql AS $$
DECLARE
  c_maximo CONSTANT integer := 5;
  v_fornecedores numeric[];
  v_livres       integer;
  v_f            numeric;
BEGIN
  SELECT coalesce(array_agg(DISTINCT c.codigo_fornecedor ORDER BY c.codigo_fornecedor), '{}') INTO v_fornecedores
    FROM velta_mat.contrato_fornecedor c
    JOIN velta_mat.contrato_fornecedor_item ci ON ci.id_contrato_fornecedor = c.id_contrato_fornecedor
   WHERE c.codigo_empresa = p_codigo_empresa AND ci.codigo_material = p_codigo_material
     AND c.data_validade >= current_date AND c.situacao = 'A' AND c.data_baixa IS NULL
     AND NOT EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_fornecedor cf
                      WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cf.codigo_fornecedor = c.codigo_fornecedor);
  IF cardinality(v_fornecedores) = 0 THEN
    RETURN v_fornecedores;
  END IF;
  -- Free positions after the last one taken by any participant.
  SELECT c_maximo - coalesce(max(ordem), 0) INTO v_livres
    FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = p_id_cotacao_compra;
  IF cardinality(v_fornecedores) > v_livres THEN
    RETURN NULL;
  END IF;
  FOREACH v_f IN ARRAY v_fornecedores LOOP
    PERFORM pkg_cotacao_compra_fornecedor.insere_fornecedor(p_id_cotacao_compra, v_f, p_codigo_material);
  END LOOP;
  RETURN v_fornecedores;
END $$;

-- Adds the chosen requests to the process, in the order given: for each,
-- the BRC and approval-authority rules, then the request (a request of a
-- batch brings every pending request of its batch), the proposal items of
-- its materials and the suppliers holding a valid contract for them. The
-- walk stops at the first refusal: the requests before it stay added. One
-- row per request looked at: code and message empty when added (with the
-- contract suppliers that joined, or limite_contrato when the limit of 5
-- participants kept them out), else the refusal. A request already added
-- earlier in the walk (another line of the same batch) gives no row.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.inclui_solicitacoes(p_ano_processo numeric, p_numero_processo numeric,
                                                                     p_anos_solicitacao numeric[],
                                                                     p_numeros_solicitacao numeric[])
  RETURNS TABLE (ano_solicitacao numeric, numero_solicitacao numeric, codigo varchar, mensagem text,
                 fornecedores_contrato numeric[], limite_contrato boolean)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc     velta_mat.processo_compra;
  v_cotacao  numeric;
  v_alcadas  boolean;
  v_brc      boolean;
  v_sol      velta_mat.solicitacao_compra;
  v_materiais numeric[];
  v_m        numeric;
  v_contrato numeric[];
  v_feitos   numeric[] := '{}';
  v_ref      velta_mat.solicitacao_compra;
  v_primeira velta_mat.solicitacao_compra;
  v_linhas   velta_mat.solicitacao_compra[];
  v_estado   text;
  v_texto    text;
  k          record;
BEGIN
  v_proc := pkg_cotacao_compra.bloquear_processo(p_ano_processo, p_numero_processo, 'U');
  v_cotacao := pkg_cotacao_compra.id_cotacao(v_proc.ano_processo, v_proc.numero_processo);
  IF v_cotacao IS NULL THEN
    PERFORM pkg_cotacao_compra.recusar('VM014');
  END IF;
  PERFORM velta_mat.exigir_cotacao_sem_resultado(v_cotacao);
  SELECT coalesce(pm.ativar_alcadas_compras, 0) = 1, coalesce(pm.utiliza_normativa_brc, 0) = 1
    INTO v_alcadas, v_brc
    FROM velta_mat.parametro_materiais pm WHERE pm.codigo_empresa = v_proc.codigo_empresa;

  v_ref := pkg_solicitacao_compra.referencia_alcada(v_proc.ano_processo, v_proc.numero_processo);

  FOR k IN SELECT * FROM unnest(p_anos_solicitacao, p_numeros_solicitacao) WITH ORDINALITY AS x(ano, numero, n)
            ORDER BY n LOOP
    SELECT * INTO v_sol FROM velta_mat.solicitacao_compra sc
     WHERE sc.ano_solicitacao = k.ano AND sc.numero_solicitacao = k.numero
       FOR UPDATE;
    IF FOUND AND v_sol.ano_processo = v_proc.ano_processo AND v_sol.numero_processo = v_proc.numero_processo THEN
      CONTINUE;
    END IF;
    ano_solicitacao := k.ano;
    numero_solicitacao := k.numero;
    codigo := NULL; mensagem := NULL; fornecedores_contrato := NULL; limite_contrato := false;
    BEGIN
      IF NOT FOUND OR v_sol.numero_processo IS NOT NULL OR v_sol.forma <> 1 OR v_sol.aprovado <> 'S'
         OR v_sol.data_baixa IS NOT NULL OR v_sol.usuario_baixa IS NOT NULL THEN
        PERFORM pkg_solicitacao_compra.recusar('VM301', k.ano || '/' || k.numero);
      END IF;
      -- A request of a company the buyer may not work with is never offered:
      -- the whole call is refused.
      PERFORM pkg_cotacao_compra.exigir_empresa(v_sol.codigo_empresa);
      IF v_brc THEN
        PERFORM pkg_solicitacao_compra.exigir_brc_inclusao(v_proc.ano_processo, v_proc.numero_processo,
                                                          v_sol.codigo_material);
      END IF;
      IF v_alcadas THEN
        PERFORM pkg_solicitacao_compra.exigir_alcada(v_proc.codigo_empresa, v_sol.tipo,
                                                    v_sol.codigo_objeto_custo_orcamento, v_sol.codigo_material, v_ref);
      END IF;

      -- Batch lines go together: every line of the batch still pending.
      WITH incluidas AS (
        UPDATE velta_mat.solicitacao_compra sc
           SET ano_processo = v_proc.ano_processo, numero_processo = v_proc.numero_processo
         WHERE (sc.ano_solicitacao = k.ano AND sc.numero_solicitacao = k.numero)
            OR (v_sol.id_solicitacao_lote IS NOT NULL AND sc.id_solicitacao_lote = v_sol.id_solicitacao_lote
                AND sc.codigo_empresa = v_sol.codigo_empresa
                AND sc.numero_processo IS NULL AND sc.forma = 1 AND sc.aprovado = 'S'
                AND sc.data_baixa IS NULL AND sc.usuario_baixa IS NULL)
        RETURNING sc AS linha)
      SELECT coalesce(array_agg(DISTINCT (linha).codigo_material ORDER BY (linha).codigo_material)
                        FILTER (WHERE (linha).codigo_material IS NOT NULL), '{}'),
             array_agg(linha ORDER BY (linha).ano_solicitacao, (linha).numero_solicitacao)
        INTO v_materiais, v_linhas
        FROM incluidas;
      v_primeira := v_linhas[1];
      -- The earliest request of the process stays the reference of the rules.
      IF v_ref.numero_solicitacao IS NULL
         OR (v_primeira.ano_solicitacao, v_primeira.numero_solicitacao)
            < (v_ref.ano_solicitacao, v_ref.numero_solicitacao) THEN
        v_ref := v_primeira;
      END IF;

      fornecedores_contrato := '{}';
      FOREACH v_m IN ARRAY v_materiais LOOP
        -- A material met earlier in the walk has its items and its contract suppliers already.
        CONTINUE WHEN v_m = ANY (v_feitos);
        v_feitos := v_feitos || v_m;
        PERFORM pkg_cotacao_compra_material.gera_cotacao_material(v_cotacao, 'M', v_m);
        v_contrato := pkg_solicitacao_compra.inclui_fornecedores_contrato(v_cotacao, v_proc.codigo_empresa, v_m);
        IF v_contrato IS NULL THEN
          limite_contrato := true;
        ELSE
          fornecedores_contrato := fornecedores_contrato || v_contrato;
        END IF;
      END LOOP;
    EXCEPTION WHEN SQLSTATE 'VM301' OR SQLSTATE 'VM302' OR SQLSTATE 'VM303' OR SQLSTATE 'VM304'
                OR SQLSTATE 'VM010' OR SQLSTATE 'VM305' OR SQLSTATE 'VM306' OR SQLSTATE 'VM307'
                OR SQLSTATE 'VM308' OR SQLSTATE 'VM309' OR SQLSTATE 'VM310' OR SQLSTATE 'VM311' THEN
      GET STACKED DIAGNOSTICS v_estado = RETURNED_SQLSTATE, v_texto = MESSAGE_TEXT;
      codigo := v_estado;
      mensagem := v_texto;
      fornecedores_contrato := NULL;
      limite_contrato := NULL;
      RETURN NEXT;
      RETURN;
    END;
    RETURN NEXT;
  END LOOP;
END $$;

-- What adding one request would answer, without adding it: the refusal's
-- code and text, or both empty. The request selection asks it before the
-- batch question, so that a refused batch line is refused before the buyer
-- is asked to take the whole batch. Call-level refusals are raised.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.verifica_inclusao(p_ano_processo numeric, p_numero_processo numeric,
                                                                   p_ano_solicitacao numeric,
                                                                   p_numero_solicitacao numeric)
  RETURNS TABLE (codigo varchar, mensagem text)
  LANGUAGE plpgsql AS $$
BEGIN
  BEGIN
    SELECT r.codigo, r.mensagem INTO codigo, mensagem
      FROM pkg_solicitacao_compra.inclui_solicitacoes(p_ano_processo, p_numero_processo, ARRAY[p_ano_solicitacao],
                                                      ARRAY[p_numero_solicitacao]) r
     WHERE r.codigo IS NOT NULL;
    -- undoes the trial
    RAISE EXCEPTION USING ERRCODE = 'VM399';
  EXCEPTION WHEN SQLSTATE 'VM399' THEN
    NULL;
  END;
  RETURN NEXT;
END $$;

-- Takes requests of a material out of the process. With a request given
-- (one of several of the material): that request, or its whole batch when it
-- came from one; the material stays. Without: the material's first batch in
-- the process when it has one, else all its requests. Only lines of this
-- process are touched. Materials left without any request lose their
-- proposal items (the offer totals follow). Returns the lines taken out.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.exclui_solicitacao(p_ano_processo numeric, p_numero_processo numeric,
                                                                    p_codigo_material numeric,
                                                                    p_ano_solicitacao numeric DEFAULT NULL,
                                                                    p_numero_solicitacao numeric DEFAULT NULL)
  RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_proc    velta_mat.processo_compra;
  v_cotacao numeric;
  v_lote    numeric;
  v_linhas  integer;
BEGIN
  v_proc := pkg_cotacao_compra.bloquear_processo(p_ano_processo, p_numero_processo, 'U');
  v_cotacao := pkg_cotacao_compra.id_cotacao(v_proc.ano_processo, v_proc.numero_processo);
  PERFORM velta_mat.exigir_cotacao_sem_resultado(v_cotacao);

  IF p_numero_solicitacao IS NOT NULL THEN
    SELECT coalesce(sc.id_solicitacao_lote, 0) INTO v_lote
      FROM velta_mat.solicitacao_compra sc
     WHERE sc.ano_solicitacao = p_ano_solicitacao AND sc.numero_solicitacao = p_numero_solicitacao
       AND sc.ano_processo = p_ano_processo AND sc.numero_processo = p_numero_processo
       AND sc.codigo_material = p_codigo_material;
    IF NOT FOUND THEN
      PERFORM pkg_solicitacao_compra.recusar('VM312', p_ano_solicitacao || '/' || p_numero_solicitacao);
    END IF;
    UPDATE velta_mat.solicitacao_compra sc
       SET ano_processo = NULL, numero_processo = NULL
     WHERE sc.ano_processo = p_ano_processo AND sc.numero_processo = p_numero_processo
       AND CASE WHEN v_lote <> 0 THEN sc.id_solicitacao_lote = v_lote
                ELSE sc.ano_solicitacao = p_ano_solicitacao AND sc.numero_solicitacao = p_numero_solicitacao END;
  ELSE
    SELECT min(sc.id_solicitacao_lote) INTO v_lote
      FROM velta_mat.solicitacao_compra sc
     WHERE sc.ano_processo = p_ano_processo AND sc.numero_processo = p_numero_processo
       AND sc.codigo_material = p_codigo_material;
    UPDATE velta_mat.solicitacao_compra sc
       SET ano_processo = NULL, numero_processo = NULL
     WHERE sc.ano_processo = p_ano_processo AND sc.numero_processo = p_numero_processo
       AND CASE WHEN v_lote IS NOT NULL THEN sc.id_solicitacao_lote = v_lote
                ELSE sc.codigo_material = p_codigo_material END;
  END IF;
  GET DIAGNOSTICS v_linhas = ROW_COUNT;

  DELETE FROM velta_mat.cotacao_compra_material cm
   USING velta_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     AND cf.id_cotacao_compra = v_cotacao
     AND NOT EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra sc
                      WHERE sc.ano_processo = p_ano_processo AND sc.numero_processo = p_numero_processo
                        AND sc.codigo_material = cm.codigo_material);
  RETURN v_linhas;
END $$;

-- The request view's nine figures for a material: stock, limits,
-- consumption, pending requests and orders, last price. W is the request's
-- warehouse, else the material's default one; without an active stock row of
-- the material in W every figure is 0. Always one row.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.figuras_estoque(p_codigo_almoxarifado numeric,
                                                                 p_codigo_material numeric, p_data timestamp,
                                                                 p_codigo_empresa numeric, p_ano_solicitacao numeric,
                                                                 p_numero_solicitacao numeric)
  RETURNS TABLE (estoque_atual numeric, estoque_minimo numeric, estoque_maximo numeric, consumo_mes_atual numeric,
                 consumo_mes_anterior numeric, consumo_medio numeric, solicitacoes_pendentes numeric,
                 ordens_pendentes numeric, valor_ultima_compra numeric)
  LANGUAGE sql STABLE AS $$
  SELECT coalesce(f.atual, 0), coalesce(f.minimo, 0), coalesce(f.maximo, 0), coalesce(f.mes_atual, 0),
         coalesce(f.mes_anterior, 0), coalesce(f.medio, 0), coalesce(f.pendentes, 0), coalesce(f.ordens, 0),
         coalesce(f.ultima, 0)
    FROM (SELECT 1) um
    LEFT JOIN LATERAL (
      SELECT velta_mat.estoque_atual_almoxarifado(m.codigo_material, e.codigo_almoxarifado, localtimestamp(0)) AS atual,
             coalesce(e.estoque_minimo, m.estoque_minimo) AS minimo,
             coalesce(e.estoque_maximo, m.estoque_maximo) AS maximo,
             velta_mat.saidas(m.codigo_material, date_trunc('month', localtimestamp(0)), localtimestamp(0),
                              p_codigo_empresa) AS mes_atual,
             velta_mat.saidas(m.codigo_material, date_trunc('month', localtimestamp(0)) - interval '1 month',
                              (date_trunc('month', localtimestamp(0)) - interval '1 day')::date
                                + localtimestamp(0)::time, p_codigo_empresa) AS mes_anterior,
             pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, p_data::date, p_codigo_empresa) AS medio,
             pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, e.codigo_almoxarifado, p_codigo_empresa,
                                                           p_data::date, p_ano_solicitacao,
                                                           p_numero_solicitacao) AS pendentes,
             pkg_ordem_compra.quantidade_pendente(m.codigo_material, p_codigo_empresa) AS ordens,
             pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material, p_data::date, p_codigo_empresa) AS ultima
        FROM velta_mat.material m
        JOIN velta_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado
        JOIN velta_mat.estoque e ON e.codigo_material = m.codigo_material AND e.ativo = 1
                                AND e.codigo_almoxarifado = coalesce(nullif(p_codigo_almoxarifado, 0),
                                                                     m.codigo_almoxarifado)
       WHERE m.codigo_material = p_codigo_material
       ORDER BY e.id_estoque
       LIMIT 1) f ON true
$$;

-- Consumption (issues of the company's warehouses) of the material month by
-- month, the p_meses months up to the date's month, oldest first; a month
-- without any stock movement gives 0 and com_movimento false.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.consumo_mensal(p_codigo_material numeric, p_codigo_empresa numeric,
                                                                p_meses integer DEFAULT 12,
                                                                p_data timestamp DEFAULT localtimestamp(0))
  RETURNS TABLE (mes date, quantidade numeric, com_movimento boolean)
  LANGUAGE sql STABLE AS $$
  SELECT m.mes::date, coalesce(sum(s.quantidade_saida), 0), count(s.data_saldo) > 0
    FROM generate_series(date_trunc('month', p_data) - make_interval(months => greatest(p_meses, 1) - 1),
                         date_trunc('month', p_data), interval '1 month') AS m(mes)
    LEFT JOIN (velta_mat.saldo_estoque s
               JOIN velta_mat.almoxarifado a ON a.codigo_almoxarifado = s.codigo_almoxarifado
                                            AND a.codigo_empresa = p_codigo_empresa)
           ON s.codigo_material = p_codigo_material
          AND s.data_saldo >= m.mes AND s.data_saldo < m.mes + interval '1 month'
   GROUP BY m.mes
   ORDER BY m.mes
$$;

-- The three latest receipts of the material by the company that came from
-- purchase orders, newest first.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.ultimas_compras(p_codigo_material numeric, p_codigo_empresa numeric)
  RETURNS TABLE (ordem_compra varchar, data_entrada timestamp, cgc varchar, fornecedor varchar,
                 previsao_entrega timestamp, valor_unitario numeric, quantidade numeric, fone varchar,
                 vendedor varchar)
  LANGUAGE sql STABLE AS $$
  SELECT (o.ano_ordem_compra || '/' || o.numero_ordem_compra)::varchar, n.data_entrada::timestamp, f.cgc::varchar,
         left(f.razao_social, 40)::varchar, o.previsao_entrega::timestamp, i.valor_unitario, i.quantidade,
         f.fone::varchar, coalesce(pc.vendedor, f.nome_vendedor)::varchar
    FROM velta_mat.nota_entrada n
    JOIN velta_mat.item_entrada i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada
    JOIN LATERAL (SELECT DISTINCT oe.ano_ordem_compra, oe.numero_ordem_compra
                    FROM velta_mat.ordem_compra_entregue oe
                   WHERE oe.sequencial_nota_entrada = n.sequencial_nota_entrada) oe ON true
    JOIN velta_mat.ordem_compra o ON o.ano_ordem_compra = oe.ano_ordem_compra
                                 AND o.numero_ordem_compra = oe.numero_ordem_compra
    JOIN velta_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
    LEFT JOIN velta_mat.participante_compra pc ON pc.ano_processo = o.ano_processo
                                              AND pc.numero_processo = o.numero_processo
                                              AND pc.codigo_fornecedor = o.codigo_fornecedor
   WHERE i.codigo_material = p_codigo_material AND n.codigo_empresa = p_codigo_empresa
   ORDER BY n.data_entrada DESC, n.sequencial_nota_entrada DESC, i.sequencial_item_entrada DESC
   LIMIT 3
$$;

-- The four latest open requests of the material (approved or awaiting
-- approval, not written off, without process) and undelivered orders of
-- processes holding requests of it, newest first.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.ultimos_pedidos(p_codigo_material numeric, p_codigo_empresa numeric)
  RETURNS TABLE (data timestamp, quantidade numeric, situacao varchar)
  LANGUAGE sql STABLE AS $$
  SELECT * FROM (
    SELECT s.data::timestamp, s.quantidade,
           ('PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:' || s.ano_solicitacao || '/' || s.numero_solicitacao)::varchar
      FROM velta_mat.solicitacao_compra s
     WHERE s.codigo_material = p_codigo_material AND s.codigo_empresa = p_codigo_empresa
       AND s.ano_processo IS NULL AND s.aprovado <> 'N' AND s.data_baixa IS NULL
    UNION ALL
    SELECT o.data_emissao::timestamp, sum(s.quantidade),
           ('ORDEM_COMPRA NÃO ENTREGUE, Nº:' || o.ano_ordem_compra || '/' || o.numero_ordem_compra)::varchar
      FROM velta_mat.ordem_compra o
      JOIN velta_mat.solicitacao_compra s ON s.ano_processo = o.ano_processo AND s.numero_processo = o.numero_processo
                                         AND s.codigo_material = p_codigo_material
     WHERE o.codigo_empresa = p_codigo_empresa
       AND EXISTS (SELECT 1 FROM velta_mat.item_compra ic
                    WHERE ic.ano_ordem_compra = o.ano_ordem_compra AND ic.numero_ordem_compra = o.numero_ordem_compra
                      AND ic.codigo_material = p_codigo_material)
       AND NOT EXISTS (SELECT 1 FROM velta_mat.ordem_compra_entregue oe
                        WHERE oe.ano_ordem_compra = o.ano_ordem_compra AND oe.numero_ordem_compra = o.numero_ordem_compra)
     GROUP BY o.data_emissao, o.ano_ordem_compra, o.numero_ordem_compra) x
   ORDER BY 1 DESC, 3 DESC
   LIMIT 4
$$;

-- A buyer attaching a request by a direct write meets the rules of
-- inclui_solicitacoes too: only a pending request, and the BRC and
-- approval-authority rules of the process's company. The routines write as
-- the owner and check for themselves; superuser sessions are trusted.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.solicitacao_compra_regras_trg() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_alcadas boolean;
  v_brc     boolean;
BEGIN
  IF (TG_OP = 'UPDATE' AND OLD.numero_processo IS NOT NULL) OR NEW.forma <> 1 OR NEW.aprovado <> 'S'
     OR NEW.data_baixa IS NOT NULL OR NEW.usuario_baixa IS NOT NULL THEN
    PERFORM pkg_solicitacao_compra.recusar('VM301', NEW.ano_solicitacao || '/' || NEW.numero_solicitacao);
  END IF;
  SELECT coalesce(pm.ativar_alcadas_compras, 0) = 1, coalesce(pm.utiliza_normativa_brc, 0) = 1
    INTO v_alcadas, v_brc
    FROM velta_mat.parametro_materiais pm
   WHERE pm.codigo_empresa = velta_mat.empresa_processo(NEW.ano_processo, NEW.numero_processo);
  IF v_brc THEN
    PERFORM pkg_solicitacao_compra.exigir_brc_inclusao(NEW.ano_processo, NEW.numero_processo, NEW.codigo_material);
  END IF;
  IF v_alcadas THEN
    PERFORM pkg_solicitacao_compra.exigir_alcada(velta_mat.empresa_processo(NEW.ano_processo, NEW.numero_processo),
                                                NEW.tipo, NEW.codigo_objeto_custo_orcamento, NEW.codigo_material,
                                                pkg_solicitacao_compra.referencia_alcada(NEW.ano_processo,
                                                                                         NEW.numero_processo));
  END IF;
  RETURN NEW;
END $$;

DO $$
DECLARE
  v_quando text := velta_mat.quando_guardar();
BEGIN
  EXECUTE format('CREATE OR REPLACE TRIGGER regras_inclusao_ins BEFORE INSERT ON velta_mat.solicitacao_compra '
                 'FOR EACH ROW WHEN (NEW.numero_processo IS NOT NULL AND %s) '
                 'EXECUTE FUNCTION pkg_solicitacao_compra.solicitacao_compra_regras_trg()', v_quando);
  EXECUTE format('CREATE OR REPLACE TRIGGER regras_inclusao_upd BEFORE UPDATE OF ano_processo, numero_processo '
                 'ON velta_mat.solicitacao_compra FOR EACH ROW '
                 'WHEN (NEW.numero_processo IS NOT NULL '
                 '      AND (OLD.numero_processo IS DISTINCT FROM NEW.numero_processo '
                 '           OR OLD.ano_processo IS DISTINCT FROM NEW.ano_processo) AND %s) '
                 'EXECUTE FUNCTION pkg_solicitacao_compra.solicitacao_compra_regras_trg()', v_quando);
END $$;

-- Buyers call the package; the helpers that check and write are the
-- routines' own.
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_solicitacao_compra FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_solicitacao_compra TO velta_user;
REVOKE EXECUTE ON FUNCTION pkg_solicitacao_compra.exigir_brc_inclusao(numeric, numeric, numeric),
                           pkg_solicitacao_compra.solicitacao_compra_regras_trg(),
                           pkg_solicitacao_compra.exigir_alcada(numeric, numeric, numeric, numeric, velta_mat.solicitacao_compra),
                           pkg_solicitacao_compra.inclui_fornecedores_contrato(numeric, numeric, numeric)
  FROM velta_user;
