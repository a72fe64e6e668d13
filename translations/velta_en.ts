<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>DetailGridBase</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>EntryGridBase</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Create a new record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Change the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Delete the current record</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filter the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Print a checking report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>FormBase</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>GraficoConsumo</name>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Estoque atual</source>
        <translation>Current stock</translation>
    </message>
    <message>
        <source>Estoque mínimo</source>
        <translation>Minimum stock</translation>
    </message>
</context>
<context>
    <name>ImportaProposta</name>
    <message>
        <source>Disp.</source>
        <translation>Avail.</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>%ICMS</source>
        <translation>%ICMS</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Acresc</source>
        <translation>Surch.</translation>
    </message>
    <message>
        <source>Desc</source>
        <translation>Disc.</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Delivery Time</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Importar Proposta</source>
        <translation>Import Offer</translation>
    </message>
    <message>
        <source>Planilha do Excel (*.xlsx)</source>
        <translation>Excel spreadsheet (*.xlsx)</translation>
    </message>
    <message>
        <source>Esta planilha é a proposta de outro participante ou de outro processo de compra (processo %1). Escolha a planilha devolvida por este participante.</source>
        <translation>This spreadsheet is the offer of another participant or of another purchase process (process %1). Choose the spreadsheet returned by this participant.</translation>
    </message>
    <message>
        <source>Linha %1: o material %2 não faz parte deste processo.</source>
        <translation>Row %1: material %2 is not part of this process.</translation>
    </message>
    <message>
        <source>Linha %1: a unidade "%2" não é a unidade em que o participante cota o material (%3).</source>
        <translation>Row %1: unit "%2" is not the unit in which the participant quotes the material (%3).</translation>
    </message>
    <message>
        <source>A planilha não pode ser importada:</source>
        <translation>The spreadsheet cannot be imported:</translation>
    </message>
    <message>
        <source>A planilha não altera nenhum valor da proposta.</source>
        <translation>The spreadsheet changes no value of the offer.</translation>
    </message>
    <message>
        <source>A planilha altera estes valores da proposta. Deseja importá-los?</source>
        <translation>The spreadsheet changes these values of the offer. Do you want to import them?</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Novo</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Importar</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>A cotação deste participante está encerrada; desfaça o encerramento para importar a proposta.</source>
        <translation>This participant's quotation is closed; undo the closing to import the offer.</translation>
    </message>
</context>
<context>
    <name>ParticipantColumn</name>
    <message>
        <source>Disp.</source>
        <translation>Avail.</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>%ICMS</source>
        <translation>%ICMS</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Acresc</source>
        <translation>Surch.</translation>
    </message>
    <message>
        <source>Desc</source>
        <translation>Disc.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Excluir Participante</source>
        <translation>Remove Participant</translation>
    </message>
    <message>
        <source>Cadastrar Condições de Pagamento</source>
        <translation>Register Payment Conditions</translation>
    </message>
    <message>
        <source>Alterar Observações</source>
        <translation>Change Remarks</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Buyer</translation>
    </message>
    <message>
        <source>A Retirar</source>
        <translation>Pick-up</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>Existem Créditos...</source>
        <translation>Credits Available...</translation>
    </message>
    <message>
        <source>Adicionar Vencedor</source>
        <translation>Add Winner</translation>
    </message>
    <message>
        <source>Alterar Vencedor</source>
        <translation>Change Winner</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>PesquisaPorColuna</name>
    <message>
        <source>"%1" não é um número.</source>
        <translation>"%1" is not a number.</translation>
    </message>
</context>
<context>
    <name>PlanilhaProposta</name>
    <message>
        <source>SEQ</source>
        <translation>SEQ</translation>
    </message>
    <message>
        <source>CÓDIGO</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>PRODUTO</source>
        <translation>PRODUCT</translation>
    </message>
    <message>
        <source>QTDE SOLICITADA</source>
        <translation>QTY REQUESTED</translation>
    </message>
    <message>
        <source>UND</source>
        <translation>UNIT</translation>
    </message>
    <message>
        <source>QTDE OFERECIDA</source>
        <translation>QTY OFFERED</translation>
    </message>
    <message>
        <source>VALOR UNITÁRIO</source>
        <translation>UNIT PRICE</translation>
    </message>
    <message>
        <source>TIPO IMPOSTO (% ou $)</source>
        <translation>TAX TYPE (% or $)</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>ACRÉSCIMO</source>
        <translation>SURCHARGE</translation>
    </message>
    <message>
        <source>DESCONTO</source>
        <translation>DISCOUNT</translation>
    </message>
    <message>
        <source>MARCA</source>
        <translation>BRAND</translation>
    </message>
    <message>
        <source>PRAZO ENTREGA (DIAS)</source>
        <translation>DELIVERY TIME (DAYS)</translation>
    </message>
    <message>
        <source>A planilha de proposta não pode ser importada:</source>
        <translation>The proposal spreadsheet cannot be imported:</translation>
    </message>
    <message>
        <source>Processo Compra:</source>
        <translation>Purchase Process:</translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Supplier:</translation>
    </message>
    <message>
        <source>Data Entrega:</source>
        <translation>Delivery Date:</translation>
    </message>
    <message>
        <source>Preencha as células em destaque e devolva este arquivo, sem mudar o nome das planilhas nem a ordem das linhas.</source>
        <translation>Fill in the highlighted cells and return this file without renaming the sheets or changing the order of the rows.</translation>
    </message>
    <message>
        <source>O arquivo não é uma planilha do Excel (.xlsx) que possa ser lida.</source>
        <translation>The file is not an Excel spreadsheet (.xlsx) that can be read.</translation>
    </message>
    <message>
        <source>O arquivo não é uma planilha de proposta gerada por este sistema.</source>
        <translation>The file is not a proposal spreadsheet made by this system.</translation>
    </message>
    <message>
        <source>A planilha de proposta foi gerada por outra versão do sistema.</source>
        <translation>The proposal spreadsheet was made by another version of the system.</translation>
    </message>
    <message>
        <source>A planilha de proposta não tem a tabela de materiais.</source>
        <translation>The proposal spreadsheet has no table of materials.</translation>
    </message>
    <message>
        <source>Linha %1, coluna %2</source>
        <translation>Row %1, column %2</translation>
    </message>
    <message>
        <source>%1: "%2" não é um número.</source>
        <translation>%1: "%2" is not a number.</translation>
    </message>
    <message>
        <source>%1: o valor não pode ser negativo.</source>
        <translation>%1: the value cannot be negative.</translation>
    </message>
    <message>
        <source>Linha %1: a identificação do item foi alterada.</source>
        <translation>Row %1: the item's identification was changed.</translation>
    </message>
    <message>
        <source>%1: tipo de imposto "%2" inválido. Os valores permitidos são "%" e "$".</source>
        <translation>%1: invalid tax type "%2". The allowed values are "%" and "$".</translation>
    </message>
    <message>
        <source>A planilha não tem nenhum material.</source>
        <translation>The spreadsheet has no material.</translation>
    </message>
    <message>
        <source>%1: "%2" pode ser lido de duas formas (milhar ou casas decimais); digite-o sem separador de milhar ou com outra quantidade de casas decimais.</source>
        <translation>%1: "%2" can be read two ways (thousands or decimals); type it without a thousands separator or with another number of decimals.</translation>
    </message>
    <message numerus="yes">
        <source>... e mais %n problema(s).</source>
        <translation><numerusform>... and %n more problem(s).</numerusform>
            <numerusform>... and %n more problem(s).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrivateFiles</name>
    <message>
        <source>Não foi possível criar a pasta temporária: %1</source>
        <translation>Cannot create the temporary folder: %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
</context>
<context>
    <name>RelatorioBase</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TF_CondicaoPagamentoCompra</name>
    <message>
        <source>Globais</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Condições Pagamento</source>
        <translation>Payment Conditions</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Desconto(%)</source>
        <translation>Discount(%)</translation>
    </message>
</context>
<context>
    <name>TF_CondicaoPagamentoCompraDetalhe</name>
    <message>
        <source>Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Supplier is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Fornecedor inexistente ou inativo!</source>
        <translation>Supplier does not exist or is inactive!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Atenção! Forma de Pagamento não cadatrada!</source>
        <translation>Attention! Payment Method not registered!</translation>
    </message>
    <message>
        <source>Atenção! Não é permitido selecionar Gerar Adiantamento em Condição de Pagamento diferente de à vista</source>
        <translation>Attention! Generate Advance may only be selected for a cash Payment Condition</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Soma do percentual das parcelas não atingiu 100%</source>
        <translation>The instalments' percentages do not add up to 100%</translation>
    </message>
    <message>
        <source>Detalhes Condição Pagamento</source>
        <translation>Payment Condition Details</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Parcelas</source>
        <translation>Instalments</translation>
    </message>
    <message>
        <source>Inclui Itens Pedido</source>
        <translation>Add Order Items</translation>
    </message>
    <message>
        <source>Exclui Itens Pedido</source>
        <translation>Remove Order Items</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Gerar Adiantamento</source>
        <translation>Generate Advance</translation>
    </message>
    <message>
        <source>Percentual</source>
        <translation>Percentage</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompra</name>
    <message>
        <source>Compra de Suprimentos</source>
        <translation>Supplies Purchasing</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>En&amp;viar O.C.</source>
        <translation>Sen&amp;d P.O.</translation>
    </message>
    <message>
        <source>Enviar a(s) orden(s) de compra do processo selecionado</source>
        <translation>Send the purchase order(s) of the selected process</translation>
    </message>
    <message>
        <source>Histórico Prorrogação</source>
        <translation>Extension History</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Redespacho</source>
        <translation>Re-dispatch</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Opened</translation>
    </message>
    <message>
        <source>Cotações</source>
        <translation>Quotations</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Local Entrega</source>
        <translation>Delivery Place</translation>
    </message>
    <message>
        <source>Orden(s) Compra</source>
        <translation>Purchase Order(s)</translation>
    </message>
    <message>
        <source>Histórico de Prorrogação do processo selecionado</source>
        <translation>Extension history of the selected process</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Liberado Aprovação</source>
        <translation>Released for Approval</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Reprovado</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Aguardando Recebimento</source>
        <translation>Awaiting Receipt</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Written Off</translation>
    </message>
    <message>
        <source>Enviar O.C.</source>
        <translation>Send P.O.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalhe</name>
    <message>
        <source>Local Entrega</source>
        <translation>Delivery Place</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Delivery Time</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Valid Until</translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation>Payment Terms</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Frete por Conta</source>
        <translation>Freight Paid By</translation>
    </message>
    <message>
        <source>Valor Frete</source>
        <translation>Freight Amount</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Acréscimo</source>
        <translation>Surcharge</translation>
    </message>
    <message>
        <source>Formato Envio</source>
        <translation>Sending Format</translation>
    </message>
    <message>
        <source>Impresso</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Carregando dados. Por favor aguarde...</source>
        <translation>Loading data. Please wait...</translation>
    </message>
    <message>
        <source>Desfazer Encerramento Cotação</source>
        <translation>Undo Quotation Closing</translation>
    </message>
    <message>
        <source>Cotação encerrada</source>
        <translation>Quotation closed</translation>
    </message>
    <message>
        <source>Encerrar Cotação</source>
        <translation>Close Quotation</translation>
    </message>
    <message>
        <source>Fornecedor finalizou digitação</source>
        <translation>Supplier finished typing</translation>
    </message>
    <message>
        <source>Liberado para digitação de preços</source>
        <translation>Open for price entry</translation>
    </message>
    <message>
        <source>Código: </source>
        <translation>Code: </translation>
    </message>
    <message>
        <source>Descrição: </source>
        <translation>Description: </translation>
    </message>
    <message>
        <source>Solicitante: </source>
        <translation>Requester: </translation>
    </message>
    <message>
        <source>Marca Solicitada: </source>
        <translation>Requested Brand: </translation>
    </message>
    <message>
        <source>Valor Ideal</source>
        <translation>Best Value</translation>
    </message>
    <message>
        <source> menor que o ideal</source>
        <translation> below the best value</translation>
    </message>
    <message>
        <source> maior que o ideal</source>
        <translation> above the best value</translation>
    </message>
    <message>
        <source>Detalhes Compra de Suprimentos</source>
        <translation>Supplies Purchasing Details</translation>
    </message>
    <message>
        <source>Localiza</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Atualiza Tela</source>
        <translation>Refresh Screen</translation>
    </message>
    <message>
        <source>Enviar Convites</source>
        <translation>Send Invitations</translation>
    </message>
    <message>
        <source>Enviar convites da orden de compra </source>
        <translation>Send the purchase invitations </translation>
    </message>
    <message>
        <source>Processo Compra</source>
        <translation>Purchase Process</translation>
    </message>
    <message>
        <source>Data Abertura</source>
        <translation>Opening Date</translation>
    </message>
    <message>
        <source>Redespacho</source>
        <translation>Re-dispatch</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source> Ordens de Compras </source>
        <translation> Purchase Orders </translation>
    </message>
    <message>
        <source>Inicio dos Fornecedores</source>
        <translation>First Suppliers</translation>
    </message>
    <message>
        <source>Final dos Fornecedores</source>
        <translation>Last Suppliers</translation>
    </message>
    <message>
        <source>Incluir Solicitação</source>
        <translation>Add Request</translation>
    </message>
    <message>
        <source>Excluir Solicitação</source>
        <translation>Remove Request</translation>
    </message>
    <message>
        <source>Incluir Participante</source>
        <translation>Add Participant</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Imprimir Proposta</source>
        <translation>Print Proposal</translation>
    </message>
    <message>
        <source>Imprimir a Proposta Compra</source>
        <translation>Print the Purchase Proposal</translation>
    </message>
    <message>
        <source>Enviar Proposta</source>
        <translation>Send Proposal</translation>
    </message>
    <message>
        <source>Enviar por E-mail a Proposta Compra</source>
        <translation>E-mail the Purchase Proposal</translation>
    </message>
    <message>
        <source>Enviar Convite</source>
        <translation>Send Invitation</translation>
    </message>
    <message>
        <source>Enviar Convite por E-mail da Proposta Compra</source>
        <translation>E-mail the Invitation for the Purchase Proposal</translation>
    </message>
    <message>
        <source>Deseja excluir o participante </source>
        <translation>Do you want to remove the participant </translation>
    </message>
    <message>
        <source>Excluindo participante. Por favor aguarde...</source>
        <translation>Removing participant. Please wait...</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s).</source>
        <translation>ATTENTION: No supplier has been selected.</translation>
    </message>
    <message>
        <source>A proposta deste participante foi alterada por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>This participant's offer was changed by another user! Please leave and enter this Purchase Process again to Refresh your screen! </translation>
    </message>
    <message>
        <source>Prazo Pagamento não localizado para o Fornecedor!</source>
        <translation>Payment term not found for the Supplier!</translation>
    </message>
    <message>
        <source>A Data de Validade deve ser maior ou igual a data atual! </source>
        <translation>The Validity Date must be on or after today's date! </translation>
    </message>
    <message>
        <source>Não é possível alterar os dados, a cotação está encerrada!</source>
        <translation>The data cannot be changed, the quotation is closed!</translation>
    </message>
    <message>
        <source>É necessário informar os Prazos! </source>
        <translation>The Terms must be entered! </translation>
    </message>
    <message>
        <source>Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! </source>
        <translation>Quotation already Reopened by Another User! Please leave and enter this Purchase Process again to Refresh your screen! </translation>
    </message>
    <message>
        <source>É necessário digitar os valores dos materiais !</source>
        <translation>The prices of the materials must be entered !</translation>
    </message>
    <message>
        <source>Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! </source>
        <translation>Quotation already closed by Another User! Please leave and enter this Purchase Process again to Refresh your screen! </translation>
    </message>
    <message>
        <source>O arquivo não foi encontrado!</source>
        <translation>The file was not found!</translation>
    </message>
    <message>
        <source>Erro ao Anexar o Arquivo. Por favor verifique.</source>
        <translation>Error Attaching the File. Please check.</translation>
    </message>
    <message>
        <source>O anexo "%1" é um programa e não será aberto.</source>
        <translation>The attachment "%1" is a program and will not be opened.</translation>
    </message>
    <message>
        <source>Tipo imposto inválido. Os valores permitidos são "%" e "$" !</source>
        <translation>Invalid tax type. The allowed values are "%" and "$" !</translation>
    </message>
    <message>
        <source>A unidade de medida informada não está cadastrada para o material </source>
        <translation>The unit of measure entered is not registered for material </translation>
    </message>
    <message>
        <source>Por favor informe uma unidade válida ou cadastre-a no Cadastro de Materiais, aba Compras , grupo Conversão de Unidades!</source>
        <translation>Please enter a valid unit or register it in the Materials record, Purchasing tab , Unit Conversion group!</translation>
    </message>
    <message>
        <source>Não é possível alterar o valor do item, pois o mesmo é de origem de um contrato!</source>
        <translation>The item's price cannot be changed, as it comes from a contract!</translation>
    </message>
    <message>
        <source>A proposta deste material foi alterada por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>The offer for this material was changed by another user! Please leave and enter this Purchase Process again to refresh your screen! </translation>
    </message>
    <message>
        <source>dias a contar da Data Emissão da O.C.</source>
        <translation>days from the P.O. issue date</translation>
    </message>
    <message>
        <source>dias a contar da Data Aprovação da O.C.</source>
        <translation>days from the P.O. approval date</translation>
    </message>
    <message>
        <source>dias a contar da Data Envio da O.C.</source>
        <translation>days from the P.O. sending date</translation>
    </message>
    <message>
        <source>dias</source>
        <translation>days</translation>
    </message>
    <message>
        <source>O arquivo "%1" passa do limite de %2 MB para um anexo.</source>
        <translation>The file "%1" exceeds the %2 MB limit for an attachment.</translation>
    </message>
    <message>
        <source>A validade da proposta deste participante terminou em %1: a cotação continua encerrada e a alteração não foi gravada. Para alterar os prazos, desfaça o encerramento e informe uma nova Data de Validade.</source>
        <translation>This participant's offer expired on %1: the quotation stays closed and the change was not saved. To change the terms, undo the closing and enter a new Validity Date.</translation>
    </message>
    <message>
        <source>Todos os arquivos</source>
        <translation>All Files</translation>
    </message>
    <message>
        <source>Deseja excluir o anexo %1 ?</source>
        <translation>Delete the attachment %1?</translation>
    </message>
    <message>
        <source>Nenhum programa deste computador abriu o anexo "%1". Uma cópia dele está em %2</source>
        <translation>No program on this computer opened the attachment "%1". A copy of it is in %2</translation>
    </message>
    <message>
        <source>Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>Please leave and enter this Purchase Process again to Refresh your screen! </translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor verifique.</source>
        <translation>ATTENTION! There are already tracked items, so an untracked item cannot be added. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor verifique.</source>
        <translation>ATTENTION! There are already untracked items, so a tracked item cannot be added. Please check.</translation>
    </message>
    <message>
        <source>Itens de Solicitações originados de Lote são agrupados e não poderão ser excluídos individualmente. Ao confirmar, todos os itens relacionadas ao Lote serão excluídos! Deseja continuar?</source>
        <translation>Request items that come from a Batch are grouped and cannot be removed one by one. On confirming, all items of the Batch will be removed! Do you want to continue?</translation>
    </message>
    <message>
        <source>Deseja excluir a solicitação?</source>
        <translation>Do you want to remove the request?</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Os participantes (</source>
        <translation>The participants (</translation>
    </message>
    <message>
        <source>) ainda não encerraram a cotação !</source>
        <translation>) have not closed their quotation yet !</translation>
    </message>
    <message>
        <source>Não é possível Fechar a Compra sem antes Apurar o Vencedor! </source>
        <translation>The Purchase cannot be Closed before the Winner is Determined! </translation>
    </message>
    <message>
        <source>Esta Compra já foi reaberta por outro usuário! </source>
        <translation>This Purchase has already been reopened by another user! </translation>
    </message>
    <message>
        <source>Esta Compra já foi fechada por outro usuário! </source>
        <translation>This Purchase has already been closed by another user! </translation>
    </message>
    <message>
        <source>Deseja fechar a compra?</source>
        <translation>Do you want to close the purchase?</translation>
    </message>
    <message>
        <source>Deseja reabrir a compra?</source>
        <translation>Do you want to reopen the purchase?</translation>
    </message>
    <message>
        <source>! Atenção! Não é possível fechar a compra sem os itens informados! </source>
        <translation>! Attention! The purchase cannot be closed without its items! </translation>
    </message>
    <message>
        <source>&amp;Obter Vencedor</source>
        <translation>&amp;Get Winner</translation>
    </message>
    <message>
        <source>Limpar Venced&amp;or</source>
        <translation>Clear Winn&amp;er</translation>
    </message>
    <message>
        <source>&amp;Reabrir Compra</source>
        <translation>&amp;Reopen Purchase</translation>
    </message>
    <message>
        <source>&amp;Fechar Compra</source>
        <translation>&amp;Close Purchase</translation>
    </message>
    <message>
        <source>Por que este vencedor?</source>
        <translation>Why this winner?</translation>
    </message>
    <message>
        <source>Mostra como o servidor comparou as propostas do material selecionado</source>
        <translation>Shows how the server compared the offers for the selected material</translation>
    </message>
    <message>
        <source>O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! </source>
        <translation>The Winner Determination has already been cancelled by another user! </translation>
    </message>
    <message>
        <source>O Vencedor já foi apurado por outro usuário! </source>
        <translation>The Winner has already been determined by another user! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material </source>
        <translation>ATTENTION: No quotation has a price for the material </translation>
    </message>
    <message>
        <source>ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver %1 fornecedores participantes. Por favor, adicione mais participantes ao processo para prosseguir</source>
        <translation>ATTENTION. According to the value of this process's quotations, %1 participating suppliers are required. Please add more participants to the process to continue</translation>
    </message>
    <message>
        <source>ATENÇÃO. Não foi possível obter o Vendedor para o Material (</source>
        <translation>ATTENTION. No Winner could be determined for the Material (</translation>
    </message>
    <message>
        <source>, não há fornecedor(es) informado(s) com homologação BRC Vigente.</source>
        <translation>, no supplier given has a current BRC approval.</translation>
    </message>
    <message>
        <source>Deseja apurar o vencedor deste processo de compra ?</source>
        <translation>Do you want to determine the winner of this purchase process ?</translation>
    </message>
    <message>
        <source>Apurando o vencedor. Por favor aguarde...</source>
        <translation>Determining the winner. Please wait...</translation>
    </message>
    <message>
        <source>Deseja cancelar o processo de apuração do vencedor deste processo de compra ?</source>
        <translation>Do you want to cancel the winner determination of this purchase process ?</translation>
    </message>
    <message>
        <source>Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !</source>
        <translation>This supplier cannot be the winner, as no prices were entered for it !</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheCredito</name>
    <message>
        <source>Detalhes Créditos</source>
        <translation>Credit Details</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do titulo</source>
        <translation>Show the bill details</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pending</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFechamento</name>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>OC</source>
        <translation>PO</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Tipo Frete</source>
        <translation>Freight Type</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Delivery Time</translation>
    </message>
    <message>
        <source>Data Emissão OC</source>
        <translation>PO Issue Date</translation>
    </message>
    <message>
        <source>Previsão Entrega</source>
        <translation>Expected Delivery</translation>
    </message>
    <message>
        <source>SubTotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Valor Frete (+)</source>
        <translation>Freight (+)</translation>
    </message>
    <message>
        <source>Desconto (-)</source>
        <translation>Discount (-)</translation>
    </message>
    <message>
        <source>Acréscimo (+)</source>
        <translation>Surcharge (+)</translation>
    </message>
    <message>
        <source>IPI (+)</source>
        <translation>IPI (+)</translation>
    </message>
    <message>
        <source>ST (+)</source>
        <translation>ST (+)</translation>
    </message>
    <message>
        <source>ICMS (+)</source>
        <translation>ICMS (+)</translation>
    </message>
    <message>
        <source>Total Compra</source>
        <translation>Purchase Total</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Instalment Amount</translation>
    </message>
    <message>
        <source>Data Pagamento</source>
        <translation>Payment Date</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Vlr. Unit.</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>%ICMS</source>
        <translation>%ICMS</translation>
    </message>
    <message>
        <source>%IPI</source>
        <translation>%IPI</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Fechamento Cotação de Compra</source>
        <translation>Purchase Quotation Closing</translation>
    </message>
    <message>
        <source>&amp;Desfazer Fechamento</source>
        <translation>&amp;Undo Closing</translation>
    </message>
    <message>
        <source>Desfazer Fechamento</source>
        <translation>Undo Closing</translation>
    </message>
    <message>
        <source>&amp;Enviar Aprovação</source>
        <translation>&amp;Send for Approval</translation>
    </message>
    <message>
        <source>Enviar para Aprovação</source>
        <translation>Send for Approval</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Payment Condition</translation>
    </message>
    <message>
        <source>Itens Comprados</source>
        <translation>Purchased Items</translation>
    </message>
    <message>
        <source>Alterar Vencimentos</source>
        <translation>Change Due Dates</translation>
    </message>
    <message>
        <source>Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento informada. Por favor, verifique!</source>
        <translation>Attention! There are no Instalments registered for the given Payment Condition. Please check!</translation>
    </message>
    <message>
        <source>Todas as Ordens de Compra relacionadas a esse processo serão enviados para aprovação! Confirma?</source>
        <translation>All Purchase Orders of this process will be sent for approval! Confirm?</translation>
    </message>
    <message>
        <source>Atenção! Ordem de Compra (%1), não confere os valores das parcelas com os valores da compra, total das parcelas (%2), total da compra (%3).</source>
        <translation>Attention! Purchase Order (%1): the instalments do not match the purchase, instalments total (%2), purchase total (%3).</translation>
    </message>
    <message>
        <source>Este processo, cancelará as ordens de compra que foram liberadas para aprovação, deseja continuar ?</source>
        <translation>This will cancel the purchase orders released for approval, do you want to continue ?</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFechamentoCondicao</name>
    <message>
        <source>Forma Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Dígito Agência</source>
        <translation>Branch Digit</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Dígito Conta</source>
        <translation>Account Digit</translation>
    </message>
    <message>
        <source>Tipo Chave Pix</source>
        <translation>Pix Key Type</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Pix Key</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>Tax ID</translation>
    </message>
    <message>
        <source>Tipo Pessoa</source>
        <translation>Person Type</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Forma</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Pagamento</source>
        <translation>Payment</translation>
    </message>
    <message>
        <source>Seq.</source>
        <translation>Seq.</translation>
    </message>
    <message>
        <source>Condição de Pagamento</source>
        <translation>Payment Condition</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Instalment Amount</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Dados Pagamento</source>
        <translation>Payment Data</translation>
    </message>
    <message>
        <source>Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %1 está com a Preferência de Pagamento e Dados Bancários incompletos! Por favor, preencha essas informações no Cadastro da Entidade / Fornecedor para prosseguir!</source>
        <translation>This Payment Form cannot be used because Supplier %1 has incomplete Payment Preference and Bank Data! Please fill them in the Entity / Supplier Register to continue!</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFornecedor</name>
    <message>
        <source>Detalhes Participante</source>
        <translation>Participant Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>Tax ID</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Vendedor</source>
        <translation>Salesperson</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheJustificativa</name>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>Digite a justificativa para informar quantidade diferente da solicitada</source>
        <translation>Type the justification for quoting a quantity different from the requested one</translation>
    </message>
    <message>
        <source>Deseja realmente informar uma quantidade diferente da solicitada do material </source>
        <translation>Do you really want to enter a quantity different from the requested one for material </translation>
    </message>
    <message>
        <source>É necessário informar a justificativa!</source>
        <translation>A justification is required!</translation>
    </message>
    <message>
        <source>A justificativa deve ter no mínimo 15 caracteres</source>
        <translation>The justification must have at least 15 characters</translation>
    </message>
    <message>
        <source>Digite a justificativa para mudar o vencedor da proposta de compra</source>
        <translation>Type the justification for changing the winner of the purchase proposal</translation>
    </message>
    <message>
        <source>Deseja mudar o vencedor do material </source>
        <translation>Do you want to change the winner of material </translation>
    </message>
    <message>
        <source>A justificativa deve ter no minimo 15 caracteres</source>
        <translation>The justification must have at least 15 characters</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheMotivoVencedor</name>
    <message>
        <source>único participante que pode vencer</source>
        <translation>only participant that can win</translation>
    </message>
    <message>
        <source>menor total convertido</source>
        <translation>lowest converted total</translation>
    </message>
    <message>
        <source>empate no total: menor prazo de entrega</source>
        <translation>tie on total: shortest delivery time</translation>
    </message>
    <message>
        <source>empate no total e no prazo: primeira posição</source>
        <translation>tie on total and delivery time: first position</translation>
    </message>
    <message>
        <source>total maior que o do vencedor</source>
        <translation>total above the winner's</translation>
    </message>
    <message>
        <source>mesmo total, prazo de entrega maior</source>
        <translation>same total, longer delivery time</translation>
    </message>
    <message>
        <source>mesmo total e prazo, posição seguinte</source>
        <translation>same total and delivery time, later position</translation>
    </message>
    <message>
        <source>sem valor para o material</source>
        <translation>no price for the material</translation>
    </message>
    <message>
        <source>sem homologação BRC vigente para o tipo do material</source>
        <translation>no BRC approval in force for the material type</translation>
    </message>
    <message>
        <source>Pos.</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Índice</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Total Convertido</source>
        <translation>Converted Total</translation>
    </message>
    <message>
        <source>% Valor Ideal</source>
        <translation>% Best Value</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Delivery Time</translation>
    </message>
    <message>
        <source>Lugar</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>Regra</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Pela regra do servidor vence %1: %2.</source>
        <translation>By the server's rule %1 wins: %2.</translation>
    </message>
    <message>
        <source>Vencedor escolhido manualmente: %1, por %2 em %3. Justificativa: %4</source>
        <translation>Winner chosen manually: %1, by %2 on %3. Justification: %4</translation>
    </message>
    <message>
        <source>Nenhum participante pode vencer este material.</source>
        <translation>No participant can win this material.</translation>
    </message>
    <message>
        <source>O material está sem vencedor.</source>
        <translation>The material has no winner.</translation>
    </message>
    <message>
        <source>Vencedor(es) atual(is): %1.</source>
        <translation>Current winner(s): %1.</translation>
    </message>
    <message>
        <source>Por que este vencedor?</source>
        <translation>Why this winner?</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Material: %1</source>
        <translation>Material: %1</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheParticipante</name>
    <message>
        <source>Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Supplier is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique.</source>
        <translation>ATTENTION! The Supplier has no BRC approval in force. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Tipo de Material %1 - %2 não está homologado para o fornecedor %3 - %4. Por favor verifique.</source>
        <translation>ATTENTION! Material Type %1 - %2 is not approved for supplier %3 - %4. Please check.</translation>
    </message>
    <message>
        <source>Selecione pelo menos um Fornecedor</source>
        <translation>Select at least one Supplier</translation>
    </message>
    <message>
        <source>Adicionando fornecedor(es). Por favor aguarde...</source>
        <translation>Adding supplier(s). Please wait...</translation>
    </message>
    <message>
        <source>Adiciona Participante na Cotação de Compra</source>
        <translation>Add Participant to the Purchase Quotation</translation>
    </message>
    <message>
        <source>Sugeridos</source>
        <translation>Suggested</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>P&amp;esquisar</source>
        <translation>S&amp;earch</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>Tax ID</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>Tax ID</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheSolicitacao</name>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>No Solicitação</source>
        <translation>Request No.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Nome Material</source>
        <translation>Material Name</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Application</translation>
    </message>
    <message>
        <source>Prioridade</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Employee</translation>
    </message>
    <message>
        <source>Nome Funcionário</source>
        <translation>Employee Name</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, adicione manualmente!</source>
        <translation>Not all suppliers with a contract can be added automatically, as that exceeds the limit of 5 suppliers in the quotation. Please add them manually!</translation>
    </message>
    <message>
        <source>Existe fornecedor com contrato para esse material. Será incluso automaticamente.</source>
        <translation>There is a supplier with a contract for this material. It will be added automatically.</translation>
    </message>
    <message>
        <source>Selecione pelo menos uma Solicitação</source>
        <translation>Select at least one Request</translation>
    </message>
    <message>
        <source>Adicionando material(is). Por favor aguarde...</source>
        <translation>Adding material(s). Please wait...</translation>
    </message>
    <message>
        <source>Solicitações de Compra originadas de Lote são agrupadas e não poderão ser inseridas individualmente. Ao confirmar, todas as Solicitações relacionadas ao Lote serão incluídas! Deseja continuar?</source>
        <translation>Purchase Requests that come from a Batch are grouped and cannot be added one by one. On confirming, all Requests of the Batch will be added! Do you want to continue?</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Não Houve Compras no Período de </source>
        <translation>There Were No Purchases in the Period from </translation>
    </message>
    <message>
        <source> à </source>
        <translation> to </translation>
    </message>
    <message>
        <source>Adiciona Solicitação na Cotação de Compra</source>
        <translation>Add Request to the Purchase Quotation</translation>
    </message>
    <message>
        <source>&amp;Adicionar</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Detalhe Solicitação</source>
        <translation>Request &amp;Details</translation>
    </message>
    <message>
        <source>Últimas &amp;Compras</source>
        <translation>Last &amp;Purchases</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filter the data</translation>
    </message>
    <message>
        <source>E&amp;mpresa</source>
        <translation>Co&amp;mpany</translation>
    </message>
    <message>
        <source> Estoque</source>
        <translation> Stock</translation>
    </message>
    <message>
        <source> Aplicação Direta</source>
        <translation> Direct Application</translation>
    </message>
    <message>
        <source> Itens Sem Contrato</source>
        <translation> Items Without Contract</translation>
    </message>
    <message>
        <source> Itens Com Contrato</source>
        <translation> Items With Contract</translation>
    </message>
    <message>
        <source>Família / Grupo</source>
        <translation>Family / Group</translation>
    </message>
    <message>
        <source>Solicitações Agrupadas</source>
        <translation>Grouped Requests</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheVencedores</name>
    <message>
        <source>Vencedores</source>
        <translation>Winners</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Vencedor</source>
        <translation>Winner</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheVencedoresJustificativa</name>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>Digite a justificativa por adicionar/remover vencedores na proposta de compra</source>
        <translation>Type the justification for adding/removing winners in the purchase proposal</translation>
    </message>
    <message>
        <source>Digite a justificativa por informar quantidade maior que a solicitada</source>
        <translation>Type the justification for entering a quantity above the requested one</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!</source>
        <translation>A justification is required for adding/removing winners in the Purchase Process!</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa por informar quantidade maior que a solicitada!</source>
        <translation>A justification is required for entering a quantity above the requested one!</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraEnviarOrdemCompra</name>
    <message>
        <source>Enviar Orden(s) de Compra</source>
        <translation>Send Purchase Order(s)</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar a(s) orden(s) de compra</source>
        <translation>Send the purchase order(s)</translation>
    </message>
    <message>
        <source>Se&amp;lecionar Todos</source>
        <translation>Se&amp;lect All</translation>
    </message>
    <message>
        <source>Selecionar todos os fornecedores</source>
        <translation>Select all suppliers</translation>
    </message>
    <message>
        <source>Remetente</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Formato Envio</source>
        <translation>Sending Format</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !</source>
        <translation>The supplier(s) to send the purchase order to must be selected !</translation>
    </message>
    <message>
        <source>Deseja enviar o E-Mail para todos os fornecedores selecionados ?</source>
        <translation>Do you want to send the E-Mail to all selected suppliers ?</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros Materiais. Por favor verifique.</source>
        <translation>ATTENTION! The Auto Text of the Purchase Order group, Purchasing tab, has not been set in the Materials Parameters. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique.</source>
        <translation>ATTENTION! The Notification Process record was not found. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros no Cadastro de Empresa.</source>
        <translation>ATTENTION: There are no data for sending the email. Please check the parameters in the Company Register.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor verifique.</source>
        <translation>ATTENTION! The Sender has not been set in the Notification Process record. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros Materiais. Por favor verifique.</source>
        <translation>ATTENTION! The Auto Text of the Purchase Order group has not been set in the Materials Parameters. Please check.</translation>
    </message>
    <message>
        <source>Arquivo: </source>
        <translation>File: </translation>
    </message>
    <message>
        <source> Processo: </source>
        <translation> Process: </translation>
    </message>
    <message>
        <source> Solicitação: </source>
        <translation> Request: </translation>
    </message>
    <message>
        <source>ATENÇÃO: Cada arquivo anexado deverá ter no máximo </source>
        <translation>ATTENTION: Each attached file must be at most </translation>
    </message>
    <message>
        <source> Mb.</source>
        <translation> MB.</translation>
    </message>
    <message>
        <source>Os Arquivos abaixo não serão anexados.</source>
        <translation>The Files below will not be attached.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente.</source>
        <translation>ATTENTION: Error generating the email notification. Please try again.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraHistorico</name>
    <message>
        <source>Histórico de Alterações Efetuadas</source>
        <translation>History of Changes Made</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Previous Value</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>New Value</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraObservacao</name>
    <message>
        <source>Observações e Histórico - </source>
        <translation>Remarks and History - </translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Observações e Histórico do Processo </source>
        <translation>Remarks and History of Process </translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Supplier:</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Previous Value</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>New Value</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Histórico Alterações Materiais</source>
        <translation>Material Changes History</translation>
    </message>
    <message>
        <source>Observações Proposta</source>
        <translation>Proposal Remarks</translation>
    </message>
    <message>
        <source>Observações Fornecedor</source>
        <translation>Supplier Remarks</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Print a checking report</translation>
    </message>
    <message>
        <source>&amp;Histórico Alterações Materiais</source>
        <translation>Material Changes &amp;History</translation>
    </message>
    <message>
        <source>Observações &amp;Proposta</source>
        <translation>&amp;Proposal Remarks</translation>
    </message>
    <message>
        <source>Observações &amp;Fornecedor</source>
        <translation>&amp;Supplier Remarks</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraUltimasCompras</name>
    <message>
        <source>Detalhes</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Qtde Solicitada</source>
        <translation>Qty Requested</translation>
    </message>
    <message>
        <source>Últimas Compras</source>
        <translation>Last Purchases</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Quantidades Ajustadas</source>
        <translation>Adjusted Quantities</translation>
    </message>
    <message>
        <source>Alterar Remessa</source>
        <translation>Change Shipment</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Incoming Invoice</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Código Empresa</source>
        <translation>Company Code</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Participante</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>Qtde Ajustada</source>
        <translation>Adjusted Qty</translation>
    </message>
    <message>
        <source>Justiticativa</source>
        <translation>Justification</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Save and insert a new record</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Purchase Request Detail</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Exp. Delivery</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>Current month</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Average Consumption</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending Requests</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Pending Orders</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Last purchase price</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Request Type</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Application</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>Purchase Priority?</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Service Order</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Consumption Classification</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Pendências</source>
        <translation>Pending Items</translation>
    </message>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Add Attachment</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Delete Attachment</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>View Attachment</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>View Attachment</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Send to Supplier</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>O anexo "%1" é um programa e não será aberto.</source>
        <translation>The attachment "%1" is a program and will not be opened.</translation>
    </message>
    <message>
        <source>Nenhum programa deste computador abriu o anexo "%1". Uma cópia dele está em %2</source>
        <translation>No program on this computer opened the attachment "%1". A copy of it is in %2</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>%1: grave ou cancele as alterações pendentes antes de atualizar uma linha</source>
        <translation>%1: apply or cancel the cached updates before refreshing a row</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Historico_Consumo_Compras</name>
    <message>
        <source>"%1" não é um número válido.</source>
        <translation>"%1" is not a valid number.</translation>
    </message>
    <message>
        <source>Consulta e Impressão de Solicitações de Compra</source>
        <translation>Purchase Requests Query and Printing</translation>
    </message>
    <message>
        <source>Selecionar tudo ...</source>
        <translation>Select all ...</translation>
    </message>
    <message>
        <source>Data Inicial ou Data Final não pode ser nula !</source>
        <translation>Start Date or End Date cannot be empty !</translation>
    </message>
    <message>
        <source>Data Inicial não pode ser maior que Data Final !</source>
        <translation>Start Date cannot be after End Date !</translation>
    </message>
    <message>
        <source>É necessário selecionar as solicitações !</source>
        <translation>The requests must be selected !</translation>
    </message>
</context>
<context>
    <name>TF_IdentificacaoCreditoPagarDetalhe</name>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Bill</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Acréscimos</source>
        <translation>Surcharges</translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Discounts</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>ATENÇÃO: O Total líquido dos títulos, ultrapassa o valor do crédito !</source>
        <translation>ATTENTION: The net Total of the bills exceeds the credit amount !</translation>
    </message>
    <message>
        <source>Detalhes Crédito Fornecedor</source>
        <translation>Supplier Credit Details</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Write-off Type</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Valor Pendente</source>
        <translation>Outstanding Amount</translation>
    </message>
    <message>
        <source>&amp;Critério</source>
        <translation>&amp;Criterion</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Títulos</source>
        <translation>Bills</translation>
    </message>
    <message>
        <source>Número Título</source>
        <translation>Bill Number</translation>
    </message>
    <message>
        <source>Código Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>&amp;Baixar</source>
        <translation>&amp;Write Off</translation>
    </message>
    <message>
        <source>Baixar(&amp;Detalhes)</source>
        <translation>Write Off(&amp;Details)</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TF_Loading</name>
    <message>
        <source>Por favor aguarde. Processanando as informações...</source>
        <translation>Please wait. Processing the information...</translation>
    </message>
</context>
<context>
    <name>TF_Notify</name>
    <message>
        <source>Não foi possível ler o arquivo "%1".</source>
        <translation>The file "%1" could not be read.</translation>
    </message>
    <message>
        <source>Notificação</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar Notificação</source>
        <translation>Send Notification</translation>
    </message>
    <message>
        <source>Remetente</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Selecionar o Assunto</source>
        <translation>Select the Subject</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Destinatários</source>
        <translation>Recipients</translation>
    </message>
    <message>
        <source>Outro e-mail</source>
        <translation>Other e-mail</translation>
    </message>
    <message>
        <source>Incluir outro e-mail da entidade</source>
        <translation>Add another e-mail of the entity</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>Anexar Arquivo</source>
        <translation>Attach File</translation>
    </message>
    <message>
        <source>Remover Anexo</source>
        <translation>Remove Attachment</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>ATENÇÃO: O Arquivo</source>
        <translation>WARNING: The File</translation>
    </message>
    <message>
        <source> já foi anexado. Por favor verifique.</source>
        <translation> has already been attached. Please check.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta temporária para abrir o anexo.</source>
        <translation>The temporary folder to open the attachment could not be created.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo "%1".</source>
        <translation>The file "%1" could not be opened.</translation>
    </message>
    <message>
        <source>É Necessário Informar uma Mensagem para a Entidade: </source>
        <translation>A Message Is Required for the Entity: </translation>
    </message>
    <message>
        <source>É Necessário Informar o Remetente para a Entidade: </source>
        <translation>The Sender Is Required for the Entity: </translation>
    </message>
    <message>
        <source>É Necessário Informar o Assunto para a Entidade: </source>
        <translation>The Subject Is Required for the Entity: </translation>
    </message>
    <message>
        <source>É Necessário informar o Email para a Entidade: </source>
        <translation>The Email Is Required for the Entity: </translation>
    </message>
    <message>
        <source>Email Inválido para a Entidade: </source>
        <translation>Invalid Email for the Entity: </translation>
    </message>
    <message>
        <source>Deseja Enviar as Notificações?</source>
        <translation>Do you want to send the notifications?</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.</source>
        <translation>WARNING! No recipient is selected. Please check.</translation>
    </message>
    <message>
        <source>Notificações Geradas com Sucesso!</source>
        <translation>Notifications Generated Successfully!</translation>
    </message>
    <message>
        <source>Erro: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Erro ao gerar Anexo Notificação. Erro: </source>
        <translation>Error generating the Notification Attachment. Error: </translation>
    </message>
    <message>
        <source>Erro ao gerar Notificação. Erro: </source>
        <translation>Error generating the Notification. Error: </translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Shows the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Prints the report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Closes the screen</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
</context>
<context>
    <name>TF_Rel_Historico_Consumo_Compras</name>
    <message>
        <source>Solicitação de Compras</source>
        <translation>Purchase Request</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Solicitação:</source>
        <translation>Request:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Data de Necessidade:</source>
        <translation>Date Needed:</translation>
    </message>
    <message>
        <source>Solicitante:</source>
        <translation>Requester:</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Family:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>Quantidade:</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>ICMS Entrada:</source>
        <translation>Inbound ICMS:</translation>
    </message>
    <message>
        <source>IPI Entrada:</source>
        <translation>Inbound IPI:</translation>
    </message>
    <message>
        <source>ICMS Saída:</source>
        <translation>Outbound ICMS:</translation>
    </message>
    <message>
        <source>IPI Saída:</source>
        <translation>Outbound IPI:</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>Consumo nos últimos 6 meses</source>
        <translation>Consumption in the last 6 months</translation>
    </message>
    <message>
        <source>Média de Consumo:</source>
        <translation>Average Consumption:</translation>
    </message>
    <message>
        <source>Est. Mínimo:</source>
        <translation>Min. Stock:</translation>
    </message>
    <message>
        <source>Qtd Estoque:</source>
        <translation>Stock Qty:</translation>
    </message>
    <message>
        <source>Lead Time:</source>
        <translation>Lead Time:</translation>
    </message>
    <message>
        <source>3 Últimas Compras</source>
        <translation>Last 3 Purchases</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>CNPJ / CPF</source>
        <translation>CNPJ / CPF</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Prev. Ent.</source>
        <translation>Exp. Deliv.</translation>
    </message>
    <message>
        <source>Qtd. Req.</source>
        <translation>Qty Req.</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Contato:</source>
        <translation>Contact:</translation>
    </message>
    <message>
        <source>Telefone:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>Ordem Compra:</source>
        <translation>Purchase Order:</translation>
    </message>
    <message>
        <source>4 Últimas Solicitações</source>
        <translation>Last 4 Requests</translation>
    </message>
    <message>
        <source>Qtde Solicitada</source>
        <translation>Qty Requested</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TRelatorioOrdemCompra</name>
    <message>
        <source>SEQ.</source>
        <translation>SEQ.</translation>
    </message>
    <message>
        <source>QTDE</source>
        <translation>QTY</translation>
    </message>
    <message>
        <source>UND</source>
        <translation>UNIT</translation>
    </message>
    <message>
        <source>COD. INTERNO</source>
        <translation>INTERNAL CODE</translation>
    </message>
    <message>
        <source>PRODUTO</source>
        <translation>PRODUCT</translation>
    </message>
    <message>
        <source>MARCA</source>
        <translation>BRAND</translation>
    </message>
    <message>
        <source>VALOR UNITÁRIO</source>
        <translation>UNIT PRICE</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>Endereço Entrega:</source>
        <translation>Delivery Address:</translation>
    </message>
    <message>
        <source>Bairro Entrega:</source>
        <translation>Delivery District:</translation>
    </message>
    <message>
        <source>CNPJ:</source>
        <translation>CNPJ:</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Dias Vencimento</source>
        <translation>Days to Due Date</translation>
    </message>
    <message>
        <source>Faturar para:</source>
        <translation>Bill to:</translation>
    </message>
    <message>
        <source>Endereço:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Município:</source>
        <translation>City:</translation>
    </message>
    <message>
        <source>Fone/Fax:</source>
        <translation>Phone/Fax:</translation>
    </message>
    <message>
        <source>CNPJ / I.E.</source>
        <translation>CNPJ / I.E.</translation>
    </message>
    <message>
        <source>Ordem de Compra Nº</source>
        <translation>Purchase Order No.</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Supplier:</translation>
    </message>
    <message>
        <source>I.E.:</source>
        <translation>I.E.:</translation>
    </message>
    <message>
        <source>Cidade:</source>
        <translation>City:</translation>
    </message>
    <message>
        <source>Cep:</source>
        <translation>ZIP Code:</translation>
    </message>
    <message>
        <source>E-Mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Vendedor(a):</source>
        <translation>Salesperson:</translation>
    </message>
    <message>
        <source>Fone:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>Moeda:</source>
        <translation>Currency:</translation>
    </message>
    <message>
        <source>Frete:</source>
        <translation>Freight:</translation>
    </message>
    <message>
        <source>Prazo de Entrega:</source>
        <translation>Delivery Time:</translation>
    </message>
    <message>
        <source>Condições de Pagamento:</source>
        <translation>Payment Conditions:</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Instalment Amount</translation>
    </message>
    <message>
        <source>Processo de Compra:</source>
        <translation>Purchase Process:</translation>
    </message>
    <message>
        <source>Local Entrega:</source>
        <translation>Delivery Place:</translation>
    </message>
    <message>
        <source>Município Entrega:</source>
        <translation>Delivery City:</translation>
    </message>
    <message>
        <source>Estado Entrega:</source>
        <translation>Delivery State:</translation>
    </message>
    <message>
        <source>Cep Entrega:</source>
        <translation>Delivery ZIP Code:</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>Solicitação:</source>
        <translation>Request:</translation>
    </message>
    <message>
        <source>Quantidade:</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>Solicitante:</source>
        <translation>Requester:</translation>
    </message>
    <message>
        <source>Obj. Custo:</source>
        <translation>Cost Obj.:</translation>
    </message>
    <message>
        <source>Empenho:</source>
        <translation>Commitment:</translation>
    </message>
    <message>
        <source>Aprovado Eletronicamente por:</source>
        <translation>Electronically Approved by:</translation>
    </message>
    <message>
        <source>Conta Contábil:</source>
        <translation>Ledger Account:</translation>
    </message>
    <message>
        <source>Sub Total:</source>
        <translation>Subtotal:</translation>
    </message>
    <message>
        <source>IPI:</source>
        <translation>IPI:</translation>
    </message>
    <message>
        <source>ICMS:</source>
        <translation>ICMS:</translation>
    </message>
    <message>
        <source>ST:</source>
        <translation>ST:</translation>
    </message>
    <message>
        <source>Descontos:</source>
        <translation>Discounts:</translation>
    </message>
    <message>
        <source>Acréscimos:</source>
        <translation>Surcharges:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Local Pagamento:</source>
        <translation>Place of Payment:</translation>
    </message>
    <message>
        <source>LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO</source>
        <translation>READ THE GENERAL SUPPLY CONDITIONS CAREFULLY</translation>
    </message>
    <message>
        <source>Ordem de Compra Aprovada Eletronicamente por: </source>
        <translation>Purchase Order Electronically Approved by: </translation>
    </message>
    <message>
        <source>Comprador(a):</source>
        <translation>Buyer:</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Gerente</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Approval</translation>
    </message>
</context>
<context>
    <name>TRelatorioProposta</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Endereço:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Município:</source>
        <translation>City:</translation>
    </message>
    <message>
        <source>Fone/Fax:</source>
        <translation>Phone/Fax:</translation>
    </message>
    <message>
        <source>CNPJ / I.E:</source>
        <translation>CNPJ / I.E:</translation>
    </message>
    <message>
        <source>Processo Compra:</source>
        <translation>Purchase Process:</translation>
    </message>
    <message>
        <source>Solicitamos proposta para fornecimento de materiais abaixo relacionados.</source>
        <translation>We request a proposal for the supply of the materials listed below.</translation>
    </message>
    <message>
        <source>Obs: Devolver sua proposta neste mesmo impresso.</source>
        <translation>Note: Return your proposal on this same form.</translation>
    </message>
    <message>
        <source>Fornecedor:</source>
        <translation>Supplier:</translation>
    </message>
    <message>
        <source>Vendedor(a):</source>
        <translation>Salesperson:</translation>
    </message>
    <message>
        <source>Fone:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>CNPJ:</source>
        <translation>CNPJ:</translation>
    </message>
    <message>
        <source>Inscr. Estadual:</source>
        <translation>State Registration:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>Cidade:</source>
        <translation>City:</translation>
    </message>
    <message>
        <source>e-mail:</source>
        <translation>e-mail:</translation>
    </message>
    <message>
        <source>Data Entrega:</source>
        <translation>Delivery Date:</translation>
    </message>
    <message>
        <source>SEQ</source>
        <translation>SEQ</translation>
    </message>
    <message>
        <source>CÓDIGO</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>INTERNO</source>
        <translation>INTERNAL</translation>
    </message>
    <message>
        <source>PRODUTO</source>
        <translation>PRODUCT</translation>
    </message>
    <message>
        <source>QTDE</source>
        <translation>QTY</translation>
    </message>
    <message>
        <source>UND</source>
        <translation>UNIT</translation>
    </message>
    <message>
        <source>IMPOSTO</source>
        <translation>TAX</translation>
    </message>
    <message>
        <source>MARCA</source>
        <translation>BRAND</translation>
    </message>
    <message>
        <source>VALOR</source>
        <translation>PRICE</translation>
    </message>
    <message>
        <source>UNITÁRIO</source>
        <translation>UNIT</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>PRAZO</source>
        <translation>DELIVERY</translation>
    </message>
    <message>
        <source>ENTREGA</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>Local de Entrega:</source>
        <translation>Delivery Place:</translation>
    </message>
    <message>
        <source>OBS:</source>
        <translation>NOTE:</translation>
    </message>
    <message>
        <source>Condições de Fornecimentos:</source>
        <translation>Supply Conditions:</translation>
    </message>
    <message>
        <source>Pagamento:</source>
        <translation>Payment:</translation>
    </message>
    <message>
        <source>Entrega Local:</source>
        <translation>Local Delivery:</translation>
    </message>
    <message>
        <source>Frete por Conta:      (  ) Emitente    (  ) Destinatário    (  ) A Retirar</source>
        <translation>Freight Paid By:      (  ) Issuer    (  ) Recipient    (  ) Pick-up</translation>
    </message>
    <message>
        <source>Frete:</source>
        <translation>Freight:</translation>
    </message>
    <message>
        <source>Prazo Entrega:</source>
        <translation>Delivery Time:</translation>
    </message>
    <message>
        <source>Valor Total:</source>
        <translation>Total Value:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
</context>
<context>
    <name>db</name>
    <message>
        <source>Erro de banco de dados</source>
        <translation>Database error</translation>
    </message>
    <message>
        <source>Memória insuficiente para conectar ao banco de dados</source>
        <translation>Out of memory while connecting to the database</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida, e com ela a transação aberta; desfaça a transação antes de continuar</source>
        <translation>The connection to the database server was lost and the open transaction with it; roll back before going on</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida</source>
        <translation>The connection to the database server was lost</translation>
    </message>
    <message>
        <source>COPY não é suportado</source>
        <translation>COPY is not supported</translation>
    </message>
    <message>
        <source>Já existe uma transação aberta</source>
        <translation>A transaction is already active</translation>
    </message>
    <message>
        <source>Não há transação aberta</source>
        <translation>No transaction is active</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida; a transação não foi confirmada</source>
        <translation>The connection to the database server was lost; the transaction was not committed</translation>
    </message>
    <message>
        <source>A transação foi desfeita pelo servidor</source>
        <translation>The transaction was rolled back by the server</translation>
    </message>
    <message>
        <source>'%1' não é um número inteiro válido para o campo '%2'</source>
        <translation>'%1' is not a valid integer for the field '%2'</translation>
    </message>
    <message>
        <source>'%1' não é um número válido para o campo '%2'</source>
        <translation>'%1' is not a valid number for the field '%2'</translation>
    </message>
    <message>
        <source>'%1' não é um valor lógico válido para o campo '%2'</source>
        <translation>'%1' is not a valid boolean for the field '%2'</translation>
    </message>
    <message>
        <source>'%1' não é uma data válida para o campo '%2'</source>
        <translation>'%1' is not a valid date for the field '%2'</translation>
    </message>
    <message>
        <source>'%1' não é uma hora válida para o campo '%2'</source>
        <translation>'%1' is not a valid time for the field '%2'</translation>
    </message>
    <message>
        <source>O campo '%1' não pertence a uma consulta aberta</source>
        <translation>Field '%1' belongs to no open query</translation>
    </message>
    <message>
        <source>%1: o banco de dados da consulta não existe mais</source>
        <translation>%1: the query's database no longer exists</translation>
    </message>
    <message>
        <source>%1: operação impossível com a consulta fechada</source>
        <translation>%1: cannot perform this operation on a closed query</translation>
    </message>
    <message>
        <source>%1: a consulta é somente leitura (sem comandos de atualização)</source>
        <translation>%1: the query is read-only (no update statements)</translation>
    </message>
    <message>
        <source>%1: o comando não devolve linhas para abrir</source>
        <translation>%1: the statement returns no rows to open</translation>
    </message>
    <message>
        <source>%1: grave ou cancele as alterações pendentes antes de atualizar</source>
        <translation>%1: apply or cancel the cached updates before refreshing</translation>
    </message>
    <message>
        <source>%1: índice de campo %2 fora do intervalo</source>
        <translation>%1: field index %2 out of range</translation>
    </message>
    <message>
        <source>%1: campo '%2' não encontrado</source>
        <translation>%1: field '%2' not found</translation>
    </message>
    <message>
        <source>%1: a consulta não está em edição ou inclusão</source>
        <translation>%1: not in edit or insert mode</translation>
    </message>
    <message>
        <source>%1: operação impossível com a consulta vazia</source>
        <translation>%1: cannot perform this operation on an empty query</translation>
    </message>
    <message>
        <source>%1: não há comandos de atualização para gravar as alterações pendentes</source>
        <translation>%1: no update statements to apply the cached updates</translation>
    </message>
    <message>
        <source>%1: a gravação alterou %2 linhas em vez de 1; o registro pode ter sido alterado ou excluído por outro usuário</source>
        <translation>%1: the save changed %2 rows instead of 1; the record may have been changed or deleted by another user</translation>
    </message>
    <message>
        <source>%1: não há linha corrente para gravar</source>
        <translation>%1: no current row to apply</translation>
    </message>
    <message>
        <source>Parâmetro '%1' não encontrado</source>
        <translation>Parameter '%1' not found</translation>
    </message>
</context>
<context>
    <name>report</name>
    <message>
        <source>Não foi possível começar a desenhar no dispositivo de saída</source>
        <translation>Cannot start painting on the output device</translation>
    </message>
    <message>
        <source>Não foi possível começar uma nova página no dispositivo de saída</source>
        <translation>Cannot start a new page on the output device</translation>
    </message>
    <message>
        <source>Não foi possível concluir a saída</source>
        <translation>Cannot finish the output</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Planilha: %1</source>
        <translation>Spreadsheet: %1</translation>
    </message>
    <message>
        <source>Planilha: não foi possível criar um arquivo em %1</source>
        <translation>Spreadsheet: cannot create a file in %1</translation>
    </message>
    <message>
        <source>Planilha: não foi possível começar %1</source>
        <translation>Spreadsheet: cannot start %1</translation>
    </message>
    <message>
        <source>Planilha: nome de folha inválido %1</source>
        <translation>Spreadsheet: invalid sheet name %1</translation>
    </message>
    <message>
        <source>Planilha: não foi possível gravar %1: %2</source>
        <translation>Spreadsheet: cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>report::SpreadsheetReader</name>
    <message>
        <source>Planilha ilegível: %1</source>
        <translation>Unreadable spreadsheet: %1</translation>
    </message>
    <message>
        <source>conteúdo grande demais (mais de %L1 MB descompactados)</source>
        <translation>content too large (more than %L1 MB uncompressed)</translation>
    </message>
    <message>
        <source>células demais (mais de %L1)</source>
        <translation>too many cells (more than %L1)</translation>
    </message>
    <message>
        <source>parte %1 não encontrada</source>
        <translation>part %1 not found</translation>
    </message>
    <message>
        <source>%1: declaração de tipo de documento não aceita</source>
        <translation>%1: document type declaration not accepted</translation>
    </message>
    <message>
        <source>linha %1 fora dos limites de uma planilha</source>
        <translation>row %1 outside the limits of a spreadsheet</translation>
    </message>
    <message>
        <source>referência de célula %1 inválida</source>
        <translation>invalid cell reference %1</translation>
    </message>
    <message>
        <source>célula fora dos limites de uma planilha (linha %1)</source>
        <translation>cell outside the limits of a spreadsheet (row %1)</translation>
    </message>
    <message>
        <source>planilha %1 sem conteúdo</source>
        <translation>sheet %1 has no content</translation>
    </message>
    <message>
        <source>as planilhas %1 e %2 usam o mesmo conteúdo</source>
        <translation>sheets %1 and %2 use the same content</translation>
    </message>
    <message>
        <source>nenhuma planilha no arquivo</source>
        <translation>no sheet in the file</translation>
    </message>
</context>
<context>
    <name>ui::DataGrid</name>
    <message>
        <source>Verdadeiro</source>
        <translation>True</translation>
    </message>
    <message>
        <source>Falso</source>
        <translation>False</translation>
    </message>
</context>
</TS>