-- Generator of a demo purchasing world that looks like a real company's:
-- currencies with daily values, units, a material catalogue in families and
-- groups, suppliers with valid tax numbers, contracts, BRC homologations,
-- payment conditions, warehouses with stock and consumption, receipts,
-- credits, requests and batches, message templates, and purchase processes
-- in every situation with participants, prices and orders.
--
--   SELECT velta_demo.gerar(p_processos, p_participantes, p_materiais);
--
-- adds p_processos processes (each with up to p_participantes participants
-- and p_materiais materials) to the master data, which is created on the
-- first call only. Everything is derived from hashes, so a run is
-- reproducible. velta_demo.gerar_processo builds one process of a given size.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS velta_demo;

-- A number in [0, 1) drawn from the key. (Stable like array_to_string, so
-- that the planner inlines it.)
CREATE FUNCTION velta_demo.r(VARIADIC p_chave text[]) RETURNS numeric
  LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT ('x' || substr(md5(array_to_string(p_chave, ':')), 1, 8))::bit(32)::bigint / 4294967296.0
$$;

-- An element of the array drawn from the key.
CREATE FUNCTION velta_demo.sorteia(p_lista text[], VARIADIC p_chave text[]) RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT p_lista[1 + floor(velta_demo.r(VARIADIC p_chave) * cardinality(p_lista))::int]
$$;

-- Check digit of the modulo 11 rule used by CNPJ and CPF.
CREATE FUNCTION velta_demo.dv11(p_digitos text, p_pesos int[]) RETURNS text
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN s % 11 < 2 THEN '0' ELSE (11 - s % 11)::text END
    FROM (SELECT sum(substr(p_digitos, i, 1)::int * p_pesos[i]) AS s
            FROM generate_series(1, length(p_digitos)) i) x
$$;

-- A valid CNPJ (head office, branch 0001) from an 8-digit root.
CREATE FUNCTION velta_demo.cnpj(p_raiz bigint) RETURNS text
  LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  d text := lpad((p_raiz % 100000000)::text, 8, '0') || '0001';
BEGIN
  d := d || velta_demo.dv11(d, '{5,4,3,2,9,8,7,6,5,4,3,2}');
  RETURN d || velta_demo.dv11(d, '{6,5,4,3,2,9,8,7,6,5,4,3,2}');
END $$;

-- A valid CPF from a 9-digit root.
CREATE FUNCTION velta_demo.cpf(p_raiz bigint) RETURNS text
  LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  d text := lpad((p_raiz % 1000000000)::text, 9, '0');
BEGIN
  d := d || velta_demo.dv11(d, '{10,9,8,7,6,5,4,3,2}');
  RETURN d || velta_demo.dv11(d, '{11,10,9,8,7,6,5,4,3,2}');
END $$;

-- Lower-case ASCII words for e-mail addresses.
CREATE FUNCTION velta_demo.slug(p_texto text) RETURNS text
  LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(lower(translate(p_texto, 'ÁÀÂÃÄÉÊÈÍÎÓÔÕÖÚÜÇáàâãäéêèíîóôõöúüç',
                                                  'AAAAAEEEIIOOOOUUCaaaaaeeeiioooouuc')),
                        '[^a-z0-9]+', '', 'g')
$$;

-- The catalogue: per group its unit, purchase unit and factor, BRC type,
-- IPI and ICMS, base products ("NAME|price") and variants ("SUFFIX|factor").
CREATE TABLE velta_demo.catalogo (
  codigo_familia numeric, nome_familia text, codigo_grupo numeric, nome_grupo text,
  unidade text, unidade_compra text, fator numeric, brc numeric, ipi numeric, icms numeric,
  produtos text[], variantes text[]
);
INSERT INTO velta_demo.catalogo VALUES
 (1,'MATÉRIAS-PRIMAS',1,'FARINHAS E CEREAIS','KG','SC',25,1,0,12,
  '{FARINHA DE TRIGO TIPO 1|3.45,FARINHA DE TRIGO INTEGRAL|4.80,FUBÁ MIMOSO|2.60,AMIDO DE MILHO|5.90,AVEIA EM FLOCOS FINOS|8.70,FARINHA DE ARROZ|6.20}',
  '{ESPECIAL|1,PREMIUM|1.15}'),
 (1,'MATÉRIAS-PRIMAS',2,'AÇÚCARES E ADOÇANTES','KG','SC',50,1,0,12,
  '{AÇÚCAR CRISTAL|3.10,AÇÚCAR REFINADO|3.90,AÇÚCAR MASCAVO|7.40,GLUCOSE DE MILHO|6.80,XAROPE DE MALTODEXTRINA|9.10}',
  '{TIPO A|1,TIPO B|0.94}'),
 (1,'MATÉRIAS-PRIMAS',3,'ÓLEOS E GORDURAS','KG','BD',18,1,0,12,
  '{ÓLEO DE SOJA REFINADO|7.90,GORDURA VEGETAL HIDROGENADA|11.40,MARGARINA INDUSTRIAL 80% LIPÍDIOS|12.70,ÓLEO DE PALMA|9.60}',
  '{BALDE 18 KG|1,GRANEL|0.92}'),
 (1,'MATÉRIAS-PRIMAS',4,'LATICÍNIOS E OVOS','KG','CX',20,1,0,12,
  '{LEITE EM PÓ INTEGRAL|28.50,SORO DE LEITE EM PÓ|14.20,OVO INTEGRAL PASTEURIZADO|16.90,MANTEIGA SEM SAL|39.00,QUEIJO MUÇARELA|34.50}',
  '{LINHA PADRÃO|1,LINHA PREMIUM|1.18}'),
 (2,'EMBALAGENS',1,'CAIXAS DE PAPELÃO','UN','FD',25,NULL,5,18,
  '{CAIXA DE PAPELÃO ONDA SIMPLES 30X20X15|2.35,CAIXA DE PAPELÃO ONDA DUPLA 40X30X30|4.90,CAIXA DE PAPELÃO ONDA DUPLA 60X40X40|7.80,CHAPA DE PAPELÃO 100X80|3.10,DIVISÓRIA DE PAPELÃO 12 CÉLULAS|1.45}',
  '{KRAFT|1,BRANCA|1.22}'),
 (2,'EMBALAGENS',2,'FILMES E SACOS PLÁSTICOS','KG','RL',15,2,10,18,
  '{FILME STRETCH 25 MICRAS|14.50,FILME BOPP TRANSPARENTE|21.30,SACO PLÁSTICO PEBD 40X60|12.80,SACO PLÁSTICO PARA VÁCUO 20X30|26.40,FILME PE COEXTRUSADO IMPRESSO|24.70}',
  '{TRANSPARENTE|1,PIGMENTADO|1.09}'),
 (2,'EMBALAGENS',3,'RÓTULOS E ETIQUETAS','MIL','CX',10,NULL,5,18,
  '{ETIQUETA ADESIVA BOPP 100X50|38.00,RÓTULO COUCHÊ 4 CORES 80X120|52.00,ETIQUETA TÉRMICA 100X150|46.00,LACRE DE SEGURANÇA NUMERADO|64.00}',
  '{ROLO 1000|1,ROLO 2000|1.90}'),
 (2,'EMBALAGENS',4,'POTES E TAMPAS','UN','CX',100,2,15,18,
  '{POTE PP 500 ML|0.62,POTE PP 1000 ML|0.88,TAMPA PP 500 ML|0.21,"BALDE PP 3,6 L COM TAMPA|3.40",GARRAFA PET 1 L|0.55}',
  '{TRANSPARENTE|1,BRANCO|1.05}'),
 (3,'MANUTENÇÃO INDUSTRIAL',1,'ROLAMENTOS','UN','CX',10,NULL,5,18,
  '{ROLAMENTO RÍGIDO DE ESFERAS 6204 2RS|18.90,ROLAMENTO RÍGIDO DE ESFERAS 6205 ZZ|21.40,ROLAMENTO RÍGIDO DE ESFERAS 6305 2RS|33.80,ROLAMENTO AUTOCOMPENSADOR 22210|412.00,MANCAL UCP 205|68.50,ROLAMENTO DE ROLOS CÔNICOS 30206|58.20}',
  '{SKF|1.22,NSK|1.10,LINHA NACIONAL|0.86}'),
 (3,'MANUTENÇÃO INDUSTRIAL',2,'CORREIAS E POLIAS','UN','CX',10,NULL,5,18,
  '{CORREIA EM V A-42|24.60,CORREIA EM V B-60|39.90,CORREIA SINCRONIZADORA HTD 8M|118.00,POLIA DE ALUMÍNIO 2 CANAIS A|86.00,CORREIA TRANSPORTADORA PVC 400 MM (METRO)|210.00}',
  '{GATES|1.15,GOODYEAR|1.08,LINHA NACIONAL|0.90}'),
 (3,'MANUTENÇÃO INDUSTRIAL',3,'FIXADORES','PC','CX',100,NULL,10,18,
  '{PARAFUSO SEXTAVADO M8X30|0.95,PARAFUSO ALLEN M6X20|0.48,PORCA SEXTAVADA M10|0.18,ARRUELA LISA 3/8|0.07,BARRA ROSCADA 1/2 (1 M)|14.20,ABRAÇADEIRA ROSCA SEM FIM 1 1/2|2.10}',
  '{ZINCADO|1,INOX 304|2.60}'),
 (3,'MANUTENÇÃO INDUSTRIAL',4,'MATERIAL ELÉTRICO','UN','CX',10,NULL,10,18,
  '{CONTATOR TRIPOLAR 25A 220V|189.00,DISJUNTOR MOTOR 10-16A|264.00,RELÉ TÉRMICO 9-13A|142.00,SENSOR INDUTIVO M18 PNP|118.00,LÂMPADA LED TUBULAR 18W|19.90,"CABO PP 3X2,5 MM (ROLO 100 M)|389.00"}',
  '{WEG|1.12,SCHNEIDER|1.20,SIEMENS|1.18}'),
 (3,'MANUTENÇÃO INDUSTRIAL',5,'PNEUMÁTICA E HIDRÁULICA','UN','CX',10,NULL,10,18,
  '{CILINDRO PNEUMÁTICO ISO 50X100|465.00,VÁLVULA SOLENOIDE 5/2 VIAS 1/4|238.00,CONEXÃO ENGATE RÁPIDO 8 MM|6.80,MANGUEIRA PU 8 MM (METRO)|4.30,UNIDADE DE CONSERVAÇÃO 1/2|312.00}',
  '{FESTO|1.25,PARKER|1.18,MICRO|1.00}'),
 (4,'LIMPEZA E HIGIENE',1,'DETERGENTES E SANITIZANTES','L','GL',5,3,0,18,
  '{DETERGENTE ALCALINO CLORADO|9.80,SANITIZANTE À BASE DE ÁCIDO PERACÉTICO|18.60,DETERGENTE NEUTRO CONCENTRADO|6.40,ÁLCOOL 70% LÍQUIDO|7.90,HIPOCLORITO DE SÓDIO 12%|3.20,DESINCRUSTANTE ÁCIDO|12.30}',
  '{GALÃO 5 L|1,BOMBONA 50 L|0.88}'),
 (4,'LIMPEZA E HIGIENE',2,'DESCARTÁVEIS','PCT','CX',10,NULL,0,18,
  '{TOUCA DESCARTÁVEL TNT (PCT 100)|9.90,LUVA NITRÍLICA DESCARTÁVEL (CX 100)|38.00,PAPEL TOALHA INTERFOLHA (PCT 1000)|14.80,AVENTAL DESCARTÁVEL PEBD (PCT 100)|21.50,MÁSCARA DESCARTÁVEL TRIPLA (PCT 50)|11.90,PROPÉ DESCARTÁVEL TNT (PCT 100)|10.40}',
  '{BRANCO|1,AZUL|1.03}'),
 (4,'LIMPEZA E HIGIENE',3,'UTENSÍLIOS DE LIMPEZA','UN','CX',12,NULL,10,18,
  '{RODO DE PISO 60 CM|24.90,VASSOURA INDUSTRIAL NYLON|29.80,ESCOVA MANUAL SANITÁRIA|12.60,PANO MULTIUSO (ROLO 300)|58.00,BALDE 20 L COM ESPREMEDOR|89.00}',
  '{PADRÃO|1,CÓDIGO DE CORES|1.14}'),
 (5,'EQUIPAMENTOS DE PROTEÇÃO',1,'LUVAS','PR','CX',12,NULL,0,18,
  '{LUVA NITRÍLICA VERDE|7.40,LUVA DE VAQUETA|14.90,LUVA ANTICORTE NÍVEL 5|42.00,LUVA TÉRMICA KEVLAR|96.00,LUVA PVC CANO LONGO|11.30}',
  '{TAMANHO M|1,TAMANHO G|1,TAMANHO GG|1.03}'),
 (5,'EQUIPAMENTOS DE PROTEÇÃO',2,'CALÇADOS DE SEGURANÇA','PR','CX',6,NULL,0,18,
  '{BOTA DE PVC BRANCA CANO MÉDIO|54.00,BOTINA DE SEGURANÇA COM BIQUEIRA|119.00,SAPATO DE SEGURANÇA ANTIDERRAPANTE|134.00}',
  '{Nº 38|1,Nº 40|1,Nº 42|1,Nº 44|1.02}'),
 (5,'EQUIPAMENTOS DE PROTEÇÃO',3,'PROTEÇÃO AUDITIVA E VISUAL','UN','CX',50,NULL,0,18,
  '{PROTETOR AURICULAR PLUG SILICONE|2.90,PROTETOR AURICULAR TIPO CONCHA|48.00,ÓCULOS DE SEGURANÇA INCOLOR|6.80,ÓCULOS AMPLA VISÃO|17.50,PROTETOR FACIAL ACRÍLICO|39.00}',
  '{LINHA PADRÃO|1,LINHA PREMIUM|1.35}'),
 (5,'EQUIPAMENTOS DE PROTEÇÃO',4,'UNIFORMES','UN','PCT',10,NULL,0,18,
  '{JALECO BRIM BRANCO|62.00,CALÇA BRIM BRANCA|58.00,CAMISETA MALHA PV|24.00,JAQUETA TÉRMICA PARA CÂMARA FRIA|289.00}',
  '{TAMANHO P|1,TAMANHO M|1,TAMANHO G|1,TAMANHO GG|1.05}'),
 (6,'ESCRITÓRIO E INFORMÁTICA',1,'PAPELARIA','UN','CX',10,NULL,10,18,
  '{PAPEL SULFITE A4 75 G (RESMA 500)|27.90,CANETA ESFEROGRÁFICA AZUL|1.20,PASTA SUSPENSA KRAFT|2.40,ETIQUETA PIMACO A4 (CX 100 FLS)|69.00,GRAMPEADOR DE MESA 26/6|38.00}',
  '{LINHA PADRÃO|1,LINHA ECOLÓGICA|1.08}'),
 (6,'ESCRITÓRIO E INFORMÁTICA',2,'SUPRIMENTOS DE INFORMÁTICA','UN','CX',10,NULL,15,18,
  '{TONER COMPATÍVEL 85A|69.00,CARTUCHO DE TINTA PRETO|89.00,MOUSE ÓPTICO USB|29.00,TECLADO USB ABNT2|49.00,CABO DE REDE CAT6 (CAIXA 305 M)|689.00,PEN DRIVE 32 GB|34.00}',
  '{LINHA A|1,LINHA B|0.88}'),
 (7,'QUÍMICOS E LUBRIFICANTES',1,'ADITIVOS ALIMENTARES','KG','BD',25,4,5,18,
  '{FERMENTO QUÍMICO EM PÓ|18.40,LECITINA DE SOJA|22.60,PROPIONATO DE CÁLCIO|19.80,ÁCIDO CÍTRICO ANIDRO|12.90,AROMA IDÊNTICO AO NATURAL DE BAUNILHA|84.00,CORANTE CARAMELO IV|16.70}',
  '{EMBALAGEM 25 KG|1,EMBALAGEM 5 KG|1.12}'),
 (7,'QUÍMICOS E LUBRIFICANTES',2,'LUBRIFICANTES','L','TB',200,NULL,10,18,
  '{ÓLEO LUBRIFICANTE GRAU ALIMENTÍCIO H1 ISO 68|42.00,GRAXA GRAU ALIMENTÍCIO H1 NLGI 2|58.00,ÓLEO HIDRÁULICO ISO 68|16.90,ÓLEO PARA ENGRENAGENS ISO 220|22.40,DESENGRIPANTE SPRAY 300 ML|24.00}',
  '{MOBIL|1.12,SHELL|1.08,LUBRAX|1.00}'),
 (7,'QUÍMICOS E LUBRIFICANTES',3,'PRODUTOS PARA CALDEIRA','KG','BB',50,NULL,5,18,
  '{SEQUESTRANTE DE OXIGÊNIO|21.00,ANTI-INCRUSTANTE PARA CALDEIRA|26.50,ALCALINIZANTE PARA CALDEIRA|11.80,SAL REFINADO PARA ABRANDADOR|1.30}',
  '{BOMBONA 50 KG|1,CONTÊINER IBC 1000 KG|0.85}'),
 (8,'COMBUSTÍVEIS E GASES',1,'COMBUSTÍVEIS','L','TB',200,NULL,0,25,
  '{ÓLEO DIESEL S10|6.09,GASOLINA COMUM|5.89,ETANOL HIDRATADO|3.99,ARLA 32|3.10}',
  '{A GRANEL|1,TAMBOR 200 L|1.04}'),
 (8,'COMBUSTÍVEIS E GASES',2,'GASES INDUSTRIAIS','UN','CX',1,NULL,0,18,
  '{GÁS GLP P45|389.00,NITROGÊNIO ALIMENTÍCIO 10 M3|98.00,CO2 ALIMENTÍCIO 25 KG|160.00,OXIGÊNIO INDUSTRIAL 10 M3|112.00,ACETILENO 9 KG|702.00}',
  '{CILINDRO PRÓPRIO|1,CILINDRO EM COMODATO|1.12}');

-- Reference prices of the catalogue's materials.
CREATE TABLE velta_demo.preco_material (
  codigo_material numeric PRIMARY KEY,
  preco           numeric NOT NULL
);

---------------------------------------------------------------------------
-- Master data, created once.
CREATE FUNCTION velta_demo.gerar_cadastros() RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_nomes     text[] := '{ADRIANA,BRUNO,CARLA,DANIEL,EDUARDO,FERNANDA,GABRIEL,HELENA,IGOR,JULIANA,LUCAS,MARIANA,'
                         'NATÁLIA,OTÁVIO,PATRÍCIA,RAFAEL,SIMONE,TIAGO,VANESSA,WAGNER}';
  v_sobrenomes text[] := '{ALMEIDA,BATISTA,CARVALHO,DIAS,FERREIRA,GOMES,LIMA,MARTINS,NASCIMENTO,OLIVEIRA,PEREIRA,'
                         'RIBEIRO,ROCHA,SANTOS,SOUZA,TEIXEIRA,VIEIRA,ZANETTI,KOWALSKI,MORETTI}';
  v_ruas      text[] := '{RUA XV DE NOVEMBRO,AV. BRASIL,RUA DAS INDÚSTRIAS,AV. DAS TORRES,RUA JOÃO NEGRÃO,'
                         'RODOVIA BR-277,RUA DOS PINHEIROS,AV. PRESIDENTE KENNEDY,RUA CARLOS GOMES,AV. COLOMBO}';
  v_bairros   text[] := '{CENTRO,DISTRITO INDUSTRIAL,CIDADE INDUSTRIAL,BOQUEIRÃO,PORTÃO,JARDIM AMÉRICA,VILA NOVA,'
                         'ZONA INDUSTRIAL NORTE}';
  v_prefixos  text[] := '{DISTRIBUIDORA,COMERCIAL,INDÚSTRIA,ATACADISTA,SUPRIMENTOS,EMBALAGENS,TECNOLOGIA INDUSTRIAL,'
                         'IMPORTADORA}';
  v_nucleos   text[] := '{PARANAENSE,SUL BRASIL,IRMÃOS BORTOLINI,VALE VERDE,SANTA CLARA,NOVA ERA,TRÊS FRONTEIRAS,'
                         'BOM JESUS,MONTE ALEGRE,RIO BRANCO,SÃO JORGE,ALTO DO IGUAÇU,CAMPOS GERAIS,LITORAL,PIONEIRA,'
                         'GUARANY,MERIDIONAL,ESTRELA DO SUL,HORIZONTE,ARAUCÁRIA,PORTO SEGURO}';
  v_sufixos   text[] := '{LTDA,S.A.,LTDA EPP,COMÉRCIO E REPRESENTAÇÕES LTDA}';
  v_i         int;
BEGIN
  IF EXISTS (SELECT 1 FROM velta_demo.preco_material) THEN
    RETURN;
  END IF;

  -- Companies and entities under the names the purchasing screens read.
  UPDATE velta_fis.empresa e
     SET endereco = btrim(split_part(e.endereco, ',', 1)),
         numero = nullif(btrim(split_part(e.endereco, ',', 2)), ''),
         cgc = velta.formata_cnpj(e.cnpj), fone = e.telefone, fax = e.telefone,
         e_mail = e.email, e_mail_comprador = e.email, cidade = c.nome, uf = c.uf,
         smtp = 'smtp.' || split_part(e.email, '@', 2), porta = 587, pop3 = 'pop.' || split_part(e.email, '@', 2),
         porta_pop3 = 995, possui_conexao_segura_ssl = 1, utiliza_autenticacao_servidor = 1
    FROM velta_fin.cidade c
   WHERE c.codigo_cidade = e.codigo_cidade AND e.cgc IS NULL;

  UPDATE velta_ven.entidade en
     SET nome = coalesce(en.nome, en.razao_social), fantasia = coalesce(en.fantasia, en.nome_fantasia),
         fone = coalesce(en.fone, en.telefone),
         e_mail = coalesce(en.e_mail, (SELECT min(m.email) FROM velta_ven.entidade_email m
                                        WHERE m.id_entidade = en.id_entidade AND m.padrao = 1));

  INSERT INTO velta_ven.tipo_entidade VALUES
    (1, 'CLIENTE'), (2, 'REPRESENTANTE'), (3, 'FORNECEDOR'), (4, 'TRANSPORTADORA'), (7, 'FUNCIONÁRIO')
  ON CONFLICT DO NOTHING;

  -- Requesters: employees without a login.
  FOR v_i IN 1..16 LOOP
    WITH e AS (
      INSERT INTO velta_ven.entidade (id_entidade, razao_social, nome, tipo_pessoa, cnpj_cpf, codigo_cidade,
                                      telefone, fone, ativa)
      SELECT nextval('velta_ven.sq_entidade'), n, n, 'F', velta_demo.cpf(310000000 + v_i * 7919),
             (SELECT codigo_cidade FROM velta_fin.cidade ORDER BY codigo_cidade LIMIT 1),
             '(41) 3' || lpad((2100 + v_i * 37)::text, 3, '0') || '-' || lpad((v_i * 113 % 10000)::text, 4, '0'),
             '(41) 3' || lpad((2100 + v_i * 37)::text, 3, '0') || '-' || lpad((v_i * 113 % 10000)::text, 4, '0'), 1
        FROM (SELECT v_nomes[1 + (v_i * 3) % 20] || ' ' || v_sobrenomes[1 + (v_i * 7) % 20] || ' '
                     || v_sobrenomes[1 + (v_i * 11 + 5) % 20] AS n) x
      RETURNING id_entidade, razao_social
    )
    INSERT INTO velta_rh.funcionario (codigo_funcionario, id_entidade, nome)
    SELECT 100 + v_i, id_entidade, razao_social FROM e;
  END LOOP;

  -- Suppliers: companies with a CNPJ, a few self-employed people with a CPF.
  FOR v_i IN 1..84 LOOP
    DECLARE
      v_pessoa text := CASE WHEN v_i > 80 THEN 'F' ELSE 'J' END;
      v_razao  text;
      v_fant   text;
      v_doc    text;
      v_cid    record;
      v_ent    numeric;
      v_slug   text;
      v_fone   text;
    BEGIN
      IF v_pessoa = 'J' THEN
        v_razao := v_prefixos[1 + v_i % 8] || ' ' || v_nucleos[1 + v_i % 21] || ' ' || v_sufixos[1 + v_i % 4];
        v_fant := CASE WHEN v_i % 3 = 0 THEN NULL
                       ELSE initcap(v_nucleos[1 + v_i % 21]) || ' ' || initcap(split_part(v_prefixos[1 + v_i % 8], ' ', 1)) END;
        v_doc := velta_demo.cnpj(10000000 + v_i * 104729);
        v_slug := velta_demo.slug(v_nucleos[1 + v_i % 21]) || velta_demo.slug(split_part(v_prefixos[1 + v_i % 8], ' ', 1));
      ELSE
        v_razao := v_nomes[1 + v_i % 20] || ' ' || v_sobrenomes[1 + (v_i * 3) % 20] || ' - MANUTENÇÃO';
        v_doc := velta_demo.cpf(200000000 + v_i * 15485863);
        v_slug := velta_demo.slug(v_nomes[1 + v_i % 20] || v_sobrenomes[1 + (v_i * 3) % 20]);
      END IF;
      SELECT * INTO v_cid FROM velta_fin.cidade ORDER BY codigo_cidade OFFSET (v_i * 5) % 8 LIMIT 1;
      v_fone := '(' || CASE v_cid.uf WHEN 'PR' THEN '41' WHEN 'SC' THEN '47' WHEN 'SP' THEN '11' WHEN 'RS' THEN '51'
                                     ELSE '31' END || ') ' || (3000 + v_i * 71 % 6000) || '-' || lpad((v_i * 389 % 10000)::text, 4, '0');
      INSERT INTO velta_ven.entidade (id_entidade, razao_social, nome_fantasia, nome, fantasia, tipo_pessoa, cnpj_cpf,
                                      endereco, numero, bairro, cep, codigo_cidade, telefone, fone, fax, e_mail, ativa)
      VALUES (nextval('velta_ven.sq_entidade'), v_razao, v_fant, v_razao, v_fant, v_pessoa, v_doc,
              velta_demo.sorteia(v_ruas, 'rua', v_i::text), (100 + v_i * 37 % 3900)::text,
              velta_demo.sorteia(v_bairros, 'bairro', v_i::text),
              lpad((80000000 + v_i * 12345 % 9999999)::text, 8, '0'), v_cid.codigo_cidade, v_fone, v_fone, v_fone,
              'vendas@' || v_slug || '.com.br',
              -- two suppliers' entities were inactivated
              CASE WHEN v_i IN (29, 58) THEN 0 ELSE 1 END)
      RETURNING id_entidade INTO v_ent;
      INSERT INTO velta_ven.entidade_email (id_entidade, email, padrao, tipo_mail) VALUES
        (v_ent, 'vendas@' || v_slug || '.com.br', 1, 'CP'),
        (v_ent, 'financeiro@' || v_slug || '.com.br', 0, 'FI');
      INSERT INTO velta_ven.relacionamento_entidade VALUES (v_ent, 3);
      INSERT INTO velta_mat.fornecedor (id_entidade, razao_social, nome_fantasia, tipo_pessoa, cgc, inscricao_estadual,
                                        endereco, numero, bairro, cidade, uf, cep, codigo_cidade, fone, fax, e_mail,
                                        nome_vendedor, situacao, forma_envio_cotacao)
      SELECT v_ent, v_razao, v_fant, v_pessoa,
             CASE WHEN v_pessoa = 'J' THEN velta.formata_cnpj(v_doc) ELSE velta.formata_cpf(v_doc) END,
             CASE WHEN v_pessoa = 'J' THEN (9000000000 + v_i * 7777777 % 999999999)::text END,
             en.endereco, en.numero, en.bairro, v_cid.nome, v_cid.uf,
             substr(en.cep, 1, 5) || '-' || substr(en.cep, 6, 3), v_cid.codigo_cidade, v_fone, v_fone,
             'vendas@' || v_slug || '.com.br',
             v_nomes[1 + (v_i * 7) % 20] || ' ' || v_sobrenomes[1 + (v_i * 13) % 20],
             CASE WHEN v_i IN (17, 44) THEN 'B' WHEN v_i = 71 THEN 'I' ELSE 'A' END,
             CASE WHEN v_i % 9 = 0 THEN 'F' END
        FROM velta_ven.entidade en WHERE en.id_entidade = v_ent;
    END;
  END LOOP;

  -- Currencies with a daily value over the last 400 days.
  INSERT INTO velta_fin.indice (codigo_indice, descricao, cifra, nacional) VALUES
    (1, 'REAL', 'R$', 1), (2, 'DOLAR', 'US$', 0), (3, 'EURO', '€', 0), (4, 'GUARANI', 'G$', 0)
  ON CONFLICT DO NOTHING;
  INSERT INTO velta_fin.cotacao_indice (codigo_indice, data, valor)
  SELECT i.codigo_indice, current_date - d,
         round((i.base * (1 + 0.04 * sin(d / 23.0 + i.codigo_indice) + 0.015 * sin(d / 3.7)))::numeric, CASE WHEN i.base < 1 THEN 6 ELSE 4 END)
    FROM (VALUES (2, 5.42), (3, 5.91), (4, 0.00072)) AS i(codigo_indice, base)
   CROSS JOIN generate_series(-30, 400) d;

  INSERT INTO velta_fin.feriado (data, descricao)
  SELECT make_date(y, m, d), n
    FROM generate_series(extract(year FROM current_date)::int - 1, extract(year FROM current_date)::int + 1) y
   CROSS JOIN (VALUES (1, 1, 'CONFRATERNIZAÇÃO UNIVERSAL'), (4, 21, 'TIRADENTES'), (5, 1, 'DIA DO TRABALHO'),
                      (9, 7, 'INDEPENDÊNCIA DO BRASIL'), (10, 12, 'NOSSA SENHORA APARECIDA'), (11, 2, 'FINADOS'),
                      (11, 15, 'PROCLAMAÇÃO DA REPÚBLICA'), (12, 25, 'NATAL')) AS f(m, d, n)
  ON CONFLICT DO NOTHING;

  -- Units, accounts, families, groups, BRC types.
  INSERT INTO velta_mat.unidade_medida VALUES
    ('UN', 'UNIDADE'), ('KG', 'QUILOGRAMA'), ('L', 'LITRO'), ('PC', 'PEÇA'), ('PR', 'PAR'), ('PCT', 'PACOTE'),
    ('MIL', 'MILHEIRO'), ('CX', 'CAIXA'), ('SC', 'SACO'), ('BD', 'BALDE'), ('FD', 'FARDO'), ('RL', 'ROLO'),
    ('GL', 'GALÃO'), ('TB', 'TAMBOR'), ('BB', 'BOMBONA'), ('M', 'METRO'), ('M3', 'METRO CÚBICO')
  ON CONFLICT DO NOTHING;
  INSERT INTO velta_fis.conta_contabil VALUES
    (1, '1.1.04.01', 'ESTOQUE DE MATÉRIAS-PRIMAS'), (2, '1.1.04.02', 'ESTOQUE DE EMBALAGENS'),
    (3, '1.1.04.03', 'ESTOQUE DE MATERIAIS DE MANUTENÇÃO'), (4, '1.1.04.04', 'ESTOQUE DE MATERIAIS DE CONSUMO'),
    (5, '3.2.01.07', 'DESCONTOS OBTIDOS'), (6, '3.2.02.03', 'JUROS PASSIVOS');
  INSERT INTO velta_mat.familia SELECT DISTINCT codigo_familia, nome_familia FROM velta_demo.catalogo;
  INSERT INTO velta_mat.grupo
  SELECT codigo_familia, codigo_grupo, nome_grupo, CASE codigo_familia WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 3 ELSE 4 END
    FROM velta_demo.catalogo;
  INSERT INTO velta_mat.grupo_conta_contabil
  SELECT row_number() OVER (), NULL, codigo_familia, codigo_grupo, CASE codigo_familia WHEN 1 THEN 1 WHEN 2 THEN 2 ELSE 4 END
    FROM velta_demo.catalogo;
  INSERT INTO velta_mat.brc_tipo_material VALUES
    (1, 'INGREDIENTES'), (2, 'EMBALAGEM PRIMÁRIA'), (3, 'PRODUTOS QUÍMICOS DE HIGIENIZAÇÃO'), (4, 'ADITIVOS ALIMENTARES');

  -- Warehouses: a central one and a maintenance one per company.
  INSERT INTO velta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome)
  SELECT e.codigo_empresa * 10 + a.n, e.codigo_empresa, a.nome
    FROM velta_fis.empresa e
   CROSS JOIN (VALUES (1, 'ALMOXARIFADO CENTRAL'), (2, 'ALMOXARIFADO DE MANUTENÇÃO')) AS a(n, nome);
  INSERT INTO velta_mat.endereco_almoxarifado
  SELECT codigo_almoxarifado * 100 + r, codigo_almoxarifado, 'RUA ' || chr(64 + r) || ' - PRATELEIRA ' || r
    FROM velta_mat.almoxarifado CROSS JOIN generate_series(1, 4) r;

  -- Materials: every product of a group in every variant.
  INSERT INTO velta_mat.material (nome, codigo_unidade_medida, codigo_familia, codigo_grupo, id_tipo_material_brc,
                                  codigo_almoxarifado, estoque_minimo, estoque_maximo, lead_time,
                                  icms_entrada, ipi_entrada, icms_saida, ipi_saida)
  SELECT split_part(p.produto, '|', 1) || ' ' || split_part(v.variante, '|', 1), c.unidade, c.codigo_familia,
         c.codigo_grupo, c.brc, CASE WHEN c.codigo_familia = 3 THEN 12 ELSE 11 END,
         10 * (1 + p.n % 5), 100 * (1 + p.n % 5), 3 + (p.n * 7 + v.n) % 20, c.icms, c.ipi, c.icms, c.ipi
    FROM velta_demo.catalogo c
   CROSS JOIN LATERAL unnest(c.produtos) WITH ORDINALITY AS p(produto, n)
   CROSS JOIN LATERAL unnest(c.variantes) WITH ORDINALITY AS v(variante, n)
   ORDER BY c.codigo_familia, c.codigo_grupo, p.n, v.n;
  INSERT INTO velta_demo.preco_material
  SELECT m.codigo_material, round(split_part(p.produto, '|', 2)::numeric * split_part(v.variante, '|', 2)::numeric, 4)
    FROM velta_demo.catalogo c
   CROSS JOIN LATERAL unnest(c.produtos) AS p(produto)
   CROSS JOIN LATERAL unnest(c.variantes) AS v(variante)
    JOIN velta_mat.material m ON m.nome = split_part(p.produto, '|', 1) || ' ' || split_part(v.variante, '|', 1);
  INSERT INTO velta_mat.conversao_unidade
  SELECT m.codigo_material, c.unidade_compra, c.fator
    FROM velta_mat.material m
    JOIN velta_demo.catalogo c ON c.codigo_familia = m.codigo_familia AND c.codigo_grupo = m.codigo_grupo
   WHERE c.unidade_compra <> c.unidade;

  -- Stock: where each material is kept, and six months of receipts and issues.
  INSERT INTO velta_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, id_endereco_almoxarifado,
                                 estoque_minimo, estoque_maximo, ativo)
  SELECT row_number() OVER (ORDER BY e.codigo_empresa, m.codigo_material), m.codigo_material,
         e.codigo_empresa * 10 + CASE WHEN m.codigo_familia = 3 THEN 2 ELSE 1 END,
         (e.codigo_empresa * 10 + CASE WHEN m.codigo_familia = 3 THEN 2 ELSE 1 END) * 100 + 1 + m.codigo_material::int % 4,
         CASE WHEN velta_demo.r('min', m.codigo_material::text, e.codigo_empresa::text) < 0.5 THEN m.estoque_minimo END,
         NULL, CASE WHEN velta_demo.r('ativo', m.codigo_material::text, e.codigo_empresa::text) < 0.95 THEN 1 ELSE 0 END
    FROM velta_mat.material m CROSS JOIN velta_fis.empresa e
   WHERE velta_demo.r('estoque', m.codigo_material::text, e.codigo_empresa::text) < 0.7;
  INSERT INTO velta_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, quantidade_entrada,
                                       quantidade_saida)
  SELECT s.codigo_material, s.codigo_almoxarifado, current_date - (d * 9 + s.codigo_material::int % 7),
         CASE WHEN d % 3 = 0 THEN round((m.estoque_maximo * (0.5 + velta_demo.r('e', s.id_estoque::text, d::text)))::numeric, 0) ELSE 0 END,
         round((m.estoque_minimo * (0.2 + velta_demo.r('s', s.id_estoque::text, d::text)))::numeric, 0)
    FROM velta_mat.estoque s
    JOIN velta_mat.material m ON m.codigo_material = s.codigo_material
   CROSS JOIN generate_series(0, 20) d;

  -- Who supplies what: each supplier serves one to three groups.
  INSERT INTO velta_mat.grupo_fornecedor
  SELECT DISTINCT c.codigo_familia, c.codigo_grupo, f.codigo_fornecedor
    FROM velta_mat.fornecedor f
   CROSS JOIN generate_series(0, 2) k
    JOIN (SELECT codigo_familia, codigo_grupo, row_number() OVER (ORDER BY codigo_familia, codigo_grupo) - 1 AS n
            FROM velta_demo.catalogo) c
      ON c.n = ((f.codigo_fornecedor - 1000) * 5 + k * 11) % 27
   WHERE k = 0 OR velta_demo.r('grupo', f.codigo_fornecedor::text, k::text) < 0.6;
  INSERT INTO velta_mat.material_fornecedor
  SELECT m.codigo_material, gf.codigo_fornecedor,
         CASE WHEN velta_demo.r('nome', m.codigo_material::text, gf.codigo_fornecedor::text) < 0.3
              THEN initcap(m.nome) || ' - CÓD. ' || (10000 + (m.codigo_material * gf.codigo_fornecedor) % 89999) END
    FROM velta_mat.grupo_fornecedor gf
    JOIN velta_mat.material m ON m.codigo_familia = gf.codigo_familia AND m.codigo_grupo = gf.codigo_grupo
   WHERE velta_demo.r('mf', m.codigo_material::text, gf.codigo_fornecedor::text) < 0.5;

  -- Where suppliers want to be paid.
  INSERT INTO velta_fin.dados_forma_pagamento
  SELECT f.codigo_fornecedor, 1,
         CASE k WHEN 0 THEN 'BOLETO BANCÁRIO' WHEN 1 THEN 'TRANSFERÊNCIA BANCÁRIA' ELSE 'PIX' END,
         CASE k WHEN 0 THEN 'B' WHEN 1 THEN 'T' ELSE 'P' END,
         CASE WHEN k = 1 THEN velta_demo.sorteia('{001,033,104,237,341,748,756}', 'banco', f.codigo_fornecedor::text) END,
         CASE WHEN k = 1 THEN lpad((f.codigo_fornecedor * 7 % 9999)::text, 4, '0') END,
         CASE WHEN k = 1 THEN (f.codigo_fornecedor % 10)::text END,
         -- some transfer data are incomplete (no account digit)
         CASE WHEN k = 1 THEN lpad((f.codigo_fornecedor * 7919 % 999999)::text, 6, '0') END,
         CASE WHEN k = 1 AND f.codigo_fornecedor % 7 <> 0 THEN (f.codigo_fornecedor % 9)::text END,
         CASE k WHEN 1 THEN 1 WHEN 2 THEN 3 END,
         CASE WHEN k = 2 THEN '03' END,
         CASE WHEN k = 2 THEN velta.so_numero(f.cgc) END,
         f.razao_social, velta.so_numero(f.cgc), f.tipo_pessoa
    FROM velta_mat.fornecedor f
   CROSS JOIN LATERAL (SELECT (f.codigo_fornecedor % 3)::int AS k) x;

  -- Delivery places.
  INSERT INTO velta_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default, endereco, bairro, cep,
                                       cgc, inscricao_estadual, codigo_cidade)
  SELECT 1, 'FÁBRICA CURITIBA - DOCA DE RECEBIMENTO', 1, e.endereco || ', ' || e.numero, e.bairro, e.cep, e.cgc,
         e.inscricao_estadual, e.codigo_cidade
    FROM velta_fis.empresa e WHERE e.codigo_empresa = 1;
  INSERT INTO velta_mat.local_entrega (sequencial_local_entrega, descricao_local, endereco, bairro, cep, cgc,
                                       inscricao_estadual, codigo_cidade)
  SELECT 1 + e.codigo_empresa, 'UNIDADE ' || upper(c.nome) || ' - ALMOXARIFADO', e.endereco || ', ' || e.numero,
         e.bairro, e.cep, e.cgc, e.inscricao_estadual, e.codigo_cidade
    FROM velta_fis.empresa e JOIN velta_fin.cidade c ON c.codigo_cidade = e.codigo_cidade
   WHERE e.codigo_empresa IN (2, 3);
  INSERT INTO velta_mat.local_entrega (sequencial_local_entrega, descricao_local, endereco, bairro, cep, codigo_cidade)
  SELECT 5, 'CENTRO DE DISTRIBUIÇÃO SÃO PAULO', 'RUA DOS ARMAZÉNS, 850', 'VILA LEOPOLDINA', '05307-000', codigo_cidade
    FROM velta_fin.cidade WHERE nome = 'São Paulo';

  -- Payment forms and conditions (a supplier's own ones carry a discount).
  INSERT INTO velta_mat.forma_pagamento VALUES
    (1, 'À VISTA', 0, 0, 'VI'), (2, '07 DIAS', 7, 0, 'PR'), (3, '14 DIAS', 14, 0, 'PR'), (4, '21 DIAS', 21, 0, 'PR'),
    (5, '28 DIAS', 28, 0, 'PR'), (6, '30 DIAS', 30, 0, 'PR'), (7, '45 DIAS', 45, 0, 'PR'), (8, '60 DIAS', 60, 0, 'PR'),
    (9, '90 DIAS', 90, 0, 'PR'), (10, '120 DIAS', 120, 0, 'PR'), (11, 'DATA FIXA', 0, 1, 'DF')
  ON CONFLICT DO NOTHING;
  INSERT INTO velta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto, codigo_fornecedor)
  VALUES (1, 'À VISTA', 0, NULL), (2, '30 DIAS', 0, NULL), (3, '30/60 DIAS', 0, NULL), (4, '30/60/90 DIAS', 0, NULL),
         (5, '07/14/21/28 DIAS', 0, NULL), (6, '45 DIAS', 0, NULL), (7, '60/90/120 DIAS', 0, NULL),
         (8, 'ENTRADA + 30 DIAS', 0, NULL);
  INSERT INTO velta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra, codigo_forma_pagamento,
                                                       percentual_pagamento, gerar_adiantamento)
  VALUES (1, 1, 100, 0), (2, 6, 100, 0), (3, 6, 50, 0), (3, 8, 50, 0), (4, 6, 33.33, 0), (4, 8, 33.33, 0),
         (4, 9, 33.34, 0), (5, 2, 25, 0), (5, 3, 25, 0), (5, 4, 25, 0), (5, 5, 25, 0), (6, 7, 100, 0),
         (7, 8, 30, 0), (7, 9, 30, 0), (7, 10, 40, 0), (8, 1, 40, 1), (8, 6, 60, 0);
  PERFORM setval('velta_mat.sq_condicao_pagamento_compra',
                 greatest(100, (SELECT max(id_condicao_pagamento_compra) FROM velta_mat.condicao_pagamento_compra))::bigint);
  WITH c AS (
    INSERT INTO velta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto, codigo_fornecedor)
    SELECT nextval('velta_mat.sq_condicao_pagamento_compra'),
           CASE WHEN f.codigo_fornecedor % 2 = 0 THEN 'À VISTA COM 3% DESCONTO' ELSE '28 DIAS COM 2% DESCONTO' END,
           CASE WHEN f.codigo_fornecedor % 2 = 0 THEN 3 ELSE 2 END, f.codigo_fornecedor
      FROM velta_mat.fornecedor f WHERE f.codigo_fornecedor % 5 = 0
    RETURNING id_condicao_pagamento_compra, desconto
  )
  INSERT INTO velta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra, codigo_forma_pagamento,
                                                       percentual_pagamento, gerar_adiantamento)
  SELECT id_condicao_pagamento_compra, CASE WHEN desconto = 3 THEN 1 ELSE 5 END, 100, 0 FROM c;

  -- Message templates and notification processes.
  INSERT INTO velta.processo_notificacao (id_processo_notificacao, descricao, remetente_default) VALUES
    (1, 'SOLICITAÇÃO DE COTAÇÃO', 'cotacoes@serraverde.com.br'),
    (2, 'COMPRAS - ORDEM DE COMPRA', 'compras@serraverde.com.br')
  ON CONFLICT DO NOTHING;
  INSERT INTO velta.auto_texto (id_auto_texto, nome, assunto, mensagem, id_processo_notificacao) VALUES
    (1, 'SOLICITAÇÃO DE COTAÇÃO', 'Solicitação de cotação - Processo <NUMERO_PROCESSO>',
     E'Prezado(a) <NOME_VENDEDOR>,\n\nA <RAZAO_SOCIAL_EMPRESA> solicita à <RAZAO_SOCIAL_FORNECEDOR> proposta para os '
     'materiais do processo de compra <NUMERO_PROCESSO>, conforme arquivo anexo (<LISTA_ANEXO>).\n\nAtenciosamente,\n'
     '<NOME_COMPRADOR>\n<E_MAIL_COMPRADOR>\n<ENDERECO_EMPRESA> - Fone <FONE_EMPRESA>', 2),
    (2, 'CONVITE PORTAL DE COTAÇÕES', 'Convite para cotação on-line - Processo <NUMERO_PROCESSO>',
     E'Prezado(a) <NOME_VENDEDOR>,\n\nConvidamos a <RAZAO_SOCIAL_FORNECEDOR> a informar seus preços para o processo '
     '<NUMERO_PROCESSO> em nosso portal de cotações:\n<LINK_COTACAO>\n\nAtenciosamente,\n<NOME_COMPRADOR> - '
     '<RAZAO_SOCIAL_EMPRESA>', 2),
    (3, 'ENVIO DE ORDEM DE COMPRA', 'Ordem de Compra <NUMERO_ORDEM_COMPRA> - <RAZAO_SOCIAL_EMPRESA>',
     E'Prezado(a) <NOME_VENDEDOR>,\n\nSegue em anexo a ordem de compra <NUMERO_ORDEM_COMPRA> referente ao processo '
     '<NUMERO_PROCESSO>. Favor confirmar o recebimento e o prazo de entrega.\n\nAnexos: <LISTA_ANEXO>\n\n'
     'Atenciosamente,\n<NOME_COMPRADOR>\n<E_MAIL_COMPRADOR> - <FONE_EMPRESA>', 2)
  ON CONFLICT DO NOTHING;

  -- Purchasing parameters: company 1 uses the portal and several winners,
  -- company 2 counts delivery from approval and checks authority rules,
  -- company 3 follows the BRC food-safety rules.
  INSERT INTO velta_mat.parametro_materiais
    (id_parametro_materiais, codigo_empresa, permite_varios_vencedores, utiliza_processo_web, url_processo_web,
     url_criptografia_cotacao, link_cotacao_web, utiliza_normativa_brc, metodo_calc_prazo_entrega_oc,
     tipo_tolerancia_prazo_pagto, valor_tolerancia_prazo_pagto, ativa_validacao_pagamento_oc, ativar_alcadas_compras,
     aprovar_oc_alcada, utiliza_alcada_minimo, id_auto_texto_cotacao, id_auto_texto_processo_web,
     id_auto_texto_ordem_compra, formato_assunto_mail, formato_mensagem_mail, assunto_mail_ordem_compra,
     mensagem_mail_ordem_compra, imprime_prazo_pgto_oc, tamanho_maximo_anexo)
  VALUES
    (1, 1, 1, 1, 'https://cotacoes.serraverde.com.br/proposta?t=', 'https://cotacoes.serraverde.com.br/token?id=',
     'https://cotacoes.serraverde.com.br', 0, 'E', 'D', 5, 1, 0, 0, 0, 1, 2, 3,
     'Cotação <NUMERO_PROCESSO>', 'Segue solicitação de cotação.', 'Ordem de Compra <NUMERO_ORDEM_COMPRA>',
     'Segue ordem de compra.', 'D', 5),
    (2, 2, 0, 0, NULL, NULL, 'https://compras.rionegro.ind.br', 0, 'A', 'P', 20, 0, 1, 1, 0, 1, NULL, 3,
     NULL, NULL, NULL, NULL, 'N', 10),
    (3, 3, 0, 0, NULL, NULL, NULL, 1, 'V', 'D', 3, 1, 0, 0, 0, 1, NULL, 3, NULL, NULL, NULL, NULL, 'D', 5)
  ON CONFLICT DO NOTHING;
  INSERT INTO velta_mat.parametro_cotacao_participante VALUES
    (1, 1, 0, 5000, 1), (2, 1, 5000.01, 50000, 2), (3, 1, 50000.01, 999999999, 3), (4, 2, 0, 999999999, 2);

  -- Approval-authority rules of company 2 for every group, by levels or by value.
  INSERT INTO velta_ger.alcada_wf VALUES (1, 2, 'ALÇADAS DE COMPRAS - RIO NEGRO');
  INSERT INTO velta_ger.alcada_wf_grupo
  SELECT row_number() OVER (ORDER BY codigo_familia, codigo_grupo), 1, codigo_familia, codigo_grupo,
         CASE WHEN codigo_familia IN (3, 8) THEN 1 ELSE 0 END, 101, CASE WHEN codigo_familia = 1 THEN 102 END, 1, NULL
    FROM velta_demo.catalogo;
  INSERT INTO velta_ger.alcada_wf_grupo_valor
  SELECT g.id_alcada_wf_grupo * 10 + b.n, g.id_alcada_wf_grupo, b.limite, 101, CASE WHEN b.n > 1 THEN 102 END,
         CASE WHEN b.n > 2 THEN 1 END, NULL
    FROM velta_ger.alcada_wf_grupo g
   CROSS JOIN (VALUES (1, 5000), (2, 50000), (3, 999999999)) AS b(n, limite)
   WHERE g.alcada_valor = 1;

  -- Cost objects, commitments, service orders.
  INSERT INTO velta_ger.objeto_custo VALUES
    (110, 'LINHA DE PRODUÇÃO 1 - PANIFICAÇÃO', 1), (120, 'LINHA DE PRODUÇÃO 2 - BISCOITOS', 1),
    (130, 'CALDEIRA E UTILIDADES', 1), (210, 'LAMINAÇÃO', 2), (220, 'USINAGEM', 2), (310, 'SILOS E SECAGEM', 3),
    (900, 'ADMINISTRATIVO', NULL);
  INSERT INTO velta_ger.grupo_empenho VALUES (1, 'CUSTOS DE PRODUÇÃO'), (2, 'DESPESAS ADMINISTRATIVAS');
  INSERT INTO velta_ger.empenho VALUES
    (1001, 'MATERIAL DE MANUTENÇÃO', 1), (1002, 'MATERIAL DE LIMPEZA', 1), (1003, 'EQUIPAMENTOS DE PROTEÇÃO', 1),
    (2001, 'MATERIAL DE ESCRITÓRIO', 2), (2002, 'INFORMÁTICA', 2);
  INSERT INTO velta_mat.ordem_servico VALUES
    (5001, 'TROCA DE ROLAMENTOS DO MISTURADOR 2'), (5002, 'REVISÃO DA ESTEIRA DE RESFRIAMENTO'),
    (5003, 'MANUTENÇÃO PREVENTIVA DA CALDEIRA');

  -- Purchase conditions printed on the orders.
  INSERT INTO velta_mat.condicoes_compra
  SELECT e.codigo_empresa * 10 + c.n, e.codigo_empresa, c.t
    FROM velta_fis.empresa e
   CROSS JOIN (VALUES
     (1, 'A NOTA FISCAL DEVE MENCIONAR O NÚMERO DESTA ORDEM DE COMPRA.'),
     (2, 'MERCADORIAS ENTREGUES FORA DO PRAZO PODERÃO SER RECUSADAS NO RECEBIMENTO.'),
     (3, 'HORÁRIO DE RECEBIMENTO: SEGUNDA A SEXTA-FEIRA, DAS 7H30 ÀS 16H30.'),
     (4, 'PRODUTOS ALIMENTÍCIOS DEVEM VIR ACOMPANHADOS DE LAUDO DE ANÁLISE DO LOTE.')) AS c(n, t);
  INSERT INTO velta_mat.alcada SELECT codigo_empresa, codigo_empresa, 'GERAL', 1 FROM velta_fis.empresa;
  INSERT INTO velta_mat.alcada_especial VALUES (1, 1, 1, 1, 1), (2, 1, 1, 4, 1), (3, 3, 7, 1, 1);

  -- Supplier contracts: valid ones and expired ones, with the materials they cover.
  INSERT INTO velta_mat.contrato_fornecedor (codigo_fornecedor, codigo_empresa, data_inicial, data_validade, situacao,
                                             data_baixa, tipo_frete, prazo_entrega, id_condicao_pagamento_compra,
                                             sequencial_local_entrega)
  SELECT gf.codigo_fornecedor, e.codigo_empresa, current_date - 200 + ((n * 13) % 60)::int,
         current_date + (CASE WHEN n % 4 = 0 THEN -20 - n ELSE 60 + n * 7 END)::int,
         CASE WHEN n % 7 = 6 THEN 'I' ELSE 'A' END, NULL,
         CASE WHEN n % 3 = 0 THEN 'F' ELSE 'C' END, 5 + n % 10, 2 + n % 4, CASE WHEN e.codigo_empresa = 1 THEN 1 ELSE 1 + e.codigo_empresa END
    FROM (SELECT gf.*, row_number() OVER (ORDER BY gf.codigo_fornecedor, gf.codigo_familia, gf.codigo_grupo) AS n
            FROM velta_mat.grupo_fornecedor gf
           WHERE velta_demo.r('contrato', gf.codigo_fornecedor::text, gf.codigo_familia::text, gf.codigo_grupo::text) < 0.08
         ) gf
    JOIN velta_fis.empresa e ON e.codigo_empresa = 1 + gf.n % 3;
  INSERT INTO velta_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario, valor_imposto)
  SELECT c.id_contrato_fornecedor, m.codigo_material, round(p.preco * 0.93, 4), cat.ipi
    FROM velta_mat.contrato_fornecedor c
    JOIN velta_mat.grupo_fornecedor gf ON gf.codigo_fornecedor = c.codigo_fornecedor
    JOIN velta_mat.material m ON m.codigo_familia = gf.codigo_familia AND m.codigo_grupo = gf.codigo_grupo
    JOIN velta_demo.preco_material p ON p.codigo_material = m.codigo_material
    JOIN velta_demo.catalogo cat ON cat.codigo_familia = m.codigo_familia AND cat.codigo_grupo = m.codigo_grupo
   WHERE velta_demo.r('item', c.id_contrato_fornecedor::text, m.codigo_material::text) < 0.3;

  -- BRC homologations of the suppliers of traced groups: most in force,
  -- some expired, suspended or replaced by a newer expired one.
  WITH h AS (
    INSERT INTO velta_mat.brc_homolog_fornecedor (codigo_fornecedor, data_inicial, data_final, situacao)
    SELECT f.codigo_fornecedor, current_date - 300,
           current_date + CASE WHEN velta_demo.r('brc', f.codigo_fornecedor::text) < 0.8 THEN 180 ELSE -15 END,
           CASE WHEN velta_demo.r('brcs', f.codigo_fornecedor::text) < 0.06 THEN 'S' ELSE 'A' END
      FROM (SELECT DISTINCT gf.codigo_fornecedor
              FROM velta_mat.grupo_fornecedor gf
              JOIN velta_demo.catalogo c ON c.codigo_familia = gf.codigo_familia AND c.codigo_grupo = gf.codigo_grupo
             WHERE c.brc IS NOT NULL) f
    RETURNING id_homolog_fornecedor, codigo_fornecedor
  )
  INSERT INTO velta_mat.brc_homolog_fornec_material (id_homolog_fornecedor, id_tipo_material_brc)
  SELECT DISTINCT h.id_homolog_fornecedor, c.brc
    FROM h
    JOIN velta_mat.grupo_fornecedor gf ON gf.codigo_fornecedor = h.codigo_fornecedor
    JOIN velta_demo.catalogo c ON c.codigo_familia = gf.codigo_familia AND c.codigo_grupo = gf.codigo_grupo
   WHERE c.brc IS NOT NULL;
  INSERT INTO velta_mat.brc_homolog_fornecedor (codigo_fornecedor, data_inicial, data_final, situacao)
  SELECT codigo_fornecedor, current_date - 700, current_date - 301, 'A'
    FROM velta_mat.brc_homolog_fornecedor WHERE codigo_fornecedor % 4 = 0;

  -- A year of receipts (the last purchases of each material).
  INSERT INTO velta_mat.nota_entrada (codigo_empresa, codigo_fornecedor, nota_entrada, data_emissao, data_entrada)
  SELECT 1 + n % 3, gf.codigo_fornecedor, 10000 + n * 17, current_date - (n * 7919 % 360) - 2,
         current_date - (n * 7919 % 360)
    FROM generate_series(1, 600) n
   CROSS JOIN LATERAL (SELECT codigo_fornecedor FROM velta_mat.grupo_fornecedor
                        ORDER BY velta_demo.r('nota', n::text, codigo_fornecedor::text) LIMIT 1) gf;
  INSERT INTO velta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, quantidade_conversao,
                                      codigo_unidade_medida, valor_unitario, valor_total)
  SELECT n.sequencial_nota_entrada, m.codigo_material, q.qtd, q.qtd, m.codigo_unidade_medida,
         round(p.preco * (0.9 + 0.25 * velta_demo.r('pu', n.sequencial_nota_entrada::text, m.codigo_material::text)), 4),
         round(q.qtd * p.preco * (0.9 + 0.25 * velta_demo.r('pu', n.sequencial_nota_entrada::text, m.codigo_material::text)), 2)
    FROM velta_mat.nota_entrada n
    JOIN velta_mat.grupo_fornecedor gf ON gf.codigo_fornecedor = n.codigo_fornecedor
    JOIN velta_mat.material m ON m.codigo_familia = gf.codigo_familia AND m.codigo_grupo = gf.codigo_grupo
    JOIN velta_demo.preco_material p ON p.codigo_material = m.codigo_material
   CROSS JOIN LATERAL (SELECT (10 * (1 + floor(velta_demo.r('q', n.sequencial_nota_entrada::text,
                                                               m.codigo_material::text) * 30)))::numeric AS qtd) q
   WHERE velta_demo.r('ie', n.sequencial_nota_entrada::text, m.codigo_material::text) < 0.25;

  -- Credits from returned goods, some partly identified against titles.
  INSERT INTO velta_fin.tipo_baixa VALUES (1, 'PAGAMENTO'), (2, 'COMPENSAÇÃO DE CRÉDITO'), (3, 'DEVOLUÇÃO');
  INSERT INTO velta_fin.especie_titulo VALUES (1, 'DM'), (2, 'NF'), (3, 'RC');
  INSERT INTO velta_mat.nota_saida
  SELECT n, 1 + n % 3, CASE WHEN n = 5 THEN 2 ELSE 1 END, 5000 + n, current_date - n * 11 FROM generate_series(1, 10) n;
  INSERT INTO velta_mat.nota_devolucao
  SELECT n, n, 5000 + n, 1000 + n * 7 FROM generate_series(1, 10) n;
  INSERT INTO velta_fin.credito_pagar (codigo_fornecedor, data, valor, codigo_tipo_baixa, id_nota_devolucao,
                                       data_identificacao, usuario_identificacao)
  SELECT 1000 + n * 7, current_date - n * 11, round((350 + n * 173.37)::numeric, 2), 3, n,
         CASE WHEN n > 7 THEN current_date - n * 5 END, CASE WHEN n > 7 THEN 'MSILVA' END
    FROM generate_series(1, 10) n;
  INSERT INTO velta_fin.titulo_pagar
  SELECT n, 1000 + n * 7, 'NF ' || (20000 + n) || '/1', round((900 + n * 211.1)::numeric, 2), current_date - n * 3, 1
    FROM generate_series(1, 10) n;
  INSERT INTO velta_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data,
                                          valor_bruto, valor_liquido, acrescimo1, desconto1, conta_desconto1)
  SELECT n, n, 2, current_date - n * 2, round((200 + n * 31.5)::numeric, 2), round((190 + n * 31.5)::numeric, 2), 0, 10,
         CASE WHEN n % 2 = 0 THEN 5 END
    FROM generate_series(1, 10) n WHERE n % 3 <> 0;
  INSERT INTO velta_fin.credito_pagar_identificado
  SELECT cp.id_credito_pagar, cp.id_credito_pagar, pf.id_pagamento_fatura
    FROM velta_fin.credito_pagar cp
    JOIN velta_fin.pagamento_fatura pf ON pf.id_pagamento_fatura = cp.id_nota_devolucao;

  -- Requests still free: approved ones waiting for a process, some awaiting
  -- approval or refused, and closed batches (one still open).
  PERFORM velta_demo.gerar_solicitacoes_livres();
END $$;

---------------------------------------------------------------------------
-- Requests not yet in a process.
CREATE FUNCTION velta_demo.gerar_solicitacoes_livres() RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_empresa int;
  v_lote    numeric;
  v_k       int;
BEGIN
  FOR v_empresa IN 1..3 LOOP
    -- Approved and free, some for direct application, some urgent.
    INSERT INTO velta_mat.solicitacao_compra
      (ano_solicitacao, codigo_empresa, data, tipo, origem, codigo_material, quantidade, codigo_unidade_medida, marca,
       previsao_entrega, prioridade, observacao, uso_interno, codigo_funcionario, codigo_usuario, codigo_almoxarifado,
       codigo_objeto_custo, codigo_objeto_custo_orcamento, codigo_empenho, sequencial_ordem_servico,
       aprovado, autorizante, data_aprovacao, data_baixa, usuario_baixa)
    SELECT extract(year FROM x.data), v_empresa, x.data, x.tipo, CASE WHEN n % 6 = 0 THEN 'C' ELSE 'P' END,
           -- QUANTIDADE is in the material's unit; a line to be bought in boxes asks for whole boxes
           m.codigo_material, CASE WHEN n % 10 = 0 AND cu.codigo_unidade_medida IS NOT NULL
                                   THEN x.qtd * cu.fator ELSE x.qtd END,
           CASE WHEN n % 10 = 0 AND cu.codigo_unidade_medida IS NOT NULL
                                          THEN cu.codigo_unidade_medida ELSE m.codigo_unidade_medida END,
           CASE WHEN n % 4 = 0 THEN split_part(m.nome, ' ', -1) END, x.data + 15,
           CASE WHEN n % 9 = 0 THEN 1 ELSE 0 END,
           CASE WHEN n % 5 = 0 THEN 'ENTREGAR NO SETOR DE ' || CASE WHEN m.codigo_familia = 3 THEN 'MANUTENÇÃO'
                                                                     ELSE 'PRODUÇÃO' END END,
           CASE WHEN n % 7 = 0 THEN 'REPOSIÇÃO DE ESTOQUE MÍNIMO' END,
           101 + n % 16, CASE WHEN n % 2 = 0 THEN 'MSILVA' ELSE 'ACOSTA' END,
           v_empresa * 10 + CASE WHEN m.codigo_familia = 3 THEN 2 ELSE 1 END,
           CASE WHEN x.tipo = 2 THEN oc.codigo_objeto_custo END, CASE WHEN x.tipo = 2 THEN oc.codigo_objeto_custo END,
           CASE WHEN x.tipo = 2 THEN CASE m.codigo_familia WHEN 3 THEN 1001 WHEN 4 THEN 1002 WHEN 5 THEN 1003
                                                             ELSE 2001 END END,
           CASE WHEN x.tipo = 2 AND m.codigo_familia = 3 AND n % 3 = 0 THEN 5001 + n % 3 END,
           x.aprovado, CASE WHEN x.aprovado <> 'P' THEN 'MSILVA' END,
           CASE WHEN x.aprovado <> 'P' THEN x.data + 1 END,
           CASE WHEN x.baixada THEN x.data + 3 END, CASE WHEN x.baixada THEN 'MSILVA' END
      FROM generate_series(1, 66) n
     CROSS JOIN LATERAL (
       SELECT current_date - (n * 37 % 25) - 1 AS data,
              CASE WHEN n % 4 = 0 THEN 2 ELSE 1 END AS tipo,
              CASE WHEN n > 60 THEN 'N' WHEN n > 52 THEN 'P' ELSE 'S' END AS aprovado,
              n IN (63, 65) AS baixada,
              (5 * (1 + floor(velta_demo.r('qtd', v_empresa::text, n::text) * 40)))::numeric AS qtd) x
     CROSS JOIN LATERAL (
       SELECT mm.* FROM velta_mat.material mm
        -- the cooperative buys either traced or untraced materials in each request
        WHERE v_empresa <> 3 OR (n % 2 = 0) = (mm.id_tipo_material_brc IS NOT NULL)
        ORDER BY velta_demo.r('sol', v_empresa::text, n::text, mm.codigo_material::text) LIMIT 1) m
     LEFT JOIN velta_mat.conversao_unidade cu ON cu.codigo_material = m.codigo_material
     LEFT JOIN LATERAL (
       SELECT o.codigo_objeto_custo FROM velta_ger.objeto_custo o
        WHERE o.codigo_empresa = v_empresa OR o.codigo_empresa IS NULL
        ORDER BY velta_demo.r('oc', n::text, o.codigo_objeto_custo::text) LIMIT 1) oc ON true;

    -- Request batches: three closed, one still open.
    FOR v_k IN 1..4 LOOP
      INSERT INTO velta_mat.solicitacao_lote (codigo_empresa, data_solicitacao, descricao, data_fechamento,
                                              usuario_fechamento)
      VALUES (v_empresa, current_date - 3 * v_k,
              CASE v_k WHEN 1 THEN 'PARADA PROGRAMADA DE MANUTENÇÃO' WHEN 2 THEN 'REPOSIÇÃO MENSAL DE EPI'
                       WHEN 3 THEN 'MATERIAIS DE LIMPEZA - AUDITORIA' ELSE 'INSUMOS NOVA LINHA DE PRODUÇÃO' END,
              CASE WHEN v_k < 4 THEN current_date - 3 * v_k + 1 END, CASE WHEN v_k < 4 THEN 'MSILVA' END)
      RETURNING id_solicitacao_lote INTO v_lote;
      INSERT INTO velta_mat.solicitacao_compra
        (ano_solicitacao, codigo_empresa, data, tipo, origem, codigo_material, quantidade, codigo_unidade_medida,
         codigo_funcionario, codigo_almoxarifado, aprovado, autorizante, data_aprovacao, id_solicitacao_lote)
      SELECT extract(year FROM current_date - 3 * v_k), v_empresa, current_date - 3 * v_k, 1, 'C', m.codigo_material,
             10 * (1 + n), m.codigo_unidade_medida, 101 + (n + v_k) % 16,
             v_empresa * 10 + CASE WHEN m.codigo_familia = 3 THEN 2 ELSE 1 END, 'S', 'MSILVA', current_date - 3 * v_k + 1,
             v_lote
        FROM generate_series(1, 3 + v_k) n
       CROSS JOIN LATERAL (
         SELECT mm.* FROM velta_mat.material mm
          WHERE mm.codigo_familia = CASE v_k WHEN 1 THEN 3 WHEN 2 THEN 5 WHEN 3 THEN 4 ELSE 1 END
            AND (v_empresa <> 3 OR mm.id_tipo_material_brc IS NULL OR v_k = 4)
          ORDER BY velta_demo.r('lote', v_lote::text, n::text, mm.codigo_material::text) LIMIT 1) m;
    END LOOP;
  END LOOP;

  -- Technical notes attached to some requests, most meant for the supplier.
  INSERT INTO velta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao,
                                                   anexo, enviar_fornecedor, usuario, data)
  SELECT s.ano_solicitacao, s.numero_solicitacao, 'especificacao_' || s.numero_solicitacao || '.txt',
         'ESPECIFICAÇÃO TÉCNICA', convert_to('Especificação técnica do material ' || m.nome || E'.\n'
                                             || 'Quantidade: ' || s.quantidade || ' ' || m.codigo_unidade_medida || E'\n',
                                             'UTF8'),
         CASE WHEN s.numero_solicitacao % 3 = 0 THEN 0 ELSE 1 END, 'MSILVA', s.data
    FROM velta_mat.solicitacao_compra s
    JOIN velta_mat.material m ON m.codigo_material = s.codigo_material
   WHERE s.numero_solicitacao % 8 = 0;
END $$;

---------------------------------------------------------------------------
-- Receives an order: a receipt of its items (the whole quantity, or half of
-- the first item only), its delivery row and the received quantities.
CREATE FUNCTION velta_demo.receber(p_ano numeric, p_numero numeric, p_data date, p_parcial boolean) RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_nota numeric;
BEGIN
  INSERT INTO velta_mat.nota_entrada (codigo_empresa, codigo_fornecedor, nota_entrada, data_emissao, data_entrada)
  SELECT o.codigo_empresa, o.codigo_fornecedor, 30000 + o.numero_ordem_compra, p_data - 1, p_data
    FROM velta_mat.ordem_compra o WHERE o.ano_ordem_compra = p_ano AND o.numero_ordem_compra = p_numero
  RETURNING sequencial_nota_entrada INTO v_nota;
  UPDATE velta_mat.item_compra i
     SET quantidade_recebida = CASE WHEN NOT p_parcial THEN i.quantidade
                                    WHEN i.id_item_compra = f.primeiro THEN floor(i.quantidade / 2) ELSE 0 END
    FROM (SELECT min(id_item_compra) AS primeiro FROM velta_mat.item_compra
           WHERE ano_ordem_compra = p_ano AND numero_ordem_compra = p_numero) f
   WHERE i.ano_ordem_compra = p_ano AND i.numero_ordem_compra = p_numero;
  INSERT INTO velta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, quantidade_conversao,
                                      codigo_unidade_medida, valor_unitario, valor_total)
  SELECT v_nota, i.codigo_material, i.quantidade_recebida,
         i.quantidade_recebida * velta_mat.f_fator_conversao_compra(i.codigo_material, i.codigo_unidade_medida),
         i.codigo_unidade_medida, i.valor_unitario, round(i.quantidade_recebida * i.valor_unitario, 2)
    FROM velta_mat.item_compra i
   WHERE i.ano_ordem_compra = p_ano AND i.numero_ordem_compra = p_numero AND i.quantidade_recebida > 0;
  INSERT INTO velta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada,
                                               data_entrega)
  VALUES (p_ano, p_numero, v_nota, p_data);
END $$;

-- One process of the company opened on the date, taken to a stage:
--  0 collecting prices (some participants still open), 1 winners
--  determined, 2 purchase closed, 3 released for approval, 4 approved,
--  5 rejected, 6 sent and awaiting delivery, 7 sent and late, 8 partly
--  received, 9 fully received, 10 written off.
-- With p_completo every participant prices everything and closes (stage 0
-- then ends right before the winners are determined).
CREATE FUNCTION velta_demo.gerar_processo(p_empresa int, p_estagio int, p_abertura date, p_participantes int,
                                          p_materiais int, p_semente text, p_completo boolean DEFAULT false)
  RETURNS velta_mat.processo_compra
  LANGUAGE plpgsql AS $$
DECLARE
  v_proc      velta_mat.processo_compra;
  v_cotacao   numeric;
  v_grupo     velta_demo.catalogo;
  v_comprador text := CASE WHEN velta_demo.r(p_semente, 'comprador') < 0.6 THEN 'MSILVA' ELSE 'ACOSTA' END;
  v_brc       boolean;
  v_materiais numeric[];
  v_fornec    numeric[];
  v_converter text;
  o           record;
BEGIN
  SELECT coalesce(pm.utiliza_normativa_brc, 0) = 1 INTO v_brc
    FROM velta_mat.parametro_materiais pm WHERE pm.codigo_empresa = p_empresa;
  v_brc := coalesce(v_brc, false);

  -- What is bought: materials of one group (or of the whole catalogue for a big process).
  SELECT c.* INTO v_grupo FROM velta_demo.catalogo c
   WHERE NOT v_brc OR c.brc IS NULL
      OR EXISTS (SELECT 1 FROM velta_mat.grupo_fornecedor gf
                  JOIN velta_mat.brc_homolog_fornec_material hm
                    ON hm.id_homolog_fornecedor = velta_mat.homologacao_brc_vigente(gf.codigo_fornecedor)
                   AND hm.id_tipo_material_brc = c.brc
                 WHERE gf.codigo_familia = c.codigo_familia AND gf.codigo_grupo = c.codigo_grupo)
   ORDER BY velta_demo.r(p_semente, 'grupo', c.codigo_familia::text, c.codigo_grupo::text) LIMIT 1;
  SELECT array_agg(codigo_material) INTO v_materiais
    FROM (SELECT m.codigo_material FROM velta_mat.material m
           WHERE (m.codigo_familia = v_grupo.codigo_familia AND m.codigo_grupo = v_grupo.codigo_grupo)
              OR p_materiais > 12
           ORDER BY (m.codigo_familia = v_grupo.codigo_familia AND m.codigo_grupo = v_grupo.codigo_grupo) DESC,
                    velta_demo.r(p_semente, 'material', m.codigo_material::text)
           LIMIT p_materiais) x;

  -- Who quotes: active suppliers of the group (homologated ones for traced
  -- materials of a BRC company), then any other active supplier.
  SELECT array_agg(codigo_fornecedor ORDER BY ordem) INTO v_fornec
    FROM (SELECT f.codigo_fornecedor,
                 row_number() OVER (ORDER BY gf.codigo_fornecedor IS NULL,
                                    velta_demo.r(p_semente, 'fornecedor', f.codigo_fornecedor::text)) AS ordem
            FROM velta_mat.fornecedor f
            JOIN velta_ven.entidade e ON e.id_entidade = f.id_entidade AND e.ativa = 1
            LEFT JOIN velta_mat.grupo_fornecedor gf
              ON gf.codigo_fornecedor = f.codigo_fornecedor
             AND gf.codigo_familia = v_grupo.codigo_familia AND gf.codigo_grupo = v_grupo.codigo_grupo
           WHERE f.situacao = 'A'
             AND (NOT v_brc OR v_grupo.brc IS NULL
                  OR EXISTS (SELECT 1 FROM velta_mat.brc_homolog_fornec_material hm
                              WHERE hm.id_homolog_fornecedor = velta_mat.homologacao_brc_vigente(f.codigo_fornecedor)
                                AND hm.id_tipo_material_brc = v_grupo.brc))) x
   WHERE ordem <= p_participantes;

  INSERT INTO velta_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, codigo_usuario,
                                         codigo_empresa, sequencial_local_entrega)
  VALUES (extract(year FROM p_abertura), nextval('velta_mat.sq_numero_processo_compra'), p_abertura,
          CASE WHEN p_materiais > 12 THEN 'COMPRA CONSOLIDADA DE SUPRIMENTOS'
               ELSE 'COMPRA DE ' || v_grupo.nome_grupo END || ' - ' || to_char(p_abertura, 'MM/YYYY'),
          v_comprador, p_empresa, CASE WHEN p_empresa = 1 THEN 1 ELSE 1 + p_empresa END)
  RETURNING * INTO v_proc;
  INSERT INTO velta_mat.cotacao_compra (ano_processo, numero_processo)
  VALUES (v_proc.ano_processo, v_proc.numero_processo)
  RETURNING id_cotacao_compra INTO v_cotacao;

  -- The requests behind it: one line per material, some in two lines or in the purchase unit.
  INSERT INTO velta_mat.solicitacao_compra
    (ano_solicitacao, codigo_empresa, data, tipo, origem, codigo_material, quantidade, codigo_unidade_medida,
     previsao_entrega, observacao, codigo_funcionario, codigo_usuario, codigo_almoxarifado, aprovado, autorizante,
     data_aprovacao, ano_processo, numero_processo)
  SELECT extract(year FROM p_abertura - 3), p_empresa, p_abertura - 3, 1, 'P', m.codigo_material,
         CASE WHEN cu.codigo_unidade_medida IS NOT NULL AND velta_demo.r(p_semente, 'un', m.codigo_material::text) < 0.15
              THEN (1 + floor(velta_demo.r(p_semente, 'q', m.codigo_material::text, l::text) * 8)) * cu.fator
              ELSE 5 * (1 + floor(velta_demo.r(p_semente, 'q', m.codigo_material::text, l::text) * 60)) END,
         CASE WHEN cu.codigo_unidade_medida IS NOT NULL AND velta_demo.r(p_semente, 'un', m.codigo_material::text) < 0.15
              THEN cu.codigo_unidade_medida ELSE m.codigo_unidade_medida END,
         p_abertura + 20,
         CASE WHEN velta_demo.r(p_semente, 'obs', m.codigo_material::text) < 0.2
              THEN 'MATERIAL DEVE ATENDER A ESPECIFICAÇÃO DO FABRICANTE' END,
         101 + (m.codigo_material::int + l) % 16, v_comprador,
         p_empresa * 10 + CASE WHEN m.codigo_familia = 3 THEN 2 ELSE 1 END, 'S', 'MSILVA', p_abertura - 2,
         v_proc.ano_processo, v_proc.numero_processo
    FROM velta_mat.material m
    LEFT JOIN velta_mat.conversao_unidade cu ON cu.codigo_material = m.codigo_material
   CROSS JOIN generate_series(1, 2) l
   WHERE m.codigo_material = ANY (v_materiais)
     AND (l = 1 OR velta_demo.r(p_semente, 'linhas', m.codigo_material::text) < 0.15);

  -- Participants with their terms.
  INSERT INTO velta_mat.cotacao_compra_fornecedor
    (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, tipo_frete, valor_frete, desconto, tipo_desconto,
     prazo_entrega, data_validade, enviou_proposta, id_condicao_pagamento_compra, formato_envio, encerrada_web,
     observacao, sequencial_local_entrega)
  SELECT v_cotacao, f.codigo_fornecedor, f.n,
         -- the importer of bearings quotes in dollars
         CASE WHEN p_empresa = 2 AND v_grupo.nome_grupo = 'ROLAMENTOS' AND f.n = 2 THEN 2 ELSE 1 END,
         t.frete, CASE WHEN t.frete = 'F' THEN round((40 + 260 * velta_demo.r(p_semente, 'vf', f.n::text))::numeric, 2)
                       ELSE 0 END,
         CASE WHEN velta_demo.r(p_semente, 'desc', f.n::text) < 0.2 THEN 2 ELSE 0 END, 'P',
         CASE p_estagio WHEN 6 THEN 45 + f.n % 15 WHEN 7 THEN 3 + f.n % 4
                        ELSE 5 + floor(velta_demo.r(p_semente, 'prazo', f.n::text) * 20) END,
         p_abertura + 30, CASE WHEN p_estagio = 0 AND f.n % 3 = 0 AND NOT p_completo THEN 0 ELSE 1 END,
         coalesce((SELECT c.id_condicao_pagamento_compra FROM velta_mat.condicao_pagamento_compra c
                    WHERE c.codigo_fornecedor = f.codigo_fornecedor
                      AND velta_demo.r(p_semente, 'propria', f.n::text) < 0.5),
                  2 + floor(velta_demo.r(p_semente, 'cond', f.n::text) * 6)),
         t.formato, CASE WHEN t.formato = 'W' AND velta_demo.r(p_semente, 'web', f.n::text) < 0.5 THEN 1 ELSE 0 END,
         CASE WHEN velta_demo.r(p_semente, 'obsf', f.n::text) < 0.15 THEN 'PREÇOS SUJEITOS A CONFIRMAÇÃO DE ESTOQUE' END,
         CASE WHEN velta_demo.r(p_semente, 'local', f.n::text) < 0.1 THEN 5 END
    FROM unnest(v_fornec) WITH ORDINALITY AS f(codigo_fornecedor, n)
   CROSS JOIN LATERAL (
     SELECT CASE WHEN velta_demo.r(p_semente, 'frete', f.n::text) < 0.7 THEN 'C'
                 WHEN velta_demo.r(p_semente, 'frete', f.n::text) < 0.9 THEN 'F' ELSE 'R' END AS frete,
            velta_demo.sorteia('{I,E,W,W}', p_semente, 'formato', f.n::text) AS formato) t;

  -- Proposal items, as the server creates them (every participant's in one
  -- statement), then priced.
  PERFORM pkg_cotacao_compra_material.gera_itens_cotacao(v_cotacao, NULL, NULL);

  UPDATE velta_mat.cotacao_compra_material cm
     SET valor_unitario = x.preco, tipo_imposto = 'P', valor_imposto = x.ipi, percentual_icms = x.icms,
         valor_icms_st = x.st, marca = x.marca, prazo_entrega = x.prazo,
         valor_total = round(cm.quantidade_compra * x.preco * (1 + (x.ipi + x.icms) / 100) + x.st, 2)
    FROM (WITH itens AS MATERIALIZED (
            SELECT i.*
              FROM velta_mat.cotacao_compra_fornecedor f
              JOIN velta_mat.cotacao_compra_material i ON i.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
             WHERE f.id_cotacao_compra = v_cotacao)
          SELECT i.id_cotacao_compra_material, y.preco, c.ipi, c.icms, cf.prazo_entrega AS prazo,
                 CASE WHEN c.codigo_familia = 8 THEN round(i.quantidade_compra * y.preco * 0.05, 2) ELSE 0 END AS st,
                 CASE WHEN velta_demo.r(p_semente, 'marca', i.id_cotacao_compra_material::text) < 0.5
                      THEN velta_demo.sorteia('{TRIGOSUL,PLASTIVALE,NORTEX,DUPLEX,FORTLINE,ECOPACK,TECNOPAR}',
                                              p_semente, 'm', i.id_cotacao_compra_material::text) END AS marca
            FROM itens i
            JOIN velta_mat.cotacao_compra_fornecedor cf
              ON cf.id_cotacao_compra_fornecedor = i.id_cotacao_compra_fornecedor
            JOIN velta_mat.material m ON m.codigo_material = i.codigo_material
            JOIN velta_demo.catalogo c ON c.codigo_familia = m.codigo_familia AND c.codigo_grupo = m.codigo_grupo
            JOIN velta_demo.preco_material p ON p.codigo_material = m.codigo_material
           CROSS JOIN LATERAL (
             SELECT CASE WHEN i.id_contrato_fornecedor_item IS NOT NULL THEN i.valor_unitario
                         ELSE round(p.preco * (0.85 + 0.4 * velta_demo.r(p_semente, cf.codigo_fornecedor::text,
                                                                         m.codigo_material::text))
                                    / CASE WHEN cf.codigo_moeda = 2 THEN 5.4 ELSE 1 END
                                    * velta_mat.f_fator_conversao_compra(m.codigo_material, i.codigo_unidade_medida), 4)
                    END AS preco) y
           WHERE cf.id_cotacao_compra = v_cotacao
             -- a supplier does not offer everything; late participants of an open process have not answered yet
             AND (p_completo OR velta_demo.r(p_semente, 'oferta', i.id_cotacao_compra_material::text) < 0.9)
             AND (p_completo OR p_estagio > 0 OR cf.ordem <= greatest(1, cardinality(v_fornec) / 2 + 1))) x
   WHERE cm.id_cotacao_compra_material = x.id_cotacao_compra_material;
  -- Every material gets at least one price.
  UPDATE velta_mat.cotacao_compra_material cm
     SET valor_unitario = p.preco, valor_total = round(cm.quantidade_compra * p.preco, 2)
    FROM velta_mat.cotacao_compra_fornecedor cf, velta_demo.preco_material p
   WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     AND cf.id_cotacao_compra = v_cotacao AND cf.ordem = 1
     AND p.codigo_material = cm.codigo_material
     AND NOT EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_material outro
                       JOIN velta_mat.cotacao_compra_fornecedor ocf
                         ON ocf.id_cotacao_compra_fornecedor = outro.id_cotacao_compra_fornecedor
                      WHERE ocf.id_cotacao_compra = v_cotacao AND outro.codigo_material = cm.codigo_material
                        AND outro.valor_total > 0);

  -- Offer totals; participants that answered are closed.
  UPDATE velta_mat.cotacao_compra_fornecedor cf
     SET valor_total = s.itens + cf.valor_frete - round(s.itens * cf.desconto / 100, 2),
         encerrada = CASE WHEN p_completo OR p_estagio > 0 OR (s.itens > 0 AND cf.ordem % 2 = 1) THEN 1 ELSE 0 END
    FROM (SELECT cm.id_cotacao_compra_fornecedor, sum(cm.valor_total) AS itens
            FROM velta_mat.cotacao_compra_fornecedor f
            JOIN velta_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
           WHERE f.id_cotacao_compra = v_cotacao
           GROUP BY cm.id_cotacao_compra_fornecedor) s
   WHERE s.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor AND cf.id_cotacao_compra = v_cotacao;
  UPDATE velta_mat.cotacao_compra_fornecedor cf SET encerrada = 1
   WHERE cf.id_cotacao_compra = v_cotacao AND (p_completo OR p_estagio > 0)
     AND NOT EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_material cm
                      WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor);

  IF p_estagio = 0 THEN
    RETURN v_proc;
  END IF;

  SELECT CASE WHEN count(DISTINCT codigo_moeda) > 1 THEN 'S' ELSE 'N' END INTO v_converter
    FROM velta_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = v_cotacao;
  PERFORM pkg_cotacao_compra.apurar_vencedor(v_cotacao, p_abertura, v_converter);

  -- Now and then the buyer prefers the runner-up for a material.
  PERFORM pkg_cotacao_compra_material.mudar_vencedor(v_cotacao, x.id_cotacao_compra_fornecedor, x.codigo_material,
                                                     'FORNECEDOR COM MELHOR PRAZO DE ENTREGA E HISTÓRICO DE QUALIDADE.')
     FROM (SELECT DISTINCT ON (cm.codigo_material) cm.codigo_material, cm.id_cotacao_compra_fornecedor
             FROM velta_mat.cotacao_compra_material cm
             JOIN velta_mat.cotacao_compra_fornecedor cf
               ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
            WHERE cf.id_cotacao_compra = v_cotacao AND cm.vencedor = 0 AND cm.valor_total > 0
              AND velta_demo.r(p_semente, 'muda', cm.codigo_material::text) < 0.06
            ORDER BY cm.codigo_material, cm.valor_total) x;

  -- Company 1 splits some materials between the two best offers (60 / 40 %).
  IF p_empresa = 1 THEN
    FOR o IN
      SELECT cm.codigo_material, array_agg(cm.id_cotacao_compra_fornecedor ORDER BY cm.valor_total) AS ids
        FROM velta_mat.cotacao_compra_material cm
        JOIN velta_mat.cotacao_compra_fornecedor cf
          ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
       WHERE cf.id_cotacao_compra = v_cotacao AND cm.valor_total > 0
       GROUP BY cm.codigo_material
      HAVING count(*) >= 2 AND velta_demo.r(p_semente, 'divide', cm.codigo_material::text) < 0.15
    LOOP
      DELETE FROM velta.clausula_in WHERE chave IN (0, 1, 2);
      INSERT INTO velta.clausula_in (chave, numero) SELECT 0, unnest(o.ids[1:2]);
      INSERT INTO velta.clausula_in (chave, numero) SELECT 1, o.codigo_material FROM unnest(o.ids);
      INSERT INTO velta.clausula_in (chave, numero) SELECT 2, unnest(o.ids[3:]);
      PERFORM pkg_cotacao_compra_material.adicionar_vencedor(v_cotacao, o.codigo_material,
                                                            'FORNECIMENTO DIVIDIDO ENTRE OS DOIS MELHORES PREÇOS');
      UPDATE velta_mat.cotacao_compra_material
         SET quantidade = round(quantidade_compra
                                * CASE WHEN id_cotacao_compra_fornecedor = o.ids[1] THEN 0.6 ELSE 0.4 END, 2)
       WHERE codigo_material = o.codigo_material AND id_cotacao_compra_fornecedor = ANY (o.ids[1:2]);
    END LOOP;
  END IF;

  IF p_estagio = 1 THEN
    RETURN v_proc;
  END IF;

  PERFORM pkg_cotacao_compra.gerar_ordem_compra(v_proc.ano_processo, v_proc.numero_processo);
  -- The orders were issued two days after the opening.
  UPDATE velta_mat.ordem_compra oc
     SET data_emissao = p_abertura + 2, data_criacao = p_abertura + 2, usuario_criacao = v_comprador,
         previsao_entrega = p_abertura + 2 + oc.prazo_entrega::int
   WHERE oc.ano_processo = v_proc.ano_processo AND oc.numero_processo = v_proc.numero_processo;
  PERFORM pkg_cotacao_compra.gerar_parcelas(v_proc.ano_processo, v_proc.numero_processo);
  UPDATE velta_mat.processo_compra SET data_encerramento = p_abertura + 2
   WHERE ano_processo = v_proc.ano_processo AND numero_processo = v_proc.numero_processo;

  IF p_estagio = 2 THEN
    RETURN v_proc;
  END IF;
  PERFORM pkg_cotacao_compra.liberar_ordem_compra(v_proc.ano_processo, v_proc.numero_processo);
  IF p_estagio = 3 THEN
    RETURN v_proc;
  END IF;

  -- Approval (or rejection) by the workflow, sending, receiving.
  UPDATE velta_mat.ordem_compra
     SET aprovado = CASE WHEN p_estagio = 5 THEN 'N' ELSE 'S' END, data_aprovado = p_abertura + 3
   WHERE ano_processo = v_proc.ano_processo AND numero_processo = v_proc.numero_processo;
  INSERT INTO velta_ger.historico_workflow (id_tabela_base, chave, resposta, codigo_funcionario, usuario, data)
  SELECT 2, o2.sequencial_ordem_compra, o2.aprovado::text::char(1), 1, 'MSILVA', o2.data_aprovado
    FROM (SELECT oc.sequencial_ordem_compra, CASE WHEN oc.aprovado = 'S' THEN 'A' ELSE 'R' END AS aprovado,
                 oc.data_aprovado
            FROM velta_mat.ordem_compra oc
           WHERE oc.ano_processo = v_proc.ano_processo AND oc.numero_processo = v_proc.numero_processo
             AND oc.numero_ordem_compra % 3 <> 0) o2;
  INSERT INTO velta_mat.aprovacao_ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_funcionario,
                                                data_aprovacao)
  SELECT oc.ano_ordem_compra, oc.numero_ordem_compra, 2, oc.data_aprovado
    FROM velta_mat.ordem_compra oc
   WHERE oc.ano_processo = v_proc.ano_processo AND oc.numero_processo = v_proc.numero_processo
     AND oc.numero_ordem_compra % 3 = 0 AND oc.aprovado = 'S';
  IF p_estagio IN (4, 5) THEN
    RETURN v_proc;
  END IF;

  UPDATE velta_mat.ordem_compra SET enviada = 1, data_envio = p_abertura + 4
   WHERE ano_processo = v_proc.ano_processo AND numero_processo = v_proc.numero_processo;
  FOR o IN
    SELECT oc.ano_ordem_compra, oc.numero_ordem_compra, oc.previsao_entrega,
           row_number() OVER (ORDER BY oc.numero_ordem_compra) AS n
      FROM velta_mat.ordem_compra oc
     WHERE oc.ano_processo = v_proc.ano_processo AND oc.numero_processo = v_proc.numero_processo
  LOOP
    IF p_estagio = 8 AND o.n = 1 THEN
      PERFORM velta_demo.receber(o.ano_ordem_compra, o.numero_ordem_compra,
                                 least(current_date, o.previsao_entrega::date), true);
    ELSIF p_estagio = 9 OR (p_estagio = 10 AND o.n > 1) THEN
      PERFORM velta_demo.receber(o.ano_ordem_compra, o.numero_ordem_compra,
                                 least(current_date, o.previsao_entrega::date), false);
    ELSIF p_estagio = 10 THEN
      UPDATE velta_mat.ordem_compra SET data_baixa = least(current_date, o.previsao_entrega::date + 10),
                                        usuario_baixa = 'MSILVA'
       WHERE ano_ordem_compra = o.ano_ordem_compra AND numero_ordem_compra = o.numero_ordem_compra;
    END IF;
  END LOOP;
  RETURN v_proc;
END $$;

---------------------------------------------------------------------------
-- Statistics of the tables a generating session reads. An ANALYZE inside a
-- transaction keeps its lock on the table until the transaction ends, so a
-- second session generating at the same time would wait for the whole of
-- the first one: a table another session is analysing is skipped (its
-- statistics change only the plans, never what is generated).
CREATE FUNCTION velta_demo.analisar(p_tabelas regclass[]) RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_mensagens text := current_setting('client_min_messages');
BEGIN
  PERFORM set_config('client_min_messages', 'error', true);
  EXECUTE 'ANALYZE (SKIP_LOCKED) ' || array_to_string(p_tabelas, ', ');
  PERFORM set_config('client_min_messages', v_mensagens, true);
END $$;

-- Adds p_processos processes, spread over the last year in every situation.
-- Several sessions may generate at the same time (after the master data
-- exists), each with its own p_semente.
CREATE FUNCTION velta_demo.gerar(p_processos int DEFAULT 90, p_participantes int DEFAULT 5,
                                 p_materiais int DEFAULT 8, p_semente text DEFAULT NULL) RETURNS int
  LANGUAGE plpgsql AS $$
DECLARE
  v_lote    text;
  v_antes   numeric;
  v_analise numeric;
  v_n       int := 0;
  v_gerados numeric[] := '{}';
  r         record;
BEGIN
  PERFORM velta_demo.gerar_cadastros();
  PERFORM velta_demo.analisar('{velta_demo.catalogo, velta_demo.preco_material, velta_mat.material,
                                velta_mat.fornecedor, velta_mat.grupo_fornecedor, velta_mat.contrato_fornecedor,
                                velta_mat.contrato_fornecedor_item}');
  SELECT count(*) INTO v_antes FROM velta_mat.processo_compra;
  v_lote := coalesce(p_semente, v_antes::text);
  v_analise := greatest(25, v_antes * 2);
  -- Thousands of processes of the same shape: plan each statement once.
  PERFORM set_config('plan_cache_mode', 'force_generic_plan', true);
  -- Prices and winners typed by the generator are not buyers' changes.
  PERFORM set_config('velta_demo.gerando', 'sim', true);

  FOR r IN
    SELECT i, x.estagio,
           CASE WHEN velta_demo.r(v_lote, 'empresa', i::text) < 0.5 THEN 1
                WHEN velta_demo.r(v_lote, 'empresa', i::text) < 0.8 THEN 2 ELSE 3 END AS empresa,
           current_date - (a.inicio + floor(velta_demo.r(v_lote, 'dias', i::text) * (a.fim - a.inicio + 1)))::int
             AS abertura
      FROM generate_series(1, p_processos) i
     CROSS JOIN LATERAL (SELECT (i - 1) % 11 AS estagio) x
      JOIN (VALUES (0, 0, 20), (1, 1, 25), (2, 2, 25), (3, 3, 30), (4, 5, 40), (5, 5, 60), (6, 5, 20),
                   (7, 40, 90), (8, 30, 120), (9, 40, 330), (10, 60, 360)) AS a(estagio, inicio, fim)
        ON a.estagio = x.estagio
     ORDER BY abertura, i
  LOOP
    -- The tables grow from nothing inside this one transaction: refresh
    -- their statistics now and then so that plans keep using the indexes.
    v_n := v_n + 1;
    IF v_antes + v_n >= v_analise THEN
      v_analise := v_analise * 2;
      PERFORM velta_demo.analisar('{velta_mat.processo_compra, velta_mat.cotacao_compra,
                                    velta_mat.cotacao_compra_fornecedor, velta_mat.cotacao_compra_material,
                                    velta_mat.solicitacao_compra, velta_mat.ordem_compra, velta_mat.item_compra,
                                    velta_mat.pagamento_compra, velta_mat.nota_entrada, velta_mat.item_entrada,
                                    velta_mat.ordem_compra_entregue}');
    END IF;
    v_gerados := v_gerados || (velta_demo.gerar_processo(
      r.empresa, r.estagio, r.abertura,
      greatest(1, least(p_participantes, 2 + floor(velta_demo.r(v_lote, 'part', r.i::text) * p_participantes)::int)),
      1 + floor(velta_demo.r(v_lote, 'mat', r.i::text) * p_materiais)::int,
      v_lote || ':' || r.i)).numero_processo;
  END LOOP;

  PERFORM set_config('velta_demo.gerando', 'nao', true);

  -- A history of changes on the open processes: the portal's and the buyers'.
  INSERT INTO velta_mat.cotacao_compra_material_log (id_cotacao_compra_material, data_alteracao, usuario, nome_campo,
                                                     valor_anterior, valor_atual, observacao)
  SELECT cm.id_cotacao_compra_material, p.data_abertura + interval '1 day 10 hours', l.usuario, l.campo,
         CASE l.campo WHEN 'VALOR_UNITARIO' THEN trim_scale(round(cm.valor_unitario * 1.08, 4))::text
                      WHEN 'PRAZO_ENTREGA' THEN (cm.prazo_entrega + 5)::text ELSE NULL END,
         CASE l.campo WHEN 'VALOR_UNITARIO' THEN trim_scale(cm.valor_unitario)::text
                      WHEN 'PRAZO_ENTREGA' THEN cm.prazo_entrega::text ELSE cm.marca END,
         CASE WHEN l.usuario = 'MSILVA' THEN 'PREÇO NEGOCIADO POR TELEFONE COM O VENDEDOR' END
    FROM velta_mat.cotacao_compra_material cm
    JOIN velta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
    JOIN velta_mat.cotacao_compra c ON c.id_cotacao_compra = cf.id_cotacao_compra
    JOIN velta_mat.processo_compra p ON p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo
    JOIN unnest(v_gerados) AS g(numero) ON g.numero = p.numero_processo
   CROSS JOIN LATERAL (
     SELECT CASE WHEN cf.formato_envio = 'W' THEN 'VELTA_WEB' ELSE 'MSILVA' END AS usuario,
            velta_demo.sorteia('{VALOR_UNITARIO,VALOR_UNITARIO,PRAZO_ENTREGA}', v_lote, 'log',
                               cm.id_cotacao_compra_material::text) AS campo) l
   WHERE cm.valor_total > 0 AND p.situacao = 'D'
     AND NOT EXISTS (SELECT 1 FROM velta_mat.cotacao_compra_material_log g
                      WHERE g.id_cotacao_compra_material = cm.id_cotacao_compra_material)
     AND velta_demo.r(v_lote, 'log?', cm.id_cotacao_compra_material::text) < 0.15;

  -- Extensions of delivery time granted on closed proposals.
  INSERT INTO velta_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao, usuario, nome_campo,
                                                 valor_anterior, valor_atual)
  SELECT cf.id_cotacao_compra, p.data_abertura + interval '5 days 14 hours', 'MSILVA', 'PRAZO_ENTREGA', (cf.prazo_entrega - 5)::text,
         cf.prazo_entrega::text
    FROM velta_mat.cotacao_compra_fornecedor cf
    JOIN velta_mat.cotacao_compra c ON c.id_cotacao_compra = cf.id_cotacao_compra
    JOIN velta_mat.processo_compra p ON p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo
    JOIN unnest(v_gerados) AS g(numero) ON g.numero = p.numero_processo
   WHERE cf.encerrada = 1 AND cf.prazo_entrega > 5
     AND NOT EXISTS (SELECT 1 FROM velta_mat.hist_alt_cotacao_compra h WHERE h.id_cotacao_compra = c.id_cotacao_compra)
     AND velta_demo.r(v_lote, 'hist', cf.id_cotacao_compra_fornecedor::text) < 0.05;

  RETURN p_processos;
END $$;
