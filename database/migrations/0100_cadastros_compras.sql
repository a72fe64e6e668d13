-- Master data the purchasing workspace reads: currencies, units, materials,
-- suppliers and their entities, delivery places, warehouses and stock,
-- payment forms and conditions, contracts, BRC homologations, receipts,
-- supplier credits, approval-authority rules and message templates.
SET client_min_messages = warning;  -- quiet the IF NOT EXISTS notices

---------------------------------------------------------------------------
-- Columns of the system's own tables that the purchasing screens read under
-- the names the ERP gives them.
ALTER TABLE velta_fis.empresa
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS cidade varchar(60),
  ADD COLUMN IF NOT EXISTS uf char(2),
  ADD COLUMN IF NOT EXISTS fone varchar(20),
  ADD COLUMN IF NOT EXISTS fax varchar(20),
  ADD COLUMN IF NOT EXISTS cgc varchar(18),
  ADD COLUMN IF NOT EXISTS e_mail varchar(150),
  ADD COLUMN IF NOT EXISTS e_mail_comprador varchar(150),
  ADD COLUMN IF NOT EXISTS smtp varchar(100),
  ADD COLUMN IF NOT EXISTS porta numeric(5),
  ADD COLUMN IF NOT EXISTS pop3 varchar(100),
  ADD COLUMN IF NOT EXISTS porta_pop3 numeric(5),
  ADD COLUMN IF NOT EXISTS possui_conexao_segura_ssl numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_autenticacao_servidor numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gravar_senha_autenticacao numeric(1) DEFAULT 0;

ALTER TABLE velta_ven.entidade
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS fantasia varchar(60),
  ADD COLUMN IF NOT EXISTS fone varchar(20),
  ADD COLUMN IF NOT EXISTS fax varchar(20),
  ADD COLUMN IF NOT EXISTS e_mail varchar(150);

ALTER TABLE velta_ven.entidade_email
  ADD COLUMN IF NOT EXISTS tipo_mail varchar(2) DEFAULT 'CP';

-- Message templates and the notification processes they belong to.
CREATE TABLE IF NOT EXISTS velta.processo_notificacao (
  id_processo_notificacao numeric PRIMARY KEY,
  descricao               varchar(100),
  remetente_default       varchar(150)
);
CREATE TABLE IF NOT EXISTS velta.auto_texto (
  id_auto_texto           numeric PRIMARY KEY,
  nome                    varchar(100),
  assunto                 varchar(200),
  mensagem                text,
  id_processo_notificacao numeric REFERENCES velta.processo_notificacao
);
CREATE SEQUENCE IF NOT EXISTS velta.sq_auto_texto START 100;

---------------------------------------------------------------------------
-- Entities' roles and the role registrations that mirror their contact data.
CREATE TABLE velta_ven.tipo_entidade (
  codigo_tipo_entidade numeric PRIMARY KEY,
  descricao            varchar(60) NOT NULL
);
CREATE TABLE velta_ven.relacionamento_entidade (
  id_entidade          numeric NOT NULL REFERENCES velta_ven.entidade ON DELETE CASCADE,
  codigo_tipo_entidade numeric NOT NULL REFERENCES velta_ven.tipo_entidade,
  PRIMARY KEY (id_entidade, codigo_tipo_entidade)
);
CREATE TABLE velta_ven.transportadora (
  codigo_transportadora numeric PRIMARY KEY,
  id_entidade           numeric NOT NULL REFERENCES velta_ven.entidade,
  razao_social          varchar(100),
  telefone              varchar(20),
  fax                   varchar(20)
);
CREATE TABLE velta_fin.cliente (
  codigo_cliente numeric PRIMARY KEY,
  id_entidade    numeric NOT NULL REFERENCES velta_ven.entidade,
  razao_social   varchar(100),
  nome_fantazia  varchar(60),
  fone           varchar(20),
  fax            varchar(20),
  e_mail         varchar(150)
);
CREATE TABLE velta_fin.representante (
  codigo_representante numeric PRIMARY KEY,
  id_entidade          numeric NOT NULL REFERENCES velta_ven.entidade,
  razao_social         varchar(100),
  nome_fantasia        varchar(60),
  fone                 varchar(20),
  fax                  varchar(20),
  e_mail               varchar(150)
);

---------------------------------------------------------------------------
-- Currencies and their daily values in the company currency.
CREATE TABLE velta_fin.indice (
  codigo_indice numeric PRIMARY KEY,
  descricao     varchar(60) NOT NULL,
  cifra         varchar(5),
  -- 1 = the companies' own currency: always worth 1.
  nacional      numeric(1) NOT NULL DEFAULT 0 CHECK (nacional IN (0, 1))
);
CREATE TABLE velta_fin.cotacao_indice (
  codigo_indice numeric NOT NULL REFERENCES velta_fin.indice ON DELETE CASCADE,
  data          date    NOT NULL,
  valor         numeric NOT NULL CHECK (valor > 0),
  PRIMARY KEY (codigo_indice, data)
);
-- Bank holidays move due dates (velta_fin.pkg_financeiro.vencimento_prorrogado).
CREATE TABLE velta_fin.feriado (
  data           date NOT NULL,
  codigo_empresa numeric REFERENCES velta_fis.empresa,   -- empty = every company
  descricao      varchar(60)
);
CREATE UNIQUE INDEX feriado_data_empresa ON velta_fin.feriado (data, coalesce(codigo_empresa, 0));

---------------------------------------------------------------------------
-- Units, families, groups, materials.
CREATE TABLE velta_mat.unidade_medida (
  codigo_unidade_medida varchar(6) PRIMARY KEY,
  descricao             varchar(60) NOT NULL
);
CREATE TABLE velta_fis.conta_contabil (
  codigo_conta_contabil numeric PRIMARY KEY,
  conta                 varchar(30) NOT NULL,
  descricao             varchar(100) NOT NULL
);
CREATE TABLE velta_fis.filial (
  codigo_empresa        numeric PRIMARY KEY REFERENCES velta_fis.empresa,
  codigo_empresa_matriz numeric NOT NULL REFERENCES velta_fis.empresa
);
CREATE TABLE velta_mat.familia (
  codigo_familia numeric PRIMARY KEY,
  nome           varchar(60) NOT NULL
);
CREATE TABLE velta_mat.grupo (
  codigo_familia numeric NOT NULL REFERENCES velta_mat.familia,
  codigo_grupo   numeric NOT NULL,
  nome           varchar(60) NOT NULL,
  conta_contabil numeric REFERENCES velta_fis.conta_contabil,
  PRIMARY KEY (codigo_familia, codigo_grupo)
);
CREATE TABLE velta_mat.grupo_conta_contabil (
  id_grupo_conta_contabil numeric PRIMARY KEY,
  codigo_empresa          numeric REFERENCES velta_fis.empresa,   -- empty = every company
  codigo_familia          numeric NOT NULL,
  codigo_grupo            numeric NOT NULL,
  conta_estoque           numeric NOT NULL REFERENCES velta_fis.conta_contabil,
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo
);
CREATE TABLE velta_mat.brc_tipo_material (
  id_tipo_material_brc numeric PRIMARY KEY,
  descricao            varchar(100) NOT NULL
);

CREATE TABLE velta_mat.almoxarifado (
  codigo_almoxarifado numeric PRIMARY KEY,
  codigo_empresa      numeric NOT NULL REFERENCES velta_fis.empresa,
  nome                varchar(60) NOT NULL,
  ativo               numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_material START 1000;
CREATE TABLE velta_mat.material (
  codigo_material       numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_material'),
  nome                  varchar(400) NOT NULL,
  codigo_unidade_medida varchar(6) NOT NULL REFERENCES velta_mat.unidade_medida,
  codigo_familia        numeric NOT NULL,
  codigo_grupo          numeric NOT NULL,
  id_tipo_material_brc  numeric REFERENCES velta_mat.brc_tipo_material,
  codigo_almoxarifado   numeric REFERENCES velta_mat.almoxarifado,   -- default warehouse
  estoque_minimo        numeric NOT NULL DEFAULT 0,
  estoque_maximo        numeric NOT NULL DEFAULT 0,
  lead_time             numeric NOT NULL DEFAULT 0,
  minimo_participante   numeric NOT NULL DEFAULT 0,
  icms_entrada          numeric NOT NULL DEFAULT 0,
  ipi_entrada           numeric NOT NULL DEFAULT 0,
  icms_saida            numeric NOT NULL DEFAULT 0,
  ipi_saida             numeric NOT NULL DEFAULT 0,
  ativo                 numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo
);
CREATE INDEX material_familia_grupo ON velta_mat.material (codigo_familia, codigo_grupo);

-- Units a material may be bought in: one unit of the conversion unit is
-- FATOR units of the material's own unit.
CREATE TABLE velta_mat.conversao_unidade (
  codigo_material       numeric NOT NULL REFERENCES velta_mat.material ON DELETE CASCADE,
  codigo_unidade_medida varchar(6) NOT NULL REFERENCES velta_mat.unidade_medida,
  fator                 numeric NOT NULL CHECK (fator > 0),
  PRIMARY KEY (codigo_material, codigo_unidade_medida)
);

-- Daily stock movements per material and warehouse; stock is their running sum.
CREATE TABLE velta_mat.saldo_estoque (
  codigo_material     numeric NOT NULL REFERENCES velta_mat.material,
  codigo_almoxarifado numeric NOT NULL REFERENCES velta_mat.almoxarifado,
  data_saldo          date    NOT NULL,
  quantidade_entrada  numeric NOT NULL DEFAULT 0,
  quantidade_saida    numeric NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_material, codigo_almoxarifado, data_saldo)
);
CREATE TABLE velta_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric PRIMARY KEY,
  codigo_almoxarifado      numeric NOT NULL REFERENCES velta_mat.almoxarifado,
  descricao                varchar(60) NOT NULL
);
CREATE TABLE velta_mat.identificacao (
  id_identificacao numeric PRIMARY KEY,
  descricao        varchar(60) NOT NULL
);
-- Stock rows: where a material is kept, with its limits there.
CREATE TABLE velta_mat.estoque (
  id_estoque               numeric PRIMARY KEY,
  codigo_material          numeric NOT NULL REFERENCES velta_mat.material,
  codigo_almoxarifado      numeric NOT NULL REFERENCES velta_mat.almoxarifado,
  id_endereco_almoxarifado numeric REFERENCES velta_mat.endereco_almoxarifado,
  id_identificacao         numeric REFERENCES velta_mat.identificacao,
  estoque_minimo           numeric,
  estoque_maximo           numeric,
  ativo                    numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
CREATE INDEX estoque_material ON velta_mat.estoque (codigo_material, codigo_almoxarifado);

---------------------------------------------------------------------------
-- Suppliers.
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_fornecedor START 1000;
CREATE TABLE velta_mat.fornecedor (
  codigo_fornecedor   numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_fornecedor'),
  id_entidade         numeric NOT NULL REFERENCES velta_ven.entidade,
  razao_social        varchar(100) NOT NULL,
  nome_fantasia       varchar(60),
  tipo_pessoa         char(1) NOT NULL DEFAULT 'J' CHECK (tipo_pessoa IN ('J', 'F')),
  cgc                 varchar(18),
  inscricao_estadual  varchar(20),
  endereco            varchar(100),
  numero              varchar(10),
  bairro              varchar(60),
  cidade              varchar(60),
  uf                  char(2),
  cep                 varchar(9),
  codigo_cidade       numeric REFERENCES velta_fin.cidade,
  fone                varchar(20),
  fax                 varchar(20),
  e_mail              varchar(150),
  nome_vendedor       varchar(60),
  -- A active, I inactive, B blocked.
  situacao            char(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'I', 'B')),
  -- F: the supplier receives invitations on paper.
  forma_envio_cotacao char(1) CHECK (forma_envio_cotacao IN ('F', 'E', 'W'))
);
CREATE INDEX fornecedor_entidade ON velta_mat.fornecedor (id_entidade);

-- Suppliers registered for a material (with the name they give it) or for a family and group.
CREATE TABLE velta_mat.material_fornecedor (
  codigo_material          numeric NOT NULL REFERENCES velta_mat.material ON DELETE CASCADE,
  codigo_fornecedor        numeric NOT NULL REFERENCES velta_mat.fornecedor ON DELETE CASCADE,
  nome_material_fornecedor varchar(400),
  PRIMARY KEY (codigo_material, codigo_fornecedor)
);
CREATE TABLE velta_mat.grupo_fornecedor (
  codigo_familia    numeric NOT NULL,
  codigo_grupo      numeric NOT NULL,
  codigo_fornecedor numeric NOT NULL REFERENCES velta_mat.fornecedor ON DELETE CASCADE,
  PRIMARY KEY (codigo_familia, codigo_grupo, codigo_fornecedor),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo
);

-- A supplier's registered ways of being paid.
CREATE TABLE velta_fin.dados_forma_pagamento (
  codigo_fornecedor   numeric NOT NULL REFERENCES velta_mat.fornecedor ON DELETE CASCADE,
  sequencial          numeric NOT NULL,
  forma_pagamento     varchar(40) NOT NULL,
  -- B boleto (needs no bank data), T transfer, P PIX.
  forma_lancamento    char(1) NOT NULL CHECK (forma_lancamento IN ('B', 'T', 'P')),
  codigo_banco        varchar(5),
  agencia             varchar(10),
  digito_agencia      varchar(2),
  conta               varchar(20),
  digito_conta        varchar(2),
  -- 1 checking, 2 savings, 3 payment account (PIX).
  tipo_conta          numeric(1) CHECK (tipo_conta IN (1, 2, 3)),
  tipo_chave          varchar(2) CHECK (tipo_chave IN ('01', '02', '03', '04', '05')),
  chave_pix           varchar(100),
  nome_favorecido     varchar(100),
  cpf_cnpj_favorecido varchar(14),
  tipo_pessoa         char(1) CHECK (tipo_pessoa IN ('J', 'F')),
  PRIMARY KEY (codigo_fornecedor, sequencial)
);

---------------------------------------------------------------------------
-- Delivery places.
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_local_entrega START 100;
CREATE TABLE velta_mat.local_entrega (
  sequencial_local_entrega numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_local_entrega'),
  descricao_local          varchar(100) NOT NULL,
  local_default            numeric(1) NOT NULL DEFAULT 0 CHECK (local_default IN (0, 1)),
  endereco                 varchar(100),
  bairro                   varchar(60),
  cep                      varchar(9),
  cgc                      varchar(18),
  inscricao_estadual       varchar(20),
  codigo_cidade            numeric REFERENCES velta_fin.cidade
);
-- The list takes the first default place; allow only one.
CREATE UNIQUE INDEX local_entrega_um_default ON velta_mat.local_entrega (local_default) WHERE local_default = 1;

---------------------------------------------------------------------------
-- Payment forms and purchase payment conditions.
CREATE TABLE velta_mat.forma_pagamento (
  codigo_forma_pagamento numeric PRIMARY KEY,
  descricao              varchar(60) NOT NULL,
  dias                   numeric NOT NULL DEFAULT 0,   -- days after delivery
  data                   numeric(1) NOT NULL DEFAULT 0 CHECK (data IN (0, 1)),
  tipo                   varchar(2)                     -- VI = cash
);
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_condicao_pagamento_compra START 100;
CREATE TABLE velta_mat.condicao_pagamento_compra (
  id_condicao_pagamento_compra numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_condicao_pagamento_compra'),
  descricao                    varchar(100) NOT NULL,
  desconto                     numeric NOT NULL DEFAULT 0,
  codigo_fornecedor            numeric REFERENCES velta_mat.fornecedor   -- empty = global
);
CREATE INDEX condicao_pagamento_fornecedor ON velta_mat.condicao_pagamento_compra (codigo_fornecedor);
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_condicao_pagamento_compra_i START 100;
CREATE TABLE velta_mat.condicao_pagamento_compra_item (
  id_condicao_pagamento_compra_i numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_condicao_pagamento_compra_i'),
  id_condicao_pagamento_compra   numeric NOT NULL
                                   REFERENCES velta_mat.condicao_pagamento_compra ON DELETE CASCADE,
  codigo_forma_pagamento         numeric NOT NULL REFERENCES velta_mat.forma_pagamento,
  percentual_pagamento           numeric NOT NULL DEFAULT 0,
  data                           timestamp(0),
  gerar_adiantamento             numeric(1) DEFAULT 0 CHECK (gerar_adiantamento IN (0, 1))
);
CREATE INDEX condicao_pagamento_item_cond ON velta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra);

---------------------------------------------------------------------------
-- Purchasing parameters of a company.
CREATE TABLE velta_mat.parametro_materiais (
  id_parametro_materiais         numeric PRIMARY KEY,
  codigo_empresa                 numeric NOT NULL UNIQUE REFERENCES velta_fis.empresa,
  permite_varios_vencedores      numeric(1) DEFAULT 0,
  utiliza_processo_web           numeric(1) DEFAULT 0,
  url_processo_web               varchar(400),
  url_criptografia_cotacao       varchar(400),
  link_cotacao_web               varchar(400),
  utiliza_normativa_brc          numeric(1) DEFAULT 0,
  metodo_calc_prazo_entrega_oc   char(1),
  tipo_tolerancia_prazo_pagto    char(1),
  valor_tolerancia_prazo_pagto   numeric,
  ativa_validacao_pagamento_oc   numeric(1),
  ativar_alcadas_compras         numeric(1),
  aprovar_oc_alcada              numeric(1),
  utiliza_alcada_minimo          numeric(1),
  id_auto_texto_cotacao          numeric REFERENCES velta.auto_texto,
  id_auto_texto_processo_web     numeric REFERENCES velta.auto_texto,
  id_auto_texto_ordem_compra     numeric REFERENCES velta.auto_texto,
  formato_assunto_mail           varchar(200),
  formato_mensagem_mail          text,
  formato_assunto_web            varchar(200),
  formato_mensagem_web           text,
  assunto_mail_ordem_compra      varchar(200),
  mensagem_mail_ordem_compra     text,
  imprime_prazo_pgto_oc          char(1),
  tamanho_maximo_anexo           numeric
);
-- Minimum number of participants per band of the highest offer.
CREATE TABLE velta_mat.parametro_cotacao_participante (
  id_param_cotacao_participante numeric PRIMARY KEY,
  id_parametro_materiais        numeric NOT NULL REFERENCES velta_mat.parametro_materiais ON DELETE CASCADE,
  valor_inicial                 numeric NOT NULL,
  valor_final                   numeric NOT NULL,
  quantidade_participante       numeric NOT NULL,
  CHECK (valor_inicial <= valor_final)
);

---------------------------------------------------------------------------
-- Supplier contracts.
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_contrato_fornecedor START 100;
CREATE TABLE velta_mat.contrato_fornecedor (
  id_contrato_fornecedor       numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_contrato_fornecedor'),
  codigo_fornecedor            numeric NOT NULL REFERENCES velta_mat.fornecedor,
  codigo_empresa               numeric NOT NULL REFERENCES velta_fis.empresa,
  data_inicial                 timestamp(0),
  data_validade                timestamp(0) NOT NULL,
  situacao                     char(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'I')),
  data_baixa                   timestamp(0),
  tipo_frete                   char(1) NOT NULL DEFAULT 'C' CHECK (tipo_frete IN ('C', 'F', 'R')),
  prazo_entrega                numeric NOT NULL DEFAULT 0,
  id_condicao_pagamento_compra numeric REFERENCES velta_mat.condicao_pagamento_compra,
  sequencial_local_entrega     numeric REFERENCES velta_mat.local_entrega
);
CREATE INDEX contrato_fornecedor_emp ON velta_mat.contrato_fornecedor (codigo_empresa, codigo_fornecedor);
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_contrato_fornecedor_item START 100;
CREATE TABLE velta_mat.contrato_fornecedor_item (
  id_contrato_fornecedor_item numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_contrato_fornecedor_item'),
  id_contrato_fornecedor      numeric NOT NULL REFERENCES velta_mat.contrato_fornecedor ON DELETE CASCADE,
  codigo_material             numeric NOT NULL REFERENCES velta_mat.material,
  valor_unitario              numeric NOT NULL DEFAULT 0,
  valor_imposto               numeric NOT NULL DEFAULT 0
);
CREATE INDEX contrato_item_material ON velta_mat.contrato_fornecedor_item (codigo_material);
CREATE INDEX contrato_item_contrato ON velta_mat.contrato_fornecedor_item (id_contrato_fornecedor);

---------------------------------------------------------------------------
-- BRC food-safety homologations of suppliers.
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_brc_homolog_fornecedor START 100;
CREATE TABLE velta_mat.brc_homolog_fornecedor (
  id_homolog_fornecedor numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_brc_homolog_fornecedor'),
  codigo_fornecedor     numeric NOT NULL REFERENCES velta_mat.fornecedor,
  data_inicial          timestamp(0) NOT NULL,
  data_final            timestamp(0) NOT NULL,
  -- A approved, S suspended, C cancelled; an approved one past its end has expired.
  situacao              char(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'S', 'C'))
);
CREATE INDEX brc_homolog_fornecedor_forn ON velta_mat.brc_homolog_fornecedor (codigo_fornecedor, data_final);
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_brc_homolog_fornec_material START 100;
CREATE TABLE velta_mat.brc_homolog_fornec_material (
  id_homolog_fornec_material numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_brc_homolog_fornec_material'),
  id_homolog_fornecedor      numeric NOT NULL REFERENCES velta_mat.brc_homolog_fornecedor ON DELETE CASCADE,
  id_tipo_material_brc       numeric NOT NULL REFERENCES velta_mat.brc_tipo_material,
  UNIQUE (id_homolog_fornecedor, id_tipo_material_brc)
);

---------------------------------------------------------------------------
-- Incoming invoices (last purchases).
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_nota_entrada START 1000;
CREATE TABLE velta_mat.nota_entrada (
  sequencial_nota_entrada numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_nota_entrada'),
  codigo_empresa          numeric NOT NULL REFERENCES velta_fis.empresa,
  codigo_fornecedor       numeric NOT NULL REFERENCES velta_mat.fornecedor,
  nota_entrada            numeric NOT NULL,       -- the invoice's number
  data_emissao            timestamp(0) NOT NULL,
  data_entrada            timestamp(0) NOT NULL
);
CREATE INDEX nota_entrada_data ON velta_mat.nota_entrada (data_entrada);
CREATE SEQUENCE IF NOT EXISTS velta_mat.sq_item_entrada START 1000;
CREATE TABLE velta_mat.item_entrada (
  sequencial_item_entrada numeric PRIMARY KEY DEFAULT nextval('velta_mat.sq_item_entrada'),
  sequencial_nota_entrada numeric NOT NULL REFERENCES velta_mat.nota_entrada ON DELETE CASCADE,
  codigo_material         numeric NOT NULL REFERENCES velta_mat.material,
  quantidade              numeric NOT NULL,
  quantidade_conversao    numeric NOT NULL,      -- in the material's unit
  codigo_unidade_medida   varchar(6) REFERENCES velta_mat.unidade_medida,
  valor_unitario          numeric NOT NULL,
  valor_total             numeric NOT NULL
);
CREATE INDEX item_entrada_material ON velta_mat.item_entrada (codigo_material);
CREATE INDEX item_entrada_nota ON velta_mat.item_entrada (sequencial_nota_entrada);

-- Outgoing invoices of returned goods, which give suppliers' credits.
CREATE TABLE velta_mat.nota_saida (
  sequencial_nota_saida numeric PRIMARY KEY,
  codigo_empresa        numeric NOT NULL REFERENCES velta_fis.empresa,
  codigo_indice         numeric NOT NULL REFERENCES velta_fin.indice,
  numero_nota_saida     numeric NOT NULL,
  data_emissao          timestamp(0) NOT NULL
);
CREATE TABLE velta_mat.nota_devolucao (
  id_nota_devolucao     numeric PRIMARY KEY,
  sequencial_nota_saida numeric NOT NULL REFERENCES velta_mat.nota_saida,
  numero_nota_saida     numeric NOT NULL,
  codigo_fornecedor     numeric NOT NULL REFERENCES velta_mat.fornecedor
);

---------------------------------------------------------------------------
-- Supplier credits and the title payments identified against them.
CREATE TABLE velta_fin.tipo_baixa (
  codigo_tipo_baixa numeric PRIMARY KEY,
  descricao         varchar(60) NOT NULL
);
CREATE TABLE velta_fin.especie_titulo (
  sequencial_especie_titulo numeric PRIMARY KEY,
  codigo_especie            varchar(5) NOT NULL
);
CREATE TABLE velta_fin.titulo_pagar (
  sequencial_titulo_pagar   numeric PRIMARY KEY,
  codigo_fornecedor         numeric REFERENCES velta_mat.fornecedor,
  numero_titulo             varchar(20) NOT NULL,
  valor                     numeric NOT NULL,
  data_vencimento           timestamp(0) NOT NULL,
  sequencial_especie_titulo numeric REFERENCES velta_fin.especie_titulo
);
CREATE TABLE velta_fin.pagamento_fatura (
  id_pagamento_fatura     numeric PRIMARY KEY,
  sequencial_titulo_pagar numeric NOT NULL REFERENCES velta_fin.titulo_pagar,
  codigo_tipo_baixa       numeric REFERENCES velta_fin.tipo_baixa,
  data                    timestamp(0) NOT NULL,
  valor_bruto             numeric NOT NULL DEFAULT 0,
  valor_liquido           numeric NOT NULL DEFAULT 0,
  acrescimo1              numeric NOT NULL DEFAULT 0,
  acrescimo2              numeric NOT NULL DEFAULT 0,
  desconto1               numeric NOT NULL DEFAULT 0,
  desconto2               numeric NOT NULL DEFAULT 0,
  conta_acrescimo1        numeric REFERENCES velta_fis.conta_contabil,
  conta_acrescimo2        numeric REFERENCES velta_fis.conta_contabil,
  conta_desconto1         numeric REFERENCES velta_fis.conta_contabil,
  conta_desconto2         numeric REFERENCES velta_fis.conta_contabil
);
CREATE SEQUENCE IF NOT EXISTS velta_fin.sq_credito_pagar START 100;
CREATE TABLE velta_fin.credito_pagar (
  id_credito_pagar      numeric PRIMARY KEY DEFAULT nextval('velta_fin.sq_credito_pagar'),
  codigo_fornecedor     numeric NOT NULL REFERENCES velta_mat.fornecedor,
  data                  timestamp(0) NOT NULL,
  valor                 numeric NOT NULL,
  codigo_tipo_baixa     numeric NOT NULL REFERENCES velta_fin.tipo_baixa,
  id_nota_devolucao     numeric NOT NULL REFERENCES velta_mat.nota_devolucao,
  data_identificacao    timestamp(0),
  usuario_identificacao varchar(30)
);
CREATE INDEX credito_pagar_fornecedor ON velta_fin.credito_pagar (codigo_fornecedor);
CREATE TABLE velta_fin.credito_pagar_identificado (
  id_credito_pagar_identificado numeric PRIMARY KEY,
  id_credito_pagar              numeric NOT NULL REFERENCES velta_fin.credito_pagar ON DELETE CASCADE,
  id_pagamento_fatura           numeric NOT NULL REFERENCES velta_fin.pagamento_fatura
);
CREATE INDEX credito_identificado_credito ON velta_fin.credito_pagar_identificado (id_credito_pagar);

---------------------------------------------------------------------------
-- Cost objects, commitments and approval-authority rules.
CREATE TABLE velta_ger.objeto_custo (
  codigo_objeto_custo numeric PRIMARY KEY,
  descricao           varchar(100) NOT NULL,
  codigo_empresa      numeric REFERENCES velta_fis.empresa
);
CREATE TABLE velta_ger.grupo_empenho (
  codigo_grupo_empenho numeric PRIMARY KEY,
  descricao            varchar(100) NOT NULL
);
CREATE TABLE velta_ger.empenho (
  codigo_empenho       numeric PRIMARY KEY,
  descricao            varchar(100) NOT NULL,
  codigo_grupo_empenho numeric REFERENCES velta_ger.grupo_empenho
);
CREATE TABLE velta_ger.alcada_wf (
  id_alcada_wf   numeric PRIMARY KEY,
  codigo_empresa numeric NOT NULL REFERENCES velta_fis.empresa,
  descricao      varchar(100)
);
CREATE TABLE velta_ger.alcada_wf_grupo (
  id_alcada_wf_grupo numeric PRIMARY KEY,
  id_alcada_wf       numeric NOT NULL REFERENCES velta_ger.alcada_wf ON DELETE CASCADE,
  codigo_familia     numeric NOT NULL,
  codigo_grupo       numeric NOT NULL,
  alcada_valor       numeric(1) NOT NULL DEFAULT 0 CHECK (alcada_valor IN (0, 1)),
  nivel_1            numeric, nivel_2 numeric, nivel_3 numeric, nivel_4 numeric,
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo
);
CREATE TABLE velta_ger.alcada_wf_grupo_valor (
  id_alcada_wf_grupo_valor numeric PRIMARY KEY,
  id_alcada_wf_grupo       numeric NOT NULL REFERENCES velta_ger.alcada_wf_grupo ON DELETE CASCADE,
  alcada_valor             numeric NOT NULL,   -- upper limit of the band
  nivel_1                  numeric, nivel_2 numeric, nivel_3 numeric, nivel_4 numeric
);
CREATE TABLE velta_ger.alcada_wf_custo (
  id_alcada_wf_custo  numeric PRIMARY KEY,
  id_alcada_wf        numeric NOT NULL REFERENCES velta_ger.alcada_wf ON DELETE CASCADE,
  codigo_objeto_custo numeric NOT NULL REFERENCES velta_ger.objeto_custo,
  alcada_valor        numeric(1) NOT NULL DEFAULT 0 CHECK (alcada_valor IN (0, 1)),
  nivel_1             numeric, nivel_2 numeric, nivel_3 numeric, nivel_4 numeric
);
CREATE TABLE velta_ger.alcada_wf_custo_valor (
  id_alcada_wf_custo_valor numeric PRIMARY KEY,
  id_alcada_wf_custo       numeric NOT NULL REFERENCES velta_ger.alcada_wf_custo ON DELETE CASCADE,
  alcada_valor             numeric NOT NULL,
  nivel_1                  numeric, nivel_2 numeric, nivel_3 numeric, nivel_4 numeric
);

-- Purchase conditions printed on orders, general or for special families and groups.
CREATE TABLE velta_mat.condicoes_compra (
  codigo_condicao_compra numeric PRIMARY KEY,
  codigo_empresa         numeric NOT NULL REFERENCES velta_fis.empresa,
  descricao              varchar(1000) NOT NULL
);
CREATE TABLE velta_mat.alcada (
  id_alcada      numeric PRIMARY KEY,
  codigo_empresa numeric NOT NULL REFERENCES velta_fis.empresa,
  descricao      varchar(100),
  imprime        numeric(1) NOT NULL DEFAULT 0 CHECK (imprime IN (0, 1))
);
CREATE TABLE velta_mat.alcada_especial (
  id_alcada_especial numeric PRIMARY KEY,
  codigo_empresa     numeric NOT NULL REFERENCES velta_fis.empresa,
  codigo_familia     numeric NOT NULL,
  codigo_grupo       numeric NOT NULL,
  imprime_condicoes  numeric(1) NOT NULL DEFAULT 0 CHECK (imprime_condicoes IN (0, 1)),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo
);

-- Maintenance service orders that requests may serve.
CREATE TABLE velta_mat.ordem_servico (
  sequencial_ordem_servico numeric PRIMARY KEY,
  descricao                varchar(200) NOT NULL
);
