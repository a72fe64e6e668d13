-- Request lines to be bought in another unit were generated with their
-- quantity counted in that unit. QUANTIDADE is in the material's own unit:
-- restate those lines so that the items already made from them (quantity ÷
-- factor of the quoted unit) keep what they were. A new database has no
-- lines yet when this runs, and generates them right.
UPDATE velta_mat.solicitacao_compra s
   SET quantidade = s.quantidade * c.fator
  FROM velta_mat.material m, velta_mat.conversao_unidade c
 WHERE m.codigo_material = s.codigo_material
   AND s.codigo_unidade_medida <> m.codigo_unidade_medida
   AND c.codigo_material = s.codigo_material
   AND c.codigo_unidade_medida = s.codigo_unidade_medida;
