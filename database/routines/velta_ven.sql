CREATE OR REPLACE VIEW velta_ven.v_entidade AS
  SELECT id_entidade, coalesce(nome, razao_social) AS nome, coalesce(fantasia, nome_fantasia) AS fantasia,
         tipo_pessoa, cnpj_cpf, fone, fax, e_mail, codigo_cidade, ativa
    FROM velta_ven.entidade;
GRANT SELECT ON velta_ven.v_entidade TO velta_user;
