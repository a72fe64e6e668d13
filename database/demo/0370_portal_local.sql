-- The demo company invites suppliers to the portal on this machine
-- (portal/run): the token service and the suppliers' pages of velta_portal.
UPDATE velta_mat.parametro_materiais
   SET url_processo_web = 'http://127.0.0.1:8088/p/',
       url_criptografia_cotacao = 'http://127.0.0.1:8088/token/'
 WHERE codigo_empresa = 1;
