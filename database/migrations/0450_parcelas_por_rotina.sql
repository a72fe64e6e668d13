-- An instalment's due date, amount and payment data change only through
-- pkg_ordem_compra.alterar_parcela, which checks the tolerance of the due
-- date and takes the payment data from the supplier's register: a buyer's
-- login may no longer write them directly.
REVOKE UPDATE (data_vencimento, valor_parcela, forma_pagamento, dados_pagamento) ON velta_mat.pagamento_compra
  FROM velta_user;
