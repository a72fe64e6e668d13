-- Supplier credits, their return invoices and the payments identified
-- against them are read by company: the company of the return's outgoing
-- invoice (routines/velta_fin.sql, routines/velta_mat.sql hold the policies).
ALTER TABLE velta_mat.nota_saida ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.nota_devolucao ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_fin.credito_pagar ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_fin.credito_pagar_identificado ENABLE ROW LEVEL SECURITY;
-- The credit view reads a return's invoice by its key, a credit's payments by the credit.
CREATE INDEX IF NOT EXISTS nota_devolucao_nota_saida ON velta_mat.nota_devolucao (sequencial_nota_saida);
CREATE INDEX IF NOT EXISTS credito_pagar_nota_devolucao ON velta_fin.credito_pagar (id_nota_devolucao);
