-- Demo companies, buyers and their rights. Passwords of the login roles are
-- set by the cluster scripts from a private file, never here.

INSERT INTO velta_fin.pais (codigo_pais, nome) VALUES (1058, 'Brasil');
INSERT INTO velta_fin.cidade (codigo_cidade, nome, uf) VALUES
  (4106902, 'Curitiba', 'PR'), (4205407, 'Florianópolis', 'SC'), (3550308, 'São Paulo', 'SP'),
  (4314902, 'Porto Alegre', 'RS'), (3106200, 'Belo Horizonte', 'MG'), (4113700, 'Londrina', 'PR'),
  (4209102, 'Joinville', 'SC'), (3509502, 'Campinas', 'SP');

INSERT INTO velta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, inscricao_estadual, endereco, bairro, cep, codigo_cidade, telefone, email, logotipo) VALUES
  (1, 'Indústria de Alimentos Serra Verde Ltda', 'Serra Verde', '10438291000158', '901447112', 'Rua Marechal Deodoro, 1200', 'Centro', '80060010', 4106902, '(41) 3121-5510', 'compras@serra.com.br', decode('iVBORw0KGgoAAAANSUhEUgAAAKAAAABACAIAAAAS6ev4AAABnklEQVR42u3cWw7CMAxE0W4RtsYe2GYQQkK8GpI0tsftHeUTgZrzQRwblkJ2nYUtAJgATAAmABOASSDwcr78XtfT92LrMwHfzXp0n68HQBr4Q6tX93UhIQc8URdjLeAWrV5dvptVgE11MQ4GdtDFOAzYTffxemxcgZ11OXa5AofoYuwEHKiLsS9whG4j8OpnHWONA4frNh6qAR4BFtFtMQZ4A7CALsBmwBq6AM8HltL9awxwP7CYLvXSzDJJUJea2B44WhdgS2ABXYDNgDV0AbYBltEF2ABYSbcCvPo+eVYEsJhuZRcA7gfW0wV4HrCkLsDGwMI9JYA3A2foKZFR4CQ9JTIErHQvDdhs4DwdQ9IPTMdwr8CFfvBBgUPr49pj5C+TjIqo6kxWEl2AZwBrz3IAvA1YfpYD4BFgna7D/8cAeAxY4V6ak7DJKVrnXhokW+DC74N3Dxx1twWPH7D/3RY23sDFcV4amBhgn9sPVCKBi/HMJSTxwEb1MRhawGXqZA8SisBv0vxf9I6BB87YbH0+YAIwAZgATAAmAB8jN0/x4wGsUEoHAAAAAElFTkSuQmCC', 'base64')),
  (2, 'Metalúrgica Rio Negro S.A.', 'Rio Negro Metais', '28765143000103', '902447122', 'Av. Santos Dumont, 3455', 'Santo Antônio', '89218105', 4209102, '(42) 3221-5520', 'compras@rio.com.br', decode('iVBORw0KGgoAAAANSUhEUgAAAKAAAABACAIAAAAS6ev4AAABcElEQVR42u3ZCw6CMBBFUdbCel2NG1QTEmMUtZ9pmfe4NyygmUOgheVG1i2MAGACmAAmT+DrujJlW+CH7nYxaEPgpy7GhsBvuhhbAe/qYmwC/EMXY3ngv7oYCwMX6mIsCVyli7EYcIMuxjLAzboYCwB36mKcGjhEF+OkwIG6/cbhi9G64oHnLxTgecBHrRXgGcDHLhfgscAZVgzwKOA8iwY4HjjbuinymJTz3qQY4MzPH+oFzv+OoXZglX0EtQBr7RWpDljvPHBZ5K9pwJJnPoBLgUVnAXDFI1pxEADXbbLkpgBw9THpNCM48YcOdP0/VaLr/7MBXfu/Sei6Ax9lTPOA5xtXZXBMGnOvZ51jbQDHAM8ZZUMAhwGPnmZbAEcCjxtocwAHA4+YKR28ix5qTBmBo4wpL3C/MWUH7jEmDeA2Y1ICrjUmPeByY1IFLjEmbeDfxuQA/M2YfIA/jckN+NWYPIE3Y3IGJoAJYAKY9roDXjddM3hbnlUAAAAASUVORK5CYII=', 'base64')),
  (3, 'Cooperativa Agroindustrial Vale do Ivaí', 'Coop. Vale do Ivaí', '55301827000127', '903447132', 'Rod. PR-445, km 12', 'Zona Rural', '86100000', 4113700, '(43) 3321-5530', 'compras@coop.com.br', decode('iVBORw0KGgoAAAANSUhEUgAAAKAAAABACAIAAAAS6ev4AAAAtUlEQVR42u3awQnAIAxA0QzmcG5uoedeREGbvE8GEN8lgjGUunAFgAVYgAVYgAVYgAG/tZtCBViAAQMGDBgwYMCAAQMGrCLArXaAAQMG/Fn0vj6AAQMGDDgxsAADBgwYMGDAgAEDngXecoyzAxgwYMCAAQMGbIu2RQMGDBgwYMACDNgzKe8jCjBgwJWBL/kXDRgw4D8DCzBgwIABAwYMGDBgwIAFWIBLAwuwAAuwAAuwAANWth7QInUwdm1UGQAAAABJRU5ErkJggg==', 'base64'));

INSERT INTO velta_ven.entidade (id_entidade, razao_social, tipo_pessoa, cnpj_cpf, codigo_cidade, telefone, ativa) VALUES
  (101, 'Marcos Antônio da Silva', 'F', '52998224725', 4106902, '(41) 99881-1214', 1),
  (102, 'Ana Paula Costa', 'F', '16899535009', 4106902, '(41) 99882-1224', 1),
  (103, 'Ricardo Lima Ferreira', 'F', '11144477735', 4106902, '(41) 99883-1234', 1);
INSERT INTO velta_ven.entidade_email (id_entidade, email, padrao) VALUES
  (101, 'msilva@serraverde.com.br', 1),
  (102, 'acosta@serraverde.com.br', 1),
  (103, 'rlima@serraverde.com.br', 1);
INSERT INTO velta_rh.funcionario (codigo_funcionario, id_entidade, nome, username, permite_prorrogar_entr_venc) VALUES
  (1, 101, 'Marcos Antônio da Silva', 'MSILVA', 1),
  (2, 102, 'Ana Paula Costa', 'ACOSTA', 0),
  (3, 103, 'Ricardo Lima Ferreira', 'RLIMA', 0);

DO $$
DECLARE u text;
BEGIN
  FOREACH u IN ARRAY ARRAY['msilva', 'acosta', 'rlima'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
      EXECUTE format('CREATE ROLE %I LOGIN IN ROLE velta_user', u);
    END IF;
  END LOOP;
END $$;

INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES
  ('MSILVA', 1), ('MSILVA', 2), ('MSILVA', 3), ('ACOSTA', 1), ('ACOSTA', 2), ('RLIMA', 1);

-- Ricardo may look but not change.
INSERT INTO velta.permissao_tela (usuario, tela, no_insert, no_update, no_delete) VALUES
  ('RLIMA', 'F_COTACAOCOMPRA', 1, 1, 1),
  ('RLIMA', 'F_COTACAOCOMPRADETALHE', 1, 1, 1),
  ('ACOSTA', 'F_COTACAOCOMPRA', 0, 0, 1);

INSERT INTO velta.config_velta (ativa_log_auditoria, data_solicitacao_compra, utiliza_replicacao_dados,
                                plano_contas_unificado, codigo_pais_empresa, mascara_cnpj)
VALUES (0, 0, 0, 0, 1058, '99.999.999/9999-99');

