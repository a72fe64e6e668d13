-- Row policies on the purchasing tables the buyers read that had none yet:
-- each buyer reads the rows of its permitted companies
-- (routines/velta_mat.sql). Neither the portal nor the sender reads them.
ALTER TABLE velta_mat.ordem_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.item_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.pagamento_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.ordem_compra_entregue ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.aprovacao_ordem_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.participante_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.cotacao_compra_forma_pagar ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.cotacao_compra_material_log ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.hist_alt_cotacao_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.solicitacao_compra_anexos ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.solicitacao_lote ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.contrato_fornecedor ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.contrato_fornecedor_item ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.nota_entrada ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.item_entrada ENABLE ROW LEVEL SECURITY;
