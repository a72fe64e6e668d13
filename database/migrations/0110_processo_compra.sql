-- The purchase road: requests and batches, processes with their quotation,
-- participants and proposal items, purchase orders with items, deliveries
-- and instalments.
SET client_min_messages = warning;  -- quiet the IF NOT EXISTS notices

---------------------------------------------------------------------------
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_numero_processo_compra START 1;
CREATE TABLE velta_mat.processo_compra (
  ano_processo             numeric(4) NOT NULL,
  numero_processo          numeric NOT NULL,
  data_abertura            timestamp(0) NOT NULL DEFAULT current_date,
  data_encerramento        timestamp(0),
  descricao                varchar(200),
  -- D open (as created); E orders released for approval.
  situacao                 char(1) NOT NULL DEFAULT 'D' CHECK (situacao IN ('D', 'E')),
  -- The creator's user name (what the list shows as "Usuário").
  codigo_usuario           varchar(30) NOT NULL DEFAULT velta.usuario(),
  codigo_empresa           numeric NOT NULL REFERENCES velta_fis.empresa,
  -- 0 or empty = no place; kept without a foreign key because the screens write 0.
  sequencial_local_entrega numeric,
  pos_for1 numeric, pos_for2 numeric, pos_for3 numeric, pos_for4 numeric, pos_for5 numeric,
  redespacho               numeric(1) NOT NULL DEFAULT 0 CHECK (redespacho IN (0, 1)),
  PRIMARY KEY (ano_processo, numero_processo),
  -- The number is unique across years.
  UNIQUE (numero_processo)
);
CREATE INDEX processo_compra_empresa_data ON velta_mat.processo_compra (codigo_empresa, data_abertura);

CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_cotacao_compra START 1;
CREATE TABLE velta_mat.cotacao_compra (
  id_cotacao_compra numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_cotacao_compra'),
  ano_processo      numeric(4) NOT NULL,
  numero_processo   numeric NOT NULL,
  -- Exactly one quotation per process.
  UNIQUE (ano_processo, numero_processo),
  FOREIGN KEY (ano_processo, numero_processo) REFERENCES velta_mat.processo_compra ON DELETE CASCADE
);

CREATE TABLE velta_mat.hist_alt_cotacao_compra (
  id_hist_alt_cotacao_compra bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  id_cotacao_compra          numeric NOT NULL REFERENCES velta_mat.cotacao_compra ON DELETE CASCADE,
  data_alteracao             timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario                    varchar(30) NOT NULL DEFAULT velta.usuario(),
  nome_campo                 varchar(60) NOT NULL,
  valor_anterior             varchar(60),
  valor_atual                varchar(60)
);
CREATE INDEX hist_alt_cotacao_compra_cot ON velta_mat.hist_alt_cotacao_compra (id_cotacao_compra);

---------------------------------------------------------------------------
-- Participants.
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_cotacao_compra_fornecedor START 1;
CREATE TABLE velta_mat.cotacao_compra_fornecedor (
  id_cotacao_compra_fornecedor numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_cotacao_compra_fornecedor'),
  id_cotacao_compra            numeric NOT NULL REFERENCES velta_mat.cotacao_compra ON DELETE CASCADE,
  codigo_fornecedor            numeric NOT NULL REFERENCES velta_mat.fornecedor,
  ordem                        numeric NOT NULL,
  codigo_moeda                 numeric NOT NULL DEFAULT 1 REFERENCES velta_fin.indice,
  tipo_frete                   char(1) NOT NULL DEFAULT 'C' CHECK (tipo_frete IN ('C', 'F', 'R')),
  valor_frete                  numeric NOT NULL DEFAULT 0,
  desconto                     numeric NOT NULL DEFAULT 0,
  tipo_desconto                char(1) NOT NULL DEFAULT 'P' CHECK (tipo_desconto IN ('P', 'V')),
  acrescimo                    numeric NOT NULL DEFAULT 0,
  tipo_acrescimo               char(1) NOT NULL DEFAULT 'P' CHECK (tipo_acrescimo IN ('P', 'V')),
  prazo_entrega                numeric DEFAULT 0,
  valor_total                  numeric,
  encerrada                    numeric(1) NOT NULL DEFAULT 0 CHECK (encerrada IN (0, 1)),
  encerrada_web                numeric(1) NOT NULL DEFAULT 0 CHECK (encerrada_web IN (0, 1)),
  data_validade                timestamp(0),
  observacao                   text,
  observacao_fornecedor        text,
  enviou_proposta              numeric(1) NOT NULL DEFAULT 0 CHECK (enviou_proposta IN (0, 1)),
  sequencial_local_entrega     numeric,
  id_condicao_pagamento_compra numeric REFERENCES velta_mat.condicao_pagamento_compra,
  anexo                        bytea,
  nome_anexo                   varchar(255),
  -- I printed, E e-mail, W web portal; empty is read as W.
  formato_envio                char(1) CHECK (formato_envio IN ('I', 'E', 'W')),
  -- At most one participant per supplier and quotation.
  UNIQUE (id_cotacao_compra, codigo_fornecedor),
  -- Each position is one column of the comparison screen.
  UNIQUE (id_cotacao_compra, ordem)
);
CREATE INDEX cotacao_compra_fornecedor_forn ON velta_mat.cotacao_compra_fornecedor (codigo_fornecedor);
CREATE INDEX cotacao_compra_fornecedor_cond ON velta_mat.cotacao_compra_fornecedor (id_condicao_pagamento_compra);

CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_cotacao_compra_forma_pagar START 1;
CREATE TABLE velta_mat.cotacao_compra_forma_pagar (
  id_cotacao_compra_forma_pagar numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_cotacao_compra_forma_pagar'),
  id_cotacao_compra_fornecedor  numeric NOT NULL
                                  REFERENCES velta_mat.cotacao_compra_fornecedor ON DELETE CASCADE,
  id_condicao_pagamento_compra  numeric NOT NULL REFERENCES velta_mat.condicao_pagamento_compra
);
CREATE INDEX cotacao_forma_pagar_forn ON velta_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor);

-- Proposal items: one per participant and material.
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_cotacao_compra_material START 1;
CREATE TABLE velta_mat.cotacao_compra_material (
  id_cotacao_compra_material     numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_cotacao_compra_material'),
  id_cotacao_compra_fornecedor   numeric NOT NULL
                                   REFERENCES velta_mat.cotacao_compra_fornecedor ON DELETE CASCADE,
  codigo_material                numeric NOT NULL REFERENCES velta_mat.material,
  codigo_unidade_medida          varchar(6) REFERENCES velta_mat.unidade_medida,
  quantidade_compra              numeric NOT NULL DEFAULT 0,
  quantidade                     numeric NOT NULL DEFAULT 0,
  valor_unitario                 numeric NOT NULL DEFAULT 0,
  tipo_imposto                   char(1) NOT NULL DEFAULT 'P' CHECK (tipo_imposto IN ('P', 'V')),
  valor_imposto                  numeric NOT NULL DEFAULT 0,
  percentual_icms                numeric NOT NULL DEFAULT 0,
  valor_icms_st                  numeric NOT NULL DEFAULT 0,
  valor_acrescimo                numeric NOT NULL DEFAULT 0,
  valor_desconto                 numeric NOT NULL DEFAULT 0,
  valor_total                    numeric NOT NULL DEFAULT 0,
  vencedor                       numeric(1) NOT NULL DEFAULT 0 CHECK (vencedor IN (0, 1)),
  prazo_entrega                  numeric NOT NULL DEFAULT 0,
  marca                          varchar(100),
  id_contrato_fornecedor_item    numeric REFERENCES velta_mat.contrato_fornecedor_item,
  justificativa_quantidade       varchar(500),
  data_justificativa_qtd         timestamp(0),
  usuario_justificativa_qtd      varchar(30),
  -- Why the winner was changed or added by hand.
  justificativa_vencedor         varchar(500),
  data_justificativa_vencedor    timestamp(0),
  usuario_justificativa_vencedor varchar(30),
  UNIQUE (id_cotacao_compra_fornecedor, codigo_material)
);
CREATE INDEX cotacao_compra_material_mat ON velta_mat.cotacao_compra_material (codigo_material);
CREATE INDEX cotacao_compra_material_contrato ON velta_mat.cotacao_compra_material (id_contrato_fornecedor_item)
  WHERE id_contrato_fornecedor_item IS NOT NULL;

-- One row per changed field of a proposal item (written by a trigger).
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_cotacao_compra_material_log START 1;
CREATE TABLE velta_mat.cotacao_compra_material_log (
  id_cotacao_compra_material_log numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_cotacao_compra_material_log'),
  id_cotacao_compra_material     numeric NOT NULL
                                   REFERENCES velta_mat.cotacao_compra_material ON DELETE CASCADE,
  data_alteracao                 timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario                        varchar(30) NOT NULL,
  nome_campo                     varchar(60) NOT NULL,
  valor_anterior                 varchar(500),
  valor_atual                    varchar(500),
  observacao                     text
);
CREATE INDEX cotacao_material_log_item ON velta_mat.cotacao_compra_material_log (id_cotacao_compra_material);

---------------------------------------------------------------------------
-- Purchase orders.
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_ordem_compra START 1;
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_sequencial_ordem_compra START 1;
CREATE TABLE velta_mat.ordem_compra (
  ano_ordem_compra             numeric(4) NOT NULL,
  numero_ordem_compra          numeric NOT NULL DEFAULT nextval('velta_mat.sq_ordem_compra'),
  sequencial_ordem_compra      numeric NOT NULL UNIQUE DEFAULT nextval('velta_mat.sq_sequencial_ordem_compra'),
  ano_processo                 numeric(4) NOT NULL,
  numero_processo              numeric NOT NULL,
  codigo_fornecedor            numeric NOT NULL REFERENCES velta_mat.fornecedor,
  codigo_empresa               numeric NOT NULL REFERENCES velta_fis.empresa,
  codigo_indice                numeric NOT NULL REFERENCES velta_fin.indice,
  sequencial_local_entrega     numeric NOT NULL REFERENCES velta_mat.local_entrega,
  id_condicao_pagamento_compra numeric REFERENCES velta_mat.condicao_pagamento_compra,
  tipo_frete                   char(1) NOT NULL CHECK (tipo_frete IN ('C', 'F', 'R')),
  data_emissao                 timestamp(0) NOT NULL DEFAULT current_date,
  prazo_entrega                numeric NOT NULL DEFAULT 0,
  previsao_entrega             timestamp(0),
  observacao                   text,
  frete                        numeric NOT NULL DEFAULT 0,
  -- The participant's header discount and surcharge as typed, with their kind.
  desconto                     numeric NOT NULL DEFAULT 0,
  tipo_desconto                char(1) NOT NULL DEFAULT 'P' CHECK (tipo_desconto IN ('P', 'V')),
  acrescimos                   numeric NOT NULL DEFAULT 0,
  tipo_acrescimo               char(1) NOT NULL DEFAULT 'P' CHECK (tipo_acrescimo IN ('P', 'V')),
  -- ... and the amounts they give on this order.
  valor_descontos              numeric NOT NULL DEFAULT 0,
  valor_acrescimos             numeric NOT NULL DEFAULT 0,
  ipi                          numeric NOT NULL DEFAULT 0,
  valor_total                  numeric NOT NULL DEFAULT 0,
  -- S approved, N rejected, empty awaiting approval.
  aprovado                     char(1) CHECK (aprovado IN ('S', 'N')),
  data_aprovado                timestamp(0),
  liberada                     numeric(1) NOT NULL DEFAULT 0 CHECK (liberada IN (0, 1)),
  data_liberacao               timestamp(0),
  usuario_liberacao            varchar(30),
  enviada                      numeric(1) NOT NULL DEFAULT 0 CHECK (enviada IN (0, 1)),
  data_envio                   timestamp(0),
  data_baixa                   timestamp(0),
  usuario_baixa                varchar(30),
  usuario_criacao              varchar(30) NOT NULL DEFAULT velta.usuario(),
  data_criacao                 timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  PRIMARY KEY (ano_ordem_compra, numero_ordem_compra),
  FOREIGN KEY (ano_processo, numero_processo) REFERENCES velta_mat.processo_compra,
  -- One order per winning supplier of a process.
  UNIQUE (ano_processo, numero_processo, codigo_fornecedor)
);
CREATE INDEX ordem_compra_processo ON velta_mat.ordem_compra (ano_processo, numero_processo);
-- The key lists address orders by number only.
CREATE INDEX ordem_compra_numero ON velta_mat.ordem_compra (numero_ordem_compra);

CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_item_compra START 1;
CREATE TABLE velta_mat.item_compra (
  id_item_compra             numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_item_compra'),
  ano_ordem_compra           numeric(4) NOT NULL,
  numero_ordem_compra        numeric NOT NULL,
  codigo_material            numeric NOT NULL REFERENCES velta_mat.material,
  codigo_unidade_medida      varchar(6) REFERENCES velta_mat.unidade_medida,
  quantidade                 numeric NOT NULL,
  quantidade_recebida        numeric NOT NULL DEFAULT 0,
  valor_unitario             numeric NOT NULL,
  valor_total                numeric NOT NULL,       -- quantity x unit price + surcharge - discount
  percentual_icms            numeric NOT NULL DEFAULT 0,
  percentual_ipi             numeric NOT NULL DEFAULT 0,
  valor_icms_st              numeric NOT NULL DEFAULT 0,
  marca                      varchar(100),
  prazo_entrega              numeric NOT NULL DEFAULT 0,
  aprovado                   numeric(1) NOT NULL DEFAULT 1 CHECK (aprovado IN (0, 1)),
  id_cotacao_compra_material numeric REFERENCES velta_mat.cotacao_compra_material ON DELETE SET NULL,
  FOREIGN KEY (ano_ordem_compra, numero_ordem_compra) REFERENCES velta_mat.ordem_compra ON DELETE CASCADE
);
CREATE INDEX item_compra_ordem ON velta_mat.item_compra (ano_ordem_compra, numero_ordem_compra);
CREATE INDEX item_compra_material ON velta_mat.item_compra (codigo_material);
CREATE INDEX item_compra_cotacao_material ON velta_mat.item_compra (id_cotacao_compra_material);

-- One row per registered delivery of an order.
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_ordem_compra_entregue START 1;
CREATE TABLE velta_mat.ordem_compra_entregue (
  id_ordem_compra_entregue numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_ordem_compra_entregue'),
  ano_ordem_compra         numeric(4) NOT NULL,
  numero_ordem_compra      numeric NOT NULL,
  sequencial_nota_entrada  numeric REFERENCES velta_mat.nota_entrada,
  data_entrega             timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  FOREIGN KEY (ano_ordem_compra, numero_ordem_compra) REFERENCES velta_mat.ordem_compra
);
CREATE INDEX ordem_compra_entregue_oc ON velta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra);

-- Instalments of a process's purchase from one supplier, one per payment form.
CREATE TABLE velta_mat.pagamento_compra (
  ano_processo           numeric(4) NOT NULL,
  numero_processo        numeric NOT NULL,
  codigo_fornecedor      numeric NOT NULL REFERENCES velta_mat.fornecedor,
  codigo_forma_pagamento numeric NOT NULL REFERENCES velta_mat.forma_pagamento,
  data_vencimento        timestamp(0) NOT NULL,
  valor_parcela          numeric NOT NULL,
  forma_pagamento        varchar(40),
  dados_pagamento        varchar(400),
  PRIMARY KEY (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento),
  FOREIGN KEY (ano_processo, numero_processo) REFERENCES velta_mat.processo_compra
);

-- Manual approvals of an order and the electronic workflow's answers.
CREATE TABLE velta_mat.aprovacao_ordem_compra (
  id_aprovacao_ordem_compra bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  ano_ordem_compra          numeric(4) NOT NULL,
  numero_ordem_compra       numeric NOT NULL,
  codigo_funcionario        numeric NOT NULL REFERENCES velta_rh.funcionario,
  data_aprovacao            timestamp(0) NOT NULL,
  FOREIGN KEY (ano_ordem_compra, numero_ordem_compra) REFERENCES velta_mat.ordem_compra ON DELETE CASCADE
);
CREATE INDEX aprovacao_ordem_compra_oc ON velta_mat.aprovacao_ordem_compra (ano_ordem_compra, numero_ordem_compra);
CREATE TABLE velta_ger.historico_workflow (
  id_historico_workflow bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  id_tabela_base        numeric NOT NULL,        -- 2 = purchase orders
  chave                 numeric NOT NULL,        -- the order's sequencial_ordem_compra
  resposta              char(1) NOT NULL CHECK (resposta IN ('A', 'R')),
  codigo_funcionario    numeric REFERENCES velta_rh.funcionario,
  usuario               varchar(30),
  data                  timestamp(0) NOT NULL
);
CREATE INDEX historico_workflow_chave ON velta_ger.historico_workflow (id_tabela_base, chave);

-- Salesperson a supplier named for one process.
CREATE TABLE velta_mat.participante_compra (
  ano_processo      numeric(4) NOT NULL,
  numero_processo   numeric NOT NULL,
  codigo_fornecedor numeric NOT NULL REFERENCES velta_mat.fornecedor,
  vendedor          varchar(60),
  fone              varchar(20),
  PRIMARY KEY (ano_processo, numero_processo, codigo_fornecedor),
  FOREIGN KEY (ano_processo, numero_processo) REFERENCES velta_mat.processo_compra ON DELETE CASCADE
);

---------------------------------------------------------------------------
-- Purchase requests.
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_solicitacao_lote START 1;
CREATE TABLE velta_mat.solicitacao_lote (
  id_solicitacao_lote numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_solicitacao_lote'),
  codigo_empresa      numeric NOT NULL REFERENCES velta_fis.empresa,
  data_solicitacao    timestamp(0) NOT NULL,
  descricao           varchar(200),
  data_fechamento     timestamp(0),
  usuario_fechamento  varchar(30)
);

CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_solicitacao_compra START 1;
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_id_solicitacao_compra START 1;
CREATE TABLE velta_mat.solicitacao_compra (
  ano_solicitacao               numeric(4) NOT NULL,
  numero_solicitacao            numeric NOT NULL DEFAULT nextval('velta_mat.sq_solicitacao_compra'),
  id_solicitacao_compra         numeric NOT NULL UNIQUE DEFAULT nextval('velta_mat.sq_id_solicitacao_compra'),
  id_solicitacao_lote           numeric REFERENCES velta_mat.solicitacao_lote,
  codigo_empresa                numeric NOT NULL REFERENCES velta_fis.empresa,
  data                          timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  tipo                          numeric(1) NOT NULL DEFAULT 1 CHECK (tipo IN (1, 2)),  -- 1 stock, 2 direct
  forma                         numeric NOT NULL DEFAULT 1,
  origem                        char(1) NOT NULL DEFAULT 'P',   -- P standard, other = console
  codigo_material               numeric REFERENCES velta_mat.material,
  quantidade                    numeric NOT NULL DEFAULT 0,
  codigo_unidade_medida         varchar(6) REFERENCES velta_mat.unidade_medida,
  marca                         varchar(100),
  previsao_entrega              timestamp(0),
  prioridade                    numeric(1) NOT NULL DEFAULT 0 CHECK (prioridade IN (0, 1)),
  observacao                    varchar(1024),
  uso_interno                   varchar(250),
  codigo_funcionario            numeric REFERENCES velta_rh.funcionario,
  codigo_usuario                varchar(30) DEFAULT velta.usuario(),
  bk_usuario                    varchar(30),
  codigo_almoxarifado           numeric REFERENCES velta_mat.almoxarifado,
  codigo_objeto_custo           numeric REFERENCES velta_ger.objeto_custo,
  codigo_objeto_custo_orcamento numeric REFERENCES velta_ger.objeto_custo,
  codigo_empenho                numeric REFERENCES velta_ger.empenho,
  sequencial_ordem_servico      numeric REFERENCES velta_mat.ordem_servico,
  -- P awaiting approval, S approved, N not approved.
  aprovado                      char(1) NOT NULL DEFAULT 'P' CHECK (aprovado IN ('P', 'S', 'N')),
  autorizante                   varchar(30),
  data_aprovacao                timestamp(0),
  ano_processo                  numeric(4),
  numero_processo               numeric,
  id_item_compra                numeric REFERENCES velta_mat.item_compra ON DELETE SET NULL,
  data_baixa                    timestamp(0),
  usuario_baixa                 varchar(30),
  usuario_redirecionamento      varchar(30),
  data_redirecionamento         timestamp(0),
  codigo_antigo                 varchar(30),
  PRIMARY KEY (ano_solicitacao, numero_solicitacao),
  -- A request whose process is deleted becomes free again.
  FOREIGN KEY (ano_processo, numero_processo) REFERENCES velta_mat.processo_compra ON DELETE SET NULL,
  CHECK ((ano_processo IS NULL) = (numero_processo IS NULL))
);
CREATE INDEX solicitacao_compra_processo ON velta_mat.solicitacao_compra (ano_processo, numero_processo, codigo_material);
CREATE INDEX solicitacao_compra_pendente ON velta_mat.solicitacao_compra (codigo_empresa, codigo_material)
  WHERE ano_processo IS NULL;
CREATE INDEX solicitacao_compra_lote ON velta_mat.solicitacao_compra (id_solicitacao_lote);
CREATE INDEX solicitacao_compra_item ON velta_mat.solicitacao_compra (id_item_compra);

CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_solicitacao_compra_anexos START 1;
CREATE TABLE velta_mat.solicitacao_compra_anexos (
  id_solicitacao_compra_anexos numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_solicitacao_compra_anexos'),
  ano_solicitacao              numeric(4) NOT NULL,
  numero_solicitacao           numeric NOT NULL,
  nome_arquivo                 varchar(255) NOT NULL,
  observacao                   varchar(400),
  anexo                        bytea,
  enviar_fornecedor            numeric(1) NOT NULL DEFAULT 0 CHECK (enviar_fornecedor IN (0, 1)),
  usuario                      varchar(30) NOT NULL DEFAULT velta.usuario(),
  data                         timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  FOREIGN KEY (ano_solicitacao, numero_solicitacao) REFERENCES velta_mat.solicitacao_compra ON DELETE CASCADE
);
CREATE INDEX solicitacao_anexos_sol ON velta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao);
